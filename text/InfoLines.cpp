/*
 * Builds the six label-and-value lines that describe a reading's hidden message, with bits and
 * errors written by the caller's number formatter.
 */
#include "text/InfoLines.h"

#include "hushlattice/InfoTexts.h"
#include "hushlattice/MessageCost.h"
#include "text/Unicode.h"

namespace hushlattice::text {

std::int32_t messageBits(const engine::Reading& reading) {
    return engine::messageBlockBits(reading.message);
}

std::array<InfoLine, 6> infoLines(const engine::Reading& reading, const engine::Platform& platform,
                                  const NumberText& number) {
    const std::int32_t room = reading.bitsAvailable;
    // Number formatting is left to the caller; every value in bits gets the " bits" suffix.
    const auto bitsOf = [&number](std::int32_t bits) { return number(bits) + u" bits"; };
    // A share is added only when the room is positive, which keeps sharePercent from dividing by
    // zero. For example, 120 bits of a 1000-bit room reads "120 bits  (12%)".
    const auto withShare = [&](std::int32_t bits) {
        return room > 0 ? bitsOf(bits) + u"  (" + asciiText(std::to_string(sharePercent(bits, room))) + u"%)"
                        : bitsOf(bits);
    };
    return {{
        {kCreatorAppLabel, engine::CreatorApp(reading.info)},
        {kCreationTimeLabel, engine::CreationTime(reading.info, platform)},
        {kMessageBitsLabel, withShare(messageBits(reading))},
        {kInfoBitsLabel, withShare(engine::InfoBits(platform))},
        {kBitsAvailableLabel, bitsOf(room)},
        {kErrorCountLabel, number(reading.errorCount)},
    }};
}

} // namespace hushlattice::text
