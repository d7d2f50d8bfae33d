/*
 * Builds the sentences that the front ends show about hidden messages, namely none found, damaged,
 * repaired, locked and how well a message fits, together with the fit arithmetic behind them.
 * damageFound is shared by the damaged-message texts, and blockFits and sharePercent are shared
 * with fitStream and the information lines.
 */
#include "text/MessageTexts.h"

#include "text/Unicode.h"

#include <algorithm>

namespace hushlattice::text {

std::u16string noMessageText() {
    return u"This piece of text does not appear to contain a hidden message.";
}

std::u16string tooShortText() {
    return u"The text you have supplied is not long enough to conceal a hidden message.";
}

std::u16string protectionText(bool protectedMessage) {
    return protectedMessage ? u"The message is protected with a passphrase."
                            : u"The message is not protected with a passphrase.";
}

std::u16string corruptionText() {
    return u"This message appears to be badly corrupt. This may be because the text has been altered since the "
           u"message was encoded, or the text may never have been intended to contain a message in the first place.";
}

std::u16string nothingFoundText(std::int32_t bitsAvailable) {
    // A room below kMinimumMessageBits could not hold any message, so the text is called too short
    // rather than empty of one.
    return bitsAvailable < kMinimumMessageBits ? tooShortText() : noMessageText();
}

std::u16string damageFound(const engine::Reading& reading) {
    // A lost message is reported on its own, without the gap and check details.
    if (reading.messageLost())
        return u"its check was found in the text, but the message itself could not be read";
    std::u16string found;
    if (reading.messageErrors == 1)
        found = u"1 pair of its gaps disagrees";
    else if (reading.messageErrors > 1)
        found = asciiText(std::to_string(reading.messageErrors)) + u" pairs of its gaps disagree";
    // A text that ends before the message's check leaves nothing to check: that, not a failed check, is said.
    const std::u16string_view check =
        reading.cutShort ? u"the text ends before the message's check" : u"it failed its check";
    // For example, two message errors and a corrupt reading give "2 pairs of its gaps disagree and
    // it failed its check".
    if (reading.corrupt || reading.cutShort)
        found.append(found.empty() ? u"" : u" and ").append(check);
    return found;
}

std::u16string damagedText(const engine::Reading& reading) {
    return corruptionText() + u"\nThe message is damaged: " + damageFound(reading) + u'.';
}

std::u16string repairedText(const engine::Repairs& repairs) {
    struct Part {
        std::int32_t count;
        std::u16string_view one;
        std::u16string_view many;
    };
    // Kinds of repair are named in this order, in the singular only when their count is 1, and
    // left out when their count is 0.
    const Part parts[] = {
        {repairs.gapsChanged, u"gap changed", u"gaps changed"},
        {repairs.pairsChanged, u"pair of gaps changed alike", u"pairs of gaps changed alike"},
        {repairs.gapsAdded, u"gap added", u"gaps added"},
        {repairs.gapsLost, u"gap lost", u"gaps lost"},
        {repairs.noBreakSpaces, u"gap of no-break spaces read as spaces", u"gaps of no-break spaces read as spaces"},
        {repairs.breaksJoined, u"line break after spaces read as part of a gap",
         u"line breaks after spaces read as parts of gaps"},
    };
    std::u16string named;
    const auto name = [&named](std::u16string_view part) { named.append(named.empty() ? u"" : u", ").append(part); };
    for (const Part& part : parts) {
        if (part.count != 0)
            name(asciiText(std::to_string(part.count)) + u' ' + std::u16string(part.count == 1 ? part.one : part.many));
    }
    // The line is named last, and only when it is positive.
    if (repairs.nearLine > 0)
        name(u"near line " + asciiText(std::to_string(repairs.nearLine)));
    return u"The message was damaged and has been repaired" + (named.empty() ? named : u": " + named) + u'.';
}

std::u16string damagedUnopenedText(const engine::Reading& reading) {
    return u"the message is damaged (" + damageFound(reading) + u"), so it did not open";
}

std::u16string wrongPassphraseText() {
    return u"wrong passphrase, or the message was damaged";
}

std::u16string wrongPassphraseSentence() {
    return u"The passphrase is wrong, or the message was damaged.";
}

std::u16string lockedText() {
    return u"The message is protected with a passphrase. Give it to open the message.";
}

bool blockFits(std::int64_t bitsNeeded, std::int64_t bitsAvailable) {
    // A need of zero or less never fits, whatever the room.
    return bitsNeeded > 0 && bitsNeeded <= bitsAvailable;
}

std::int64_t sharePercent(std::int32_t bits, std::int32_t room) {
    // Rounds up unless the excess is under a thousandth of a percent: 500 of 480 bits gives 104.17
    // + 0.999, which is 105, while 480 of 480 gives 100.999, which is 100. room must not be zero.
    return static_cast<std::int64_t>(static_cast<double>(bits) / room * 100 + 0.999);
}

std::u16string fitText(bool empty, std::int32_t bitsNeeded, std::int32_t bitsAvailable, const NumberText& number,
                       bool protectable) {
    // The checks run in order: an empty message, then nothing to hide, then no room, and only
    // after that the arithmetic.
    if (empty)
        return u"(No message entered)";
    if (bitsNeeded == 0)
        return protectable ? u"Nothing in this message can be hidden unless it is protected"
                           : u"Nothing in this message can be hidden";
    if (bitsAvailable <= 0)
        return u"The text has no room for a message";
    // 100% is a block that just fits, and the rounded share never reads as fitting when it does not.
    const std::int64_t share = sharePercent(bitsNeeded, bitsAvailable);
    // A very small block can round to 0%, for example 1 bit of 1,000,000 gives 0.9991 and so 0, so
    // the clamp shows it as 1%.
    if (blockFits(bitsNeeded, bitsAvailable))
        return u"This message uses " + asciiText(std::to_string(std::clamp<std::int64_t>(share, 1, 100))) +
               u"% of the available space";
    // The floor of 101 makes a block that does not fit read as at least 1% over the space.
    return u"This message exceeds the available space by " + number(std::max<std::int64_t>(share, 101) - 100) + u'%';
}

} // namespace hushlattice::text
