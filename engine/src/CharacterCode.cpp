// Numbers and characters as base-4 digits: fixed-width numbers, the check digit, appending within a limit, and
// the character code with its cost in bits.

#include "codepage/Windows1252.h"
#include "engine/src/DigitCode.h"
#include "engine/src/TextUtil.h"
#include "hushlattice/HushLatticeText.h"
#include "hushlattice/MessageCost.h"

#include <algorithm>
#include <limits>

namespace hushlattice::engine {

namespace {

constexpr int kSymbolSetCode = 57; // codes 58 to 60 stand for the three symbol sets
constexpr int kHighEscape = 62;    // ANSI codes 192 to 255
constexpr int kLowEscape = 61;     // ANSI codes 128 to 191
constexpr int kLineBreakCode = 63;

constexpr std::int64_t kDigitBits = 4;
constexpr std::int64_t kStartDigits = 1;
constexpr std::int64_t kFrameDigits = 5;          // the start digit, the terminator's three and the check digit
constexpr std::int64_t kPlainCharacterDigits = 3; // a code of the primary table

int DigitValue(char digit) {
    return digit >= '0' && digit <= '3' ? digit - '0' : 0;
}

// The room of that many stream digits, at most the largest room that a text can report.
std::int32_t DigitsBits(std::int64_t digits) {
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(kDigitBits * digits, std::numeric_limits<std::int32_t>::max()));
}

} // namespace

std::string ToBase4(int value, int width) {
    std::string digits;
    digits.reserve(width);
    for (int count = 0; count < width; ++count) {
        digits += static_cast<char>('0' + value % 4);
        value /= 4;
    }
    return digits;
}

int FromBase4(std::string_view digits) {
    int value = 0;
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit)
        value = value * 4 + DigitValue(*digit);
    return value;
}

int CheckDigit(std::string_view digits) {
    int sum = 0;
    for (const char digit : digits)
        sum = (sum + DigitValue(digit)) % 4;
    return sum;
}

bool AppendDigits(std::string& text, std::int32_t limit, std::string_view digits) {
    const auto room = static_cast<std::size_t>(std::max<std::int32_t>(limit, 0));
    if (text.size() + digits.size() <= room) {
        text += digits;
        return true;
    }
    if (text.size() < room)
        text.append(room - text.size(), '0');
    return false;
}

namespace {

// Hands the numbers of each character's code to put, each with its width in digits; a character that the code
// cannot carry gives none. A line break is one code, whether CR LF, a bare LF or a CR alone: the LF of a CR LF
// gives none.
template <class Put> void ForEachCode(std::u16string_view text, Put put) {
    char16_t previous = 0;
    for (const char16_t character : text) {
        const bool lineBreak = character == u'\r' || (character == u'\n' && previous != u'\r');
        previous = character;
        if (const auto position = Alphabet.find(character); position != std::u16string_view::npos) {
            put(static_cast<int>(position) + 1, 3);
            continue;
        }
        bool inSymbolSet = false;
        for (int set = 1; set <= 3 && !inSymbolSet; ++set) {
            if (const auto index = SymbolSets[set].find(character); index != std::u16string_view::npos) {
                put(kSymbolSetCode + set, 3);
                put(static_cast<int>(index), 2);
                inSymbolSet = true;
            }
        }
        if (inSymbolSet)
            continue;
        const int code = codepage::AnsiCode(character);
        if (code > 191) {
            put(kHighEscape, 3);
            put(code - 192, 3);
        } else if (code > 127) {
            put(kLowEscape, 3);
            put(code - 128, 3);
        } else if (lineBreak) {
            put(kLineBreakCode, 3);
        }
    }
}

// The stream digits of a message's characters, without its outer spaces.
std::int64_t CharacterDigits(std::u16string_view message) {
    std::int64_t digits = 0;
    ForEachCode(withoutOuterSpaces(message), [&digits](int, int width) { digits += width; });
    return digits;
}

} // namespace

std::string EncodeChars(std::u16string_view text) {
    std::string digits;
    digits.reserve(text.size() * 3);
    ForEachCode(text, [&digits](int value, int width) { digits += ToBase4(value, width); });
    return digits;
}

std::u16string DecodeChars(std::string_view& digits, bool* terminated) {
    std::u16string text;
    bool sawTerminator = false;
    const std::size_t length = digits.size();
    // Most characters take one code of three digits: a long message is decoded without growing past its length.
    text.reserve(length / 3);
    std::size_t next = 0; // index of the next undecoded digit
    while (next + 3 <= length) {
        const int code = FromBase4(digits.substr(next, 3));
        next += 3;
        if (code == 0) {
            sawTerminator = true;
            break;
        }
        if (code > kSymbolSetCode && code <= kSymbolSetCode + 3) {
            // The two-digit operand must be followed by at least three further digits.
            if (next + 5 > length)
                break;
            text += SymbolSets[code - kSymbolSetCode][FromBase4(digits.substr(next, 2))];
            next += 2;
        } else if (code == kLowEscape || code == kHighEscape) {
            // The three-digit operand must be followed by at least three further digits.
            if (next + 6 > length)
                break;
            const int base = code == kHighEscape ? 192 : 128;
            text += codepage::AnsiChar(base + FromBase4(digits.substr(next, 3)));
            next += 3;
        } else if (code == kLineBreakCode) {
            text += u"\r\n";
        } else {
            text += Alphabet[code - 1];
        }
    }
    digits.remove_prefix(next);
    if (terminated)
        *terminated = sawTerminator;
    return text;
}

bool isCarried(char16_t character) {
    bool coded = false;
    ForEachCode(std::u16string_view(&character, 1), [&coded](int, int) { coded = true; });
    return coded;
}

std::int32_t BitsRequired(std::u16string_view message) {
    const std::int64_t digits = CharacterDigits(message);
    return digits == 0 ? 0 : DigitsBits(kStartDigits + digits);
}

std::int32_t messageBlockBits(std::u16string_view message) {
    const std::int64_t digits = CharacterDigits(message);
    return digits == 0 ? 0 : DigitsBits(kFrameDigits + digits);
}

std::int64_t plainMessageBits(std::int64_t characters) {
    return characters <= 0 ? 0 : kDigitBits * (kFrameDigits + kPlainCharacterDigits * characters);
}

std::int64_t plainCharactersFitting(std::int64_t bits) {
    const std::int64_t digits = bits / kDigitBits;
    return digits < kFrameDigits + kPlainCharacterDigits ? 0 : (digits - kFrameDigits) / kPlainCharacterDigits;
}

std::int32_t HushLatticeText::BitsRequired(const std::u16string& MessageText) const {
    return engine::BitsRequired(MessageText);
}

} // namespace hushlattice::engine
