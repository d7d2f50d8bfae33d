#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace hushlattice::protection {

// What hiding a message will do, before it is done, decided here for the windows, the tool and the page alike.

struct PlanOptions {
    // Protect the message with a passphrase, which carries every character.
    bool protect = false;
};

struct Plan {
    // Nothing but spaces was typed.
    bool empty = true;
    // The room that the message's whole block takes as it will be hidden, protected or not; 0 when nothing of it
    // can be hidden.
    std::int32_t bitsNeeded = 0;
    std::int32_t bitsAvailable = 0;
    // Whether the whole block fits in the room; a caller that does not know the room yet, because the text streams,
    // decides with text::fitStream.
    bool fits = false;
    // The characters that hiding leaves out, named (text::uncarriedCharacters); empty when protected.
    std::u16string uncarried;
    // Whether the message protected would fit: protection carries the characters that would be left out.
    bool protectedFits = false;
    // The message as it will be hidden, in the engine's form (CR LF line breaks): its carried characters; when
    // protected, every character, for sealMessage.
    std::u16string message;
};

// typed: the message with LF or CR LF line breaks.
Plan plan(std::u16string_view typed, std::int32_t bitsAvailable, const PlanOptions& options = {});

} // namespace hushlattice::protection
