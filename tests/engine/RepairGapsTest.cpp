// The gaps that a repair searches, read as the format reads them and as the routes a text travels leave them.

#include "engine/src/RepairGaps.h"

#include <gtest/gtest.h>
#include <string>

namespace hushlattice::engine {
namespace {

// One row of expected results, where each string holds one digit per gap in the order the gaps
// appear, and differ says whether the two readings disagree.
struct Readings {
    std::string format;
    std::string routes;
    bool differ;
    std::string afterSentence; // of the routes' gaps, those after a sentence's end, marked 1
    std::string wide;          // and those of five spaces or more
};

// Turns a per-gap function into a string of one character per gap, '0' plus the value; a value
// over 9 would give a non-digit character, and the tables only hold values up to 9.
std::string Digits(const RawGaps& gaps, int (*of)(const RawGaps&, std::size_t)) {
    std::string digits;
    for (std::size_t gap = 0; gap < gaps.size(); ++gap)
        digits += static_cast<char>('0' + of(gaps, gap));
    return digits;
}

// Feeds the text in pieces of pieceBytes, the last possibly shorter since substr stops at the end,
// then finishes and takes both readings; an empty text feeds nothing but is still finished.
Readings Read(std::string_view text, std::size_t pieceBytes = 1024) {
    RepairGaps<char> gaps(LineBreaks::LineFeed, 1024);
    for (std::size_t at = 0; at < text.size(); at += pieceBytes)
        gaps.feed(text.substr(at, pieceBytes));
    gaps.finish();
    // Kept as a reference because the routes' reading fills three of the five fields.
    const RawGaps& routes = gaps.asRoutesLeave().gaps;
    return {Digits(gaps.asFormatReads().gaps, [](const RawGaps& raw, std::size_t gap) { return raw[gap]; }),
            Digits(routes, [](const RawGaps& raw, std::size_t gap) { return raw[gap]; }), gaps.routesDiffer(),
            Digits(routes, [](const RawGaps& raw, std::size_t gap) { return int{raw.afterSentence(gap)}; }),
            Digits(routes, [](const RawGaps& raw, std::size_t gap) { return int{raw.wide(gap)}; })};
}

struct ReadCase {
    const char* name;
    const char* text;
    Readings readings;
};

// Lets gtest name a failing row by its name instead of printing the struct's bytes.
void PrintTo(const ReadCase& row, std::ostream* out) {
    *out << row.name;
}

class RepairGapsReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(RepairGapsReading, ReadsAsTheFormatAndAsTheRoutes) {
    const ReadCase& row = GetParam();
    // Pieces of one and two bytes split the two-byte no-break space and the CR LF across feeds,
    // and each split must give the same readings as the whole text.
    for (const std::size_t pieceBytes : {std::size_t{1}, std::size_t{2}, std::size_t{1024}}) {
        const Readings readings = Read(row.text, pieceBytes);
        EXPECT_EQ(readings.format, row.readings.format) << "pieces of " << pieceBytes;
        EXPECT_EQ(readings.routes, row.readings.routes) << "pieces of " << pieceBytes;
        EXPECT_EQ(readings.differ, row.readings.differ) << "pieces of " << pieceBytes;
        EXPECT_EQ(readings.afterSentence, row.readings.afterSentence) << "pieces of " << pieceBytes;
        EXPECT_EQ(readings.wide, row.readings.wide) << "pieces of " << pieceBytes;
    }
}

// In Plain, gaps of widths 2, 1 and 4 read as 1, 0 and 3. Where differ is true, the routes'
// reading may hold a different number of gaps, as in ALineBrokenAfterItsSpaces, with three against
// two.
INSTANTIATE_TEST_SUITE_P(
    Texts, RepairGapsReading,
    ::testing::Values(
        ReadCase{"Plain", "a  b c    d", {"103", "103", false, "000", "000"}},
        ReadCase{"NoBreakSpacesAndSpaces", "a\xC2\xA0 b c \xC2\xA0 d", {"0000", "102", true, "000", "000"}},
        ReadCase{"ALoneNoBreakSpaceIsASpaceToo", "10\xC2\xA0km far", {"0", "00", true, "00", "00"}},
        ReadCase{"OtherBytesOfTwoByteCharacters",
                 "voil\xC3\xA0 \xC3\xA0 la \xC2\xA9 mode",
                 {"0000", "0000", false, "0000", "0000"}},
        ReadCase{"ALineBrokenAfterItsSpaces", "a b  \nc d\ne", {"00", "010", true, "000", "000"}},
        ReadCase{"CrLfBrokenAfterItsSpaces", "a b \r\nc d", {"00", "000", true, "000", "000"}},
        ReadCase{"ARunSplitByABreak", "a b  \n  c d", {"00", "030", true, "000", "000"}},
        ReadCase{"ABreakAfterAWordStands", "a b\n  c d", {"00", "00", false, "00", "00"}},
        ReadCase{"ABlankLineStands", "a b  \n\nc d", {"00", "00", false, "00", "00"}},
        ReadCase{"AfterASentence", "It ends.  Then \"it ended.\" So", {"01000", "01000", false, "01001", "00000"}},
        ReadCase{"Wide", "a     b  c", {"31", "31", false, "00", "10"}},
        ReadCase{"TabsToTheirStops", "abcdef\tg\th i\n\tj k", {"00", "1300", true, "0000", "0100"}},
        ReadCase{"LongRuns", "a b\n\n\n\nc                                        d", {"03", "03", false, "00", "01"}},
        ReadCase{"EdgesHoldNoGaps", " \n a b \t \n", {"0", "0", false, "0", "0"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Blank lines count as lines, one at a time or many at once, and stand between two gaps as more than one break.
TEST(RepairGapsLines, CountBlankLinesInAnySplit) {
    const std::string text = "a b\n\n\n\n\nc d  \ne f";
    for (const std::size_t pieceBytes : {std::size_t{1}, std::size_t{3}, std::size_t{1024}}) {
        RepairGaps<char> gaps(LineBreaks::LineFeed, 1024);
        for (std::size_t at = 0; at < text.size(); at += pieceBytes)
            gaps.feed(std::string_view(text).substr(at, pieceBytes));
        gaps.finish();
        for (const GapReading* reading : {&gaps.asFormatReads(), &gaps.asRoutesLeave()}) {
            EXPECT_EQ(reading->lines.lineOf(1), 6) << "pieces of " << pieceBytes;
            EXPECT_TRUE(reading->lines.breakBefore(1)) << "pieces of " << pieceBytes;
            EXPECT_FALSE(reading->lines.oneBreakBefore(1)) << "pieces of " << pieceBytes;
        }
        EXPECT_EQ(gaps.asFormatReads().lines.lineOf(2), 7) << "pieces of " << pieceBytes;
        EXPECT_EQ(gaps.asRoutesLeave().lines.lineOf(3), 7) << "pieces of " << pieceBytes;
    }
}

} // namespace
} // namespace hushlattice::engine
