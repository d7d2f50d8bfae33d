/*
 * Checks the channel that hides a digit stream in the widths of the gaps between words: trimming
 * of the stored text, the room a text offers, folding of doubled gap digits with its error count,
 * writing a message and filler into gaps, reading it back, and the busy pointer around each
 * operation. Most tests drive HushLatticeText over a FakePlatform, whose fixed random values and
 * draw count show when filler is drawn, and compare with the room model RoomInBits.
 */
#include "engine/src/DigitCode.h"
#include "engine/src/PairCollapser.h"
#include "hushlattice/HushLatticeText.h"
#include "tests/engine/FakePlatform.h"
#include "tests/engine/TestTexts.h"

#include <functional>
#include <gtest/gtest.h>

namespace hushlattice::engine {
namespace {

using namespace hushlattice::engine::testing;

// Gap i takes widths[i]; gaps past the end of the list keep their width.
std::u16string WithGapWidths(std::u16string text, const std::vector<std::size_t>& widths) {
    for (std::size_t i = 0; i < widths.size(); ++i)
        text = WithGapWidth(std::move(text), i, widths[i]);
    return text;
}

// Everything up to the space, control characters included, goes from both ends while inner breaks
// and runs stay; U+00A0 and U+0081 lie above the space and are kept.
TEST(GapChannel, TrimEdgesStripsControlCharactersAndSpacesFromBothEnds) {
    const std::vector<std::pair<std::u16string, std::u16string>> cases{
        {u" \t\r\n\u0001Hi there \r\n\u001f ", u"Hi there"},
        {u"a\r\n  b  \r\nc", u"a\r\n  b  \r\nc"},
        {u"   \t\r\n", u""},
        {u"", u""},
        {u"\u00a0x\u4e2d", u"\u00a0x\u4e2d"},
        {u"\u0081x\u0081", u"\u0081x\u0081"},
    };
    for (const auto& [text, trimmed] : cases)
        EXPECT_EQ(Trimmed(text), trimmed);
}

// Two bits per gap between words on one line: "ab cd\r\n   A b c  \r\nx\ty" gives 4, from ab–cd
// and b–c, because the run at a line's start, the run before its break and the tab make no gap,
// and the gap after the one-letter A is not offered. Lone CR and LF end lines too, and a run of
// any width is one gap.
TEST(GapChannel, BitsAvailableCountsTwoBitsPerGapExceptAfterAOneLetterFirstWord) {
    const std::vector<std::pair<std::u16string, std::int32_t>> cases{
        {kFoxText, 30},
        {u"a b c", 2},
        {u"A fox", 0},
        {u"one\r\ntwo\r\n\r\n   three   ", 0},
        {u"ab cd\r\n   A b c  \r\nx\ty", 4},
        {u"ab\t cd", 2},
        {u"ab\rcd ef\ngh ij", 4},
        {u"ab      cd", 2},
        {u"\r\n  A b  ", 0},
    };
    for (const auto& [text, bits] : cases) {
        HushLatticeText subject(MakeFakePlatform());
        subject.SetMainText(text);
        EXPECT_EQ(subject.BitsAvailable(), bits);
        EXPECT_EQ(subject.MainText(), Trimmed(text)) << "the stored text is trimmed";
        EXPECT_EQ(RoomInBits(subject.MainText()), bits);
    }
}

// An agreeing pair gives one digit; a disagreeing pair gives its first digit and the next pair
// starts one digit later. In "0011213300000022", 00 and 11 agree, 21 gives 2, 13 gives 1, 33
// agrees and 00 00 00 22 end it: "012130002", two errors marked on the 2 and the 1. A lone last
// digit is kept without an error.
TEST(GapChannel, CollapsePairsFoldsDoubledDigitsAndCountsDisagreements) {
    struct Case {
        std::string raw;
        std::string stream;
        std::int32_t errors;
        std::string marks; // 1 for each stream digit that a disagreeing pair gave
    };
    const std::vector<Case> cases{
        {"0011", "01", 0, "00"},
        {"2213", "213", 1, "010"},
        {"221", "21", 0, "00"},
        {"", "", 0, ""},
        {"10", "10", 1, "10"},
        {"0011223300000022", "01230002", 0, "00000000"},
        {"0011213300000022", "012130002", 2, "001100000"},
        {"0123", "0123", 3, "1110"},
    };
    for (const Case& c : cases) {
        PairCollapser pairs;
        pairs.feed(c.raw);
        pairs.finish();
        EXPECT_EQ(pairs.digits(), c.stream) << c.raw;
        EXPECT_EQ(pairs.errorCount(), c.errors) << c.raw;
        EXPECT_EQ(Marks(pairs.disagreeing(), c.stream.size()), c.marks) << c.raw;
        EXPECT_LE(pairs.disagreeing().size(), c.stream.size()) << c.raw;

        HushLatticeText subject(MakeFakePlatform());
        subject.SetMainText(WithGapDigits(c.raw));
        EXPECT_EQ(subject.ErrorCount, c.errors) << "the text object counts them: " << c.raw;
    }
}

// The fox text has sixteen gaps: "0123000" with each digit doubled fills fourteen, width being
// digit plus one, and the two left over take one space.
TEST(GapChannel, WritesEachStreamDigitIntoTwoGapsAcrossLines) {
    auto platform = MakeFakePlatform();
    HushLatticeText subject(platform);
    subject.SetMainText(kFoxText);
    EXPECT_EQ(Stream(u"'", *platform, subject.BitsAvailable()).digits(), "0123000")
        << "seven digits of room: 0123, then the terminator";

    subject.SetMessage(u"'");
    EXPECT_EQ(GapWidths(subject.MainText()),
              (std::vector<std::size_t>{1, 1, 2, 2, 3, 3, 4, 4, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(subject.MainText(), u"A fox ran  off  and   hid   in    barns.  \r\n"
                                  u"  Then    all the hens came out to eat some grain.");
    EXPECT_EQ(platform->randomDraws, 0u);
}

// The last pair reads 3,3 instead of 1,1, past the stream, and still counts no error.
TEST(GapChannel, ReadsTheFoxTextAndCountsTheDamagedGap) {
    const std::u16string written = WithGapWidths(kFoxText, {1, 1, 2, 2, 3, 3, 4, 4, 1, 1, 1, 1, 1, 1, 3, 3});
    HushLatticeText subject(MakeFakePlatform());
    subject.SetMainText(written);
    EXPECT_EQ(subject.ErrorCount, 0);
    EXPECT_EQ(subject.Message(), u"'");
    EXPECT_FALSE(subject.Corrupt);
    EXPECT_EQ(subject.InfoState(), StateValue::InsufficientSpace);

    // Width 2 at gap 5 turns the pair 2,2 into 2,1; that pair and the 1,3 it shifts onto both
    // disagree, giving the two errors.
    subject.SetMainText(WithGapWidth(written, 5, 2));
    EXPECT_EQ(subject.ErrorCount, 2);
    EXPECT_EQ(subject.Message(), u"XB") << "the extra digit shifts the character codes";
    EXPECT_TRUE(subject.Corrupt);
    EXPECT_EQ(subject.CreatorKind(), 2);
    EXPECT_EQ(subject.InfoState(), StateValue::Present);
    EXPECT_EQ(subject.DateState(), StateValue::InsufficientSpace);
}

TEST(GapChannel, FollowsTheStreamWithThreeZerosAndThenRandomPairs) {
    auto platform = MakeFakePlatform();
    platform->randomValues = {0.6, 0.0, 0.25, 0.999, 0.5, 0.74, 0.76, 0.3};
    HushLatticeText subject(platform);
    subject.SetMainText(CoverWithGaps(80));
    subject.SetMessage(u"Hi");

    std::vector<std::size_t> expected;
    for (const char digit : Doubled(std::string(kHiStream) + "000" + "20132231"))
        expected.push_back(static_cast<std::size_t>(digit - '0') + 1);
    EXPECT_EQ(GapWidths(subject.MainText()), expected);
    EXPECT_EQ(platform->randomDraws, 8u);
}

// Only runs between two words on a line shrink; "  gh" at a line's start and "kl   " before a
// break keep their spaces, and the tab stays. No filler is drawn.
TEST(GapChannel, EmptyMessageRewritesEveryGapAsOneSpace) {
    auto platform = MakeFakePlatform();
    HushLatticeText subject(platform);
    subject.SetMainText(u"ab    cd  ef\r\n  gh     ij\tkl   \r\nmn       op");
    subject.SetMessage(u"   ");
    EXPECT_EQ(subject.MainText(), u"ab cd ef\r\n  gh ij\tkl   \r\nmn op");
    EXPECT_EQ(subject.Message(), u"");
    EXPECT_EQ(platform->randomDraws, 0u);
    EXPECT_EQ(subject.CreatorKind(), 0);
    EXPECT_EQ(subject.DateState(), StateValue::None);

    subject.SetMainText(subject.MainText());
    EXPECT_EQ(subject.Message(), u"");
    EXPECT_FALSE(subject.Corrupt);
}

// Every run here sits at a line's start or end, so the room is zero and even a one-letter message
// is refused.
TEST(GapChannel, TextWithoutGapsRefusesEveryMessage) {
    HushLatticeText subject(MakeFakePlatform());
    subject.SetMainText(u"  one\r\n  two  \r\nthree\t");
    EXPECT_EQ(subject.MainText(), u"one\r\n  two  \r\nthree");
    EXPECT_EQ(subject.Message(), u"");
    EXPECT_EQ(subject.BitsAvailable(), 0);

    subject.SetMessage(u" x ");
    EXPECT_EQ(subject.MainText(), u"one\r\n  two  \r\nthree");
    EXPECT_EQ(subject.Message(), u"x") << "the refused message is kept";
    EXPECT_EQ(subject.CreatorKind(), 0);
    EXPECT_EQ(subject.InfoState(), StateValue::None);
    EXPECT_EQ(subject.DateState(), StateValue::None);
}

TEST(GapChannel, RestoresTheBusyPointerOnEveryWayOut) {
    const std::vector<std::pair<const char*, std::function<void(HushLatticeText&)>>> operations{
        {"read an empty text", [](HushLatticeText& t) { t.SetMainText(u""); }},
        {"read a text without a message", [](HushLatticeText& t) { t.SetMainText(u"ab   cd ef"); }},
        {"read a written text",
         [](HushLatticeText& t) {
             t.SetMainText(CoverWithGaps(80));
             t.SetMessage(u"Hi");
             t.SetMainText(t.MainText());
         }},
        {"write a message", [](HushLatticeText& t) { t.SetMessage(u"Hi"); }},
        {"write an empty message", [](HushLatticeText& t) { t.SetMessage(u""); }},
        {"refuse a message", [](HushLatticeText& t) { t.SetMessage(u"far too long for this text"); }},
    };
    for (const auto& [name, operation] : operations) {
        auto platform = MakeFakePlatform();
        HushLatticeText subject(platform);
        subject.SetMainText(CoverWithGaps(16));
        // The counts are reset after the cover is read, so only the operation's own calls are
        // compared.
        platform->busyShown = platform->busyCleared = 0;
        operation(subject);
        EXPECT_FALSE(platform->busy) << name;
        EXPECT_GT(platform->busyShown, 0) << name;
        EXPECT_EQ(platform->busyShown, platform->busyCleared) << name;
    }
}

} // namespace
} // namespace hushlattice::engine
