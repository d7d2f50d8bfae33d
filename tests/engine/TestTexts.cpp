/*
 * Builds and measures cover texts and digit strings for the engine's tests without calling the
 * engine. Lines splits a UTF-16 text at CR LF and keeps each line's offset. LineGaps finds the
 * gaps within one line, and Gaps turns them into positions in the whole text; GapWidths,
 * RoomInBits, Skeleton, WithGapWidth and GapDigits all build on Gaps. CoverWithGaps and
 * WithGapDigits make one-line covers whose gap widths GapDigits reads back.
 */
#include "tests/engine/TestTexts.h"

#include "engine/src/DigitCode.h"

#include <numeric>

namespace hushlattice::engine::testing {

namespace {

constexpr std::u16string_view kLineBreak = u"\r\n";
constexpr char16_t kGapMarker = u'\uE000';

struct Line {
    std::size_t start;
    std::u16string_view text;
};

// Always returns at least one line: an empty text gives one empty line, and a text ending in CR LF
// gives a final empty line. Each line's start lets Gaps turn line-relative positions into
// whole-text ones.
std::vector<Line> Lines(std::u16string_view text) {
    std::vector<Line> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(kLineBreak, start);
        lines.push_back(
            {start, text.substr(start, end == std::u16string_view::npos ? text.size() - start : end - start)});
        if (end == std::u16string_view::npos)
            return lines;
        start = end + kLineBreak.size();
    }
}

// The gaps of one line, positions relative to the line.
std::vector<Gap> LineGaps(std::u16string_view line) {
    std::vector<Gap> gaps;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] != u' ') {
            ++i;
            continue;
        }
        const std::size_t runStart = i;
        while (i < line.size() && line[i] == u' ')
            ++i;
        // A run at a line's start or end has a character on one side only, so it is not a gap; in
        // "  ab  cd  " only the run at 4, of width 2, counts.
        if (runStart > 0 && i < line.size())
            gaps.push_back({runStart, i - runStart});
    }
    return gaps;
}

} // namespace

// UTF-8 of a UTF-16 text whose surrogates come in pairs.
std::string Utf8(std::u16string_view text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // A high surrogate takes the next unit as its low half: 0xD83D then 0xDE00 give 0x1F600,
        // which is written as four bytes.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size())
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (c < 0x80) {
            bytes += static_cast<char>(c);
        } else if (c < 0x800) {
            bytes += static_cast<char>(0xC0 | c >> 6);
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            bytes += static_cast<char>(0xE0 | c >> 12);
            bytes += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            bytes += static_cast<char>(0xF0 | c >> 18);
            bytes += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            bytes += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return bytes;
}

std::string Doubled(std::string_view stream) {
    std::string raw;
    for (const char digit : stream)
        raw.append(2, digit);
    return raw;
}

std::string WithCheck(std::string digits) {
    const int sum = std::accumulate(digits.begin(), digits.end(), 0, [](int total, char d) { return total + d - '0'; });
    // The check digit is the digit sum modulo 4: "120" sums to 3 and becomes "1203".
    digits += static_cast<char>('0' + sum % 4);
    return digits;
}

std::string Base4(int value, int width) {
    std::string digits;
    // Least significant digit first, and digits above width are dropped: Base4(6, 3) is "210".
    for (int i = 0; i < width; ++i, value /= 4)
        digits += static_cast<char>('0' + value % 4);
    return digits;
}

std::string LetterDigits(std::u16string_view text) {
    std::string digits;
    for (const char16_t c : text) {
        // Space is 1, 'A' to 'Z' are 2 to 27 and 'a' to 'z' are 28 to 53, each written as three
        // base-4 digits: 'H' is 9, so it gives "120".
        const int code = c == u' ' ? 1 : (c >= u'A' && c <= u'Z') ? 2 + (c - u'A') : 28 + (c - u'a');
        digits += Base4(code, 3);
    }
    return digits;
}

std::vector<Gap> Gaps(std::u16string_view text) {
    std::vector<Gap> gaps;
    for (const Line& line : Lines(text))
        for (const Gap& gap : LineGaps(line.text))
            gaps.push_back({line.start + gap.position, gap.width});
    return gaps;
}

std::vector<std::size_t> GapWidths(std::u16string_view text) {
    std::vector<std::size_t> widths;
    for (const Gap& gap : Gaps(text))
        widths.push_back(gap.width);
    return widths;
}

int RoomInBits(std::u16string_view text) {
    int bits = 0;
    for (const Line& line : Lines(text)) {
        const std::vector<Gap> gaps = LineGaps(line.text);
        // Two bits per gap; kFoxText's first line has its first gap at 1, right after the
        // one-letter word at 0, so that line loses 2.
        bits += 2 * static_cast<int>(gaps.size());
        const std::size_t firstWord = line.text.find_first_not_of(u' ');
        if (!gaps.empty() && gaps.front().position == firstWord + 1)
            bits -= 2;
    }
    return bits;
}

std::u16string Skeleton(std::u16string_view text) {
    std::u16string skeleton;
    std::size_t copied = 0;
    for (const Gap& gap : Gaps(text)) {
        // Gap positions rise through the text, so each step copies the stretch since the last gap:
        // "ab  cd" becomes "ab", the marker, then "cd".
        skeleton.append(text.substr(copied, gap.position - copied));
        skeleton += kGapMarker;
        copied = gap.position + gap.width;
    }
    skeleton.append(text.substr(copied));
    return skeleton;
}

std::u16string WithGapWidth(std::u16string text, std::size_t gapIndex, std::size_t width) {
    // at throws std::out_of_range when the text has no gap at gapIndex.
    const Gap gap = Gaps(text).at(gapIndex);
    text.replace(gap.position, gap.width, width, u' ');
    return text;
}

std::string Marks(const std::vector<bool>& disagreeing, std::size_t length) {
    std::string marks(length, '0');
    // Entries past length are ignored, and positions past the vector stay '0'.
    for (std::size_t index = 0; index < std::min(length, disagreeing.size()); ++index)
        marks[index] = disagreeing[index] ? '1' : '0';
    return marks;
}

std::u16string Trimmed(std::u16string text) {
    TrimEdges(text);
    return text;
}

std::u16string CoverWithGaps(int gaps) {
    std::u16string text = u"ab";
    for (int i = 0; i < gaps; ++i)
        text += u" ab";
    return text;
}

std::u16string WithGapDigits(std::string_view digits) {
    std::u16string text = u"ab";
    for (const char digit : digits)
        text += std::u16string(static_cast<std::size_t>(digit - '0') + 1, u' ') + u"ab";
    return text;
}

std::string GapDigits(std::u16string_view text) {
    std::string digits;
    for (const std::size_t width : GapWidths(text))
        digits += static_cast<char>('0' + width - 1);
    return digits;
}

} // namespace hushlattice::engine::testing
