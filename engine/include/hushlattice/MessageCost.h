#pragma once

#include <cstdint>
#include <string_view>

namespace hushlattice::engine {

// What a message costs in a cover text's room, in bits: every front end asks these, and only these count.

// Whether a message carries the character: a character of the hidden format's code, and the LF that ends a CR LF
// line break. Any other character is left out of a hidden message.
bool isCarried(char16_t character);

// The cost of a message: four bits per stream digit of its start digit and characters, 0 when no character of it
// can be carried. Outer spaces are not counted.
std::int32_t BitsRequired(std::u16string_view message);

// The room that a message's whole block takes: BitsRequired with the terminator and the check digit, 0 when no
// character of it can be carried. Only a message whose block fits in the room reads back whole.
std::int32_t messageBlockBits(std::u16string_view message);

// The room that the whole block of a message of that many plain characters takes: letters, the space, full stop,
// comma, hyphen-minus and apostrophe, the cheapest characters, twelve bits each. 0 for no character.
std::int64_t plainMessageBits(std::int64_t characters);

// The most plain characters whose message block fits in that much room; 0 when not even one does.
std::int64_t plainCharactersFitting(std::int64_t bits);

} // namespace hushlattice::engine
