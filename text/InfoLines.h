#pragma once

#include "hushlattice/Platform.h"
#include "hushlattice/Reading.h"
#include "text/MessageTexts.h"

#include <array>
#include <string>
#include <string_view>

namespace hushlattice::text {

// The information about a hidden message that every front end shows: the windows' information box, the tool's
// info and the page's list.

inline constexpr std::u16string_view kCreatorAppLabel = u"Application used to create the message";
inline constexpr std::u16string_view kCreationTimeLabel = u"Time and date on which the message was created";
inline constexpr std::u16string_view kMessageBitsLabel = u"Amount of data required to store the message";
inline constexpr std::u16string_view kInfoBitsLabel = u"Amount of data required to store additional information";
inline constexpr std::u16string_view kBitsAvailableLabel = u"Total amount of data that can be hidden in the text";
inline constexpr std::u16string_view kErrorCountLabel = u"Number of minor errors detected in the data";

// The room that a reading's message takes: its whole block, as it stands in the text (a protected message's
// armored text).
std::int32_t messageBits(const engine::Reading& reading);

struct InfoLine {
    std::u16string_view label;
    std::u16string value;
};

// The six lines, in the order the tool prints them: the application, the time, the message's and the
// information's room each with its share of the whole room (none without room), the whole room, the errors.
// Numbers of bits and errors are written by number.
std::array<InfoLine, 6> infoLines(const engine::Reading& reading, const engine::Platform& platform,
                                  const NumberText& number);

} // namespace hushlattice::text
