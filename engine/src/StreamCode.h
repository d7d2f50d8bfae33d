#pragma once

#include "engine/src/Workings.h"
#include "hushlattice/Platform.h"
#include "hushlattice/Reading.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hushlattice::engine {

// The hidden stream: the message block (start digit, characters, terminator, check digit) followed by the
// information block (creator kind, date, time, version, name for other applications, check digit).

// The stream of a message, trimmed of its outer spaces, in bitsAvailable of room, cut where the room ends; empty
// when the message's characters do not fit, "0" alone for an empty message. info gets what the stream records.
std::string BuildStream(std::u16string_view message, std::int32_t bitsAvailable, const Platform& platform, Info& info);

// The digits of a stream's message block, from its start digit to its check digit, as far as the stream holds them.
std::size_t MessageBlockDigits(std::string_view stream);

// Reads stream digits, their pairs collapsed, into reading's message, check and information; disagreeing marks the
// digits that came from a disagreeing pair (true at their index; it may end early, and the rest agreed), which
// inside the message block count in messageErrors. True when more digits would change none of it.
// The digits are read where they lie: a long stream is never copied.
bool ReadStream(std::string_view digits, const std::vector<bool>& disagreeing, Reading& reading);

} // namespace hushlattice::engine
