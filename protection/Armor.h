#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hushlattice::protection {

// Bytes written in the hidden format's cheapest characters: its 26 capital and 26 small letters, full stop,
// comma, hyphen-minus and apostrophe, which cost 12 bits each (the space, equally cheap, is left out because a
// message loses its outer spaces). Every group of five bytes is one number below 2^40, written in base 56 in
// seven characters, most significant first; a last group of one to four bytes takes two, three, five or six.
// 56^7 is the first power of 56 to exceed 2^40, so seven characters carry 40 bits: 2.1 bits of room a bit.

// The 56 characters, in the order of the values 0 to 55 that they write.
inline constexpr std::u16string_view kArmorCharacters = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz.,-'";

std::u16string armorBytes(const std::vector<unsigned char>& bytes);

// The bytes that armorBytes wrote, or nothing for a text it cannot have written: a character outside the 56, a
// last group of one or four characters, or a group whose number does not fit its bytes.
std::optional<std::vector<unsigned char>> unarmorBytes(std::u16string_view text);

// The length of armorBytes for that many bytes, and the most bytes that fit in that many characters.
std::size_t armoredLength(std::size_t bytes);
std::size_t bytesFitting(std::size_t characters);

} // namespace hushlattice::protection
