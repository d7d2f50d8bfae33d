#pragma once

#include "engine/src/Workings.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace hushlattice::engine {

// The digit and character code that the text object is built from. A digit string holds the characters "0" to
// "3"; numbers in it are written least significant digit first.

// The primary character table: codes 1 to 57 stand for its characters in sequence.
inline constexpr std::u16string_view Alphabet = u" ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz.,-'";
// The secondary character tables, indexed 1 to 3 (0 is unused): codes 58 to 60, then a two-digit index.
inline constexpr std::array<std::u16string_view, 4> SymbolSets{
    u"",
    u"!\"#$%&()*+/:;<=>",
    u"0123456789?@[\\]^",
    u"_`{|}~^\u007F\u00A1\u00A2\u00A3\u00A5\u00A6\u00AB\u00BB\u00BF",
};
// Decoding indexes the tables with what it reads: a three-digit code up to 57, a two-digit index up to 15.
static_assert(Alphabet.size() == 57);
static_assert(SymbolSets[1].size() == 16 && SymbolSets[2].size() == 16 && SymbolSets[3].size() == 16);

// value in exactly width digits; higher digits are lost.
std::string ToBase4(int value, int width);
// A digit string to its number; a character that is not a digit counts as 0.
int FromBase4(std::string_view digits);
// The sum of the digits modulo 4.
int CheckDigit(std::string_view digits);
// Appends digits when text and digits fit in limit characters; otherwise fills text with "0" up to limit.
// True when the digits were appended.
bool AppendDigits(std::string& text, std::int32_t limit, std::string_view digits);
// A text to the digits of its characters; characters that the code cannot carry are left out.
std::string EncodeChars(std::u16string_view text);
// The characters decoded from the front of digits, up to the terminator or to a code cut short; digits is left
// on what was not consumed, and terminated, when given, tells whether the terminator ended them.
std::u16string DecodeChars(std::string_view& digits, bool* terminated = nullptr);
// Checks the check digit that follows a block. block holds the digits from the block's start onward, remaining
// those after its fields; the check digit is taken from the front of remaining. True when none is left.
bool VerifyCheckDigit(std::string_view block, std::string_view& remaining);
// Removes every character up to the space from both ends of a text.
void TrimEdges(std::u16string& text);

} // namespace hushlattice::engine
