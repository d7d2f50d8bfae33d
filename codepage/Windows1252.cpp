#include "codepage/Windows1252.h"

#include <array>

namespace hushlattice::codepage {

namespace {

// Characters of the bytes 0x80 to 0x9F. The five bytes that the code page leaves undefined stand for the control
// characters of the same value; every other byte below 0x80 or from 0xA0 is the character of that value.
constexpr std::array<char16_t, 32> kHighControlRange = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
};

constexpr int kQuestionMark = 63;

} // namespace

int AnsiCode(char16_t character) {
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return character;
    for (int index = 0; index < static_cast<int>(kHighControlRange.size()); ++index) {
        if (kHighControlRange[index] == character)
            return 0x80 + index;
    }
    return kQuestionMark;
}

char16_t AnsiChar(int code) {
    if (code >= 0x80 && code < 0xA0)
        return kHighControlRange[code - 0x80];
    return static_cast<char16_t>(code & 0xFF);
}

} // namespace hushlattice::codepage
