#pragma once

#include "hushlattice/HushLatticeText.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace hushlattice::text {

// What the windows, the command-line tool and the page say about a hidden message, and how they measure it.

// The least room, in bits, that any message needs: its start digit and one character, and its terminator and
// check digit.
inline constexpr std::int32_t MinimumMessageBits = 16;

std::u16string noMessageText();  // the text holds no hidden message
std::u16string tooShortText();   // the text has less than MinimumMessageBits of room
std::u16string corruptionText(); // the message failed its check

// A share of the room in whole percent: up to the next whole number unless the fraction is below a thousandth.
// The room must not be 0.
std::int64_t sharePercent(std::int32_t bits, std::int32_t room);

// How many plain letters a message can have in that much room and still read back: a letter's whole block,
// then twelve bits for every further letter.
std::int32_t lettersFitting(std::int32_t bits);

} // namespace hushlattice::text
