#pragma once

#include "hushlattice/Platform.h"
#include "hushlattice/Reading.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace hushlattice::engine {

// Hiding and reading a message in a UTF-8 cover text held whole, in one call each, over the streaming reader and
// writer of MessageCodec.h. Lines end at every LF, with or without a CR before it, and the text's edges pass on
// unchanged. A message may break its lines with LF or CR LF alike; it reads back with CR LF.

enum class HideError {
    None,
    // The message's whole block (its characters, terminator and check digit) needs more room than the cover text
    // has: hiding it would not read back whole.
    DoesNotFit,
};

struct Hidden {
    // The cover text with the message in its gaps; empty unless error is None.
    std::string text;
    HideError error = HideError::None;
    // The room that the message's whole block takes, and the room of the cover text, in bits.
    std::int32_t bitsRequired = 0;
    std::int32_t bitsAvailable = 0;

    bool ok() const { return error == HideError::None; }
};

// Hides message in cover, and the information of the platform's title and clock as far as the room allows; the
// gaps after it take the platform's random digits. The message's outer spaces and the characters that the format
// cannot carry are left out; an empty message removes any message that the text held. A message whose whole block
// does not fit is refused with an error, never written cut short.
[[nodiscard]] Hidden hide(std::u16string_view message, std::string_view cover, Platform& platform);

// Reads the message hidden in cover. A text that holds none gives an empty message; damage shows in the reading,
// or is repaired where repair searches and a tag proves it.
[[nodiscard]] Reading read(std::string_view cover, Repair repair = Repair::Search);

} // namespace hushlattice::engine
