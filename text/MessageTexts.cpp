#include "text/MessageTexts.h"

#include "hushlattice/MessageCost.h"

namespace hushlattice::text {

std::u16string noMessageText() {
    return u"This piece of text does not appear to contain a hidden message.";
}

std::u16string tooShortText() {
    return u"The text you have supplied is not long enough to conceal a hidden message.";
}

std::u16string corruptionText() {
    return u"This message appears to be badly corrupt. This may be because the text has been altered since the "
           u"message was encoded, or the text may never have been intended to contain a message in the first place.";
}

std::int64_t sharePercent(std::int32_t bits, std::int32_t room) {
    return static_cast<std::int64_t>(static_cast<double>(bits) / room * 100 + 0.999);
}

std::int32_t lettersFitting(std::int32_t bits) {
    // A plain letter costs three digits of four bits.
    constexpr std::int32_t kLetterBits = 12;
    const std::int32_t firstLetter = engine::messageBlockBits(u"a");
    return bits < firstLetter ? 0 : 1 + (bits - firstLetter) / kLetterBits;
}

} // namespace hushlattice::text
