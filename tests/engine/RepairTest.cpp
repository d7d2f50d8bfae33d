// Repair of a damaged text that carries an integrity tag: each damage that an unlucky text meets is set right where
// the tag proves the message as written, and refused where nothing proves it.

#include "hushlattice/hushlattice.h"
#include "tests/engine/FakePlatform.h"
#include "tests/engine/TestTexts.h"
#include "tests/engine/TextDamage.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace hushlattice::engine {
namespace {

using namespace hushlattice::engine::testing;

const std::u16string kMessage = u"Meet me at the old mill at seven.";

// Lines of prose, each a handful of words apart by single spaces, every third ending a sentence, with room for the
// message, its information and its tag.
std::string Prose(int lines) {
    static const char* const kWords[] = {"the",   "river",  "ran",   "past",  "old",  "stone", "walls",   "and",
                                         "quiet", "fields", "where", "birds", "sang", "all",   "morning", "long"};
    std::string text;
    std::size_t word = 0;
    for (int line = 0; line < lines; ++line) {
        for (int column = 0; column < 9; ++column) {
            text += column == 0 ? "" : " ";
            text += kWords[word++ % std::size(kWords)];
        }
        text += line % 3 == 2 ? ".\n" : "\n";
    }
    return text;
}

std::string Written(const std::string& cover, std::u16string_view message = kMessage,
                    std::vector<double> randomValues = {0.1, 0.6, 0.3, 0.9, 0.4}) {
    FakePlatform platform;
    platform.randomValues = std::move(randomValues);
    const Hidden hidden = hide(message, cover, platform);
    if (!hidden.ok())
        throw std::logic_error("the cover has no room for the message");
    return hidden.text;
}

// A text with room for the message and its tag; and one with room for the message but not the tag.
const std::string& Tagged() {
    static const std::string text = Written(Prose(60));
    return text;
}
const std::string& Untagged() {
    static const std::string text = Written(Prose(30));
    return text;
}

// The gap that holds the first of stream digit's two.
constexpr std::size_t kDigit = 20;

enum class Answer { Repaired, Refused };

struct RepairCase {
    const char* name;
    std::function<std::string()> damaged;
    Answer answer;
    Repairs repairs; // with Repaired: what the repair set right; nearLine of 0 is left unchecked
    Repair repair = Repair::Search;
};

std::vector<RepairCase> RepairCases() {
    const std::string& text = Tagged();
    const auto line = [&](std::size_t gap) { return LineOfGap(text, gap); };
    const auto alike = [&](std::size_t digit, std::size_t width) {
        return WithGapWidth(WithGapWidth(text, 2 * digit, width), 2 * digit + 1, width);
    };
    const std::size_t firstGap = 2 * kDigit;
    const std::size_t width = GapSpans(text)[firstGap].width;
    const std::size_t other = width == 1 ? 3 : 1;
    // The first gap of a pair of one width, three gaps before its line ends: taken out, the pair's other gap is a
    // lost gap's partner, which a gap changed and a gap lost where the line breaks would explain as cheaply.
    std::size_t pairGap = firstGap;
    const std::vector<GapSpan> spans = GapSpans(text);
    while (spans[pairGap].width != spans[pairGap + 1].width || spans[pairGap + 1].width == spans[pairGap + 2].width ||
           line(pairGap + 3) != line(pairGap) || line(pairGap + 4) == line(pairGap))
        pairGap += 2;
    return {
        {"OneGapChanged",
         [=] { return WithGapWidth(text, firstGap, other); },
         Answer::Repaired,
         {.gapsChanged = 1, .nearLine = line(firstGap)}},
        {"SecondGapOfAPairChanged",
         [=] { return WithGapWidth(text, firstGap + 1, other); },
         Answer::Repaired,
         {.gapsChanged = 1, .nearLine = line(firstGap + 1)}},
        {"OnePairChangedAlike",
         [=] { return alike(kDigit, other); },
         Answer::Repaired,
         {.pairsChanged = 1, .nearLine = line(firstGap)}},
        {"ASpaceInserted",
         [=] { return WithSpaceInserted(text, firstGap); },
         Answer::Repaired,
         {.gapsAdded = 1, .nearLine = line(firstGap)}},
        {"AWordInserted",
         [=] { return WithWordInserted(text, firstGap); },
         Answer::Repaired,
         {.gapsAdded = 1, .nearLine = line(firstGap)}},
        {"AWordDeleted",
         [=] { return WithWordDeleted(text, firstGap); },
         Answer::Repaired,
         {.gapsLost = 1, .nearLine = line(firstGap)}},
        {"AWordDeletedBeforeItsPairPartner",
         [=] { return WithWordDeleted(text, pairGap); },
         Answer::Repaired,
         {.gapsLost = 1, .nearLine = line(pairGap)}},
        {"ALineSplit", [=] { return WithLineSplit(text, firstGap); }, Answer::Repaired, {.gapsLost = 1, .nearLine = 0}},
        {"TwoLinesJoined", [=] { return WithLinesJoined(text, 3); }, Answer::Repaired, {.gapsAdded = 1, .nearLine = 3}},
        {"TheStartDigitChanged", [=] { return alike(0, 3); }, Answer::Repaired, {.pairsChanged = 1, .nearLine = 1}},
        {"AGapChangedAndAWordDeleted",
         [=] { return WithWordDeleted(WithGapWidth(text, firstGap, other), firstGap + 40); },
         Answer::Repaired,
         {.gapsChanged = 1, .gapsLost = 1, .nearLine = line(firstGap)}},
        {"RewrappedAt40", [=] { return Rewrapped(text, 40); }, Answer::Repaired, {}},
        {"RewrappedAt72", [=] { return Rewrapped(text, 72); }, Answer::Repaired, {}},
        // The routes a text takes between two people.
        {"PastedIntoARichTextBox", [=] { return WithNoBreakSpaces(text); }, Answer::Repaired, {}},
        {"AGreetingAbove", [=] { return "Hi Anna,\n\n" + text; }, Answer::Repaired, {.gapsAdded = 1}},
        {"AReplyHeaderAbove",
         [=] {
             return "Anna,\n\nhere is the text you asked for, as it came to me this morning.\n\n"
                    "On Monday, 7 December, Ben Hall wrote:\n\n" +
                    text;
         },
         Answer::Repaired,
         {}},
        {"AGreetingAboveAndAGapChanged",
         [=] { return "Dear Anna and Ben,\n\n" + WithGapWidth(text, firstGap, other); },
         Answer::Repaired,
         {.gapsChanged = 1, .gapsAdded = 3, .nearLine = 1}},
        {"FoldedAfterItsSpaces", [=] { return FoldedAfterSpaces(text, 60); }, Answer::Repaired, {}},
        {"ReformattedAt72", [=] { return Rewrapped(text, 72, Joins::TwoAfterASentence); }, Answer::Repaired, {}},
        {"ReformattedAt60", [=] { return Rewrapped(text, 60, Joins::TwoAfterASentence); }, Answer::Repaired, {}},
        {"TwoSpacesMadeOne", [=] { return WithTwoSpacesMadeOne(text); }, Answer::Refused},
        {"ThreePairsChangedAlike",
         [=] {
             std::string damaged = text;
             for (const std::size_t digit : {kDigit, kDigit + 7, kDigit + 19}) {
                 const std::size_t changed = GapSpans(text)[2 * digit].width == 1 ? 3 : 1;
                 damaged = WithGapWidth(WithGapWidth(damaged, 2 * digit, changed), 2 * digit + 1, changed);
             }
             return damaged;
         },
         Answer::Refused},
        {"NoTag", [] { return WithGapWidth(Untagged(), 2 * kDigit, 3); }, Answer::Refused},
        {"RepairOff", [=] { return WithGapWidth(text, firstGap, other); }, Answer::Refused, {}, Repair::Off},
    };
}

void PrintTo(const RepairCase& row, std::ostream* out) {
    *out << row.name;
}

class Repairing : public ::testing::TestWithParam<RepairCase> {};

TEST_P(Repairing, GivesTheMessageAsWrittenOrRefuses) {
    const RepairCase& row = GetParam();
    const std::string damaged = row.damaged();
    ASSERT_NE(damaged, Tagged()) << "the damage changes the text";
    ASSERT_TRUE(read(damaged, Repair::Off).messageDamaged() || read(damaged, Repair::Off).message.empty())
        << "without repair the damage is refused";
    const Reading reading = read(damaged, row.repair);
    if (row.answer == Answer::Refused) {
        EXPECT_FALSE(reading.repaired);
        EXPECT_TRUE(reading.message.empty() || reading.messageDamaged());
        EXPECT_EQ(reading.repairs, Repairs{});
        return;
    }
    EXPECT_TRUE(reading.repaired);
    EXPECT_EQ(reading.message, kMessage);
    EXPECT_FALSE(reading.messageDamaged());
    EXPECT_FALSE(reading.cutShort);
    EXPECT_TRUE(reading.tagged);
    EXPECT_EQ(reading.info, read(Tagged()).info) << "the information block is repaired along with the message";
    const bool counted = row.repairs != Repairs{};
    if (counted) {
        Repairs expected = row.repairs;
        if (expected.nearLine == 0)
            expected.nearLine = reading.repairs.nearLine;
        EXPECT_EQ(reading.repairs, expected);
    }
    EXPECT_GT(reading.repairs.nearLine, 0);
}

INSTANTIATE_TEST_SUITE_P(Damage, Repairing, ::testing::ValuesIn(RepairCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A message of 201 characters in 12 KB of prose, as GNU fmt -w 72 gave it back: a line joined or broken at nearly
// every tenth gap, two spaces where a sentence's end met the next line. Such a join often lies in a run of gaps of
// one width, of which only the last is taken for an added one.
TEST(Routes, ALongMessageThroughFmtReadsAsWritten) {
    std::ifstream file(HUSHLATTICE_ENGINE_DATA "/fmt-72.txt", std::ios::binary);
    ASSERT_TRUE(file);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const Reading reading = read(text);
    EXPECT_TRUE(reading.repaired);
    EXPECT_EQ(reading.message,
              u"Dear Ben, the plans changed: we leave on the early train from the north station, not the late one, and "
              u"Carla brings the papers. Burn this note after reading it, and tell nobody where we are going, now.");
}

// A text's own no-break spaces ("10 km", a name kept on one line) are characters as the format says: a text as
// written that holds them reads sound, with no repair.
TEST(Routes, ATextsOwnNoBreakSpacesReadAsWritten) {
    std::string cover = Prose(60);
    for (std::size_t at = 0; (at = cover.find(" stone", at)) != std::string::npos; at += 2)
        cover.replace(at, 1, "\xC2\xA0");
    ASSERT_NE(cover.find("\xC2\xA0"), std::string::npos);
    const Reading reading = read(Written(cover));
    EXPECT_EQ(reading.message, kMessage);
    EXPECT_FALSE(reading.repaired);
    EXPECT_FALSE(reading.messageDamaged());
    EXPECT_EQ(reading.repairs, Repairs{});
}

// A paste read in pieces of any split, a no-break space's two bytes apart too, and as UTF-16, reads as the whole.
TEST(Routes, APasteReadsAlikeInAnySplitAndInUtf16) {
    const std::string pasted = WithNoBreakSpaces(Tagged());
    const Reading whole = read(pasted);
    ASSERT_TRUE(whole.repaired);
    EXPECT_EQ(whole.message, kMessage);
    EXPECT_GT(whole.repairs.noBreakSpaces, 0);

    MessageReader<char> bytes(LineBreaks::LineFeed);
    for (const char byte : pasted)
        bytes.feed(std::string_view(&byte, 1));
    EXPECT_EQ(bytes.finish(), whole);

    std::u16string units;
    for (std::size_t at = 0; at < pasted.size(); ++at) {
        const bool noBreakSpace = pasted.compare(at, 2, "\xC2\xA0") == 0;
        units += noBreakSpace ? u'\u00A0' : static_cast<char16_t>(pasted[at]);
        at += noBreakSpace ? 1 : 0;
    }
    MessageReader<char16_t> utf16(LineBreaks::LineFeed);
    utf16.feed(units);
    EXPECT_EQ(utf16.finish(), whole);
}

// A platform's random values from a seed: the filler, and so what a stream cut short by lost lines reads on into,
// differs with each.
std::vector<double> RandomValues(unsigned seed) {
    std::mt19937 generator(seed);
    std::vector<double> values(101);
    for (double& value : values)
        value = static_cast<double>(generator()) / 4294967296.0;
    return values;
}

// A reading gives the message as written, or a message that it does not pass as sound.
bool NotWrong(const Reading& reading, std::u16string_view message) {
    return reading.message.empty() || reading.messageDamaged() || reading.message == message;
}

struct LostLinesCase {
    const char* name;
    // The stream digits whose lines go, from the first to the last (inclusive): the message block ends at 104, the
    // information block at 122, the tag at 157, and copies follow every 48 digits from 170.
    std::size_t firstDigit;
    std::size_t lastDigit;
    bool messageKept; // the message block's lines stay
    // Besides, the pairs of two message digits swapped (0 and 0: none): the digits add up alike, so the message's
    // check digit passes the changed message.
    std::size_t swapped = 0;
    std::size_t swappedWith = 0;
};

void PrintTo(const LostLinesCase& row, std::ostream* out) {
    *out << row.name;
}

class LostLines : public ::testing::TestWithParam<LostLinesCase> {};

// Lines deleted after the message take its tag with them, and a changed message no longer fails its tag there: a
// copy of the tag further on proves the message or refuses it, whatever the filler around it.
TEST_P(LostLines, ACopyOfTheTagProvesOrRefusesTheMessage) {
    const LostLinesCase& row = GetParam();
    for (unsigned seed = 0; seed < 40; ++seed) {
        std::string text = Written(Prose(90), kMessage, RandomValues(seed));
        if (row.swapped != row.swappedWith) {
            const std::size_t width = GapSpans(text)[2 * row.swapped].width;
            const std::size_t otherWidth = GapSpans(text)[2 * row.swappedWith].width;
            ASSERT_NE(width, otherWidth);
            for (const std::size_t gap : {std::size_t{0}, std::size_t{1}}) {
                text = WithGapWidth(text, 2 * row.swapped + gap, otherWidth);
                text = WithGapWidth(text, 2 * row.swappedWith + gap, width);
            }
        }
        const int firstLine = LineOfGap(text, 2 * row.firstDigit);
        const std::string damaged =
            WithLinesDeleted(text, firstLine, LineOfGap(text, 2 * row.lastDigit + 1) - firstLine + 1);
        const Reading reading = read(damaged);
        EXPECT_TRUE(NotWrong(reading, kMessage)) << "seed " << seed << " reads " << Utf8(reading.message);
        if (row.messageKept) {
            EXPECT_EQ(reading.message, kMessage) << seed;
            EXPECT_FALSE(reading.messageDamaged()) << seed;
            EXPECT_TRUE(reading.tagged) << seed;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Prose, LostLines,
    ::testing::Values(LostLinesCase{"TheTag", 130, 150, true}, LostLinesCase{"TheInformationAndTheTag", 110, 156, true},
                      LostLinesCase{"FromTheCheckDigitThroughTheTag", 103, 156, false},
                      LostLinesCase{"FromTheTerminatorThroughTheTag", 100, 156, false},
                      LostLinesCase{"FromMidMessageThroughTheTag", 60, 156, false},
                      LostLinesCase{"FromMidMessageThroughTheTagAndACopy", 60, 204, false},
                      LostLinesCase{"TheTagAndTwoDigitsSwapped", 122, 156, false, 10, 15},
                      LostLinesCase{"TheInformationTheTagAndTwoDigitsSwapped", 104, 156, false, 60, 62}),
    [](const auto& info) { return std::string(info.param.name); });

// A licence of a few short paragraphs, about 2 KB, with room for a short message, its tag and two copies. Its title
// holds 8 gaps, its second and third paragraphs 80 between them.
const std::string kLicence =
    "The Quiet Harbour Licence, version two of May 2024\n"
    "\n"
    "Copyright 2024 the keepers of the quiet harbour and all who helped them.\n"
    "\n"
    "Permission is given, free of charge, to anyone who gets a copy of this work and the notes\n"
    "that come with it, to use, copy, change, merge, publish, share and sell copies of it, and to\n"
    "let the people to whom it is given do the same, on the condition that the notice above and\n"
    "this permission are kept in every copy of the work or of any large part of it.\n"
    "\n"
    "The work is given as it is, with no promise of any kind, spoken or implied, that it is fit\n"
    "for any purpose, that it can be sold, or that it is free of faults. In no case shall the\n"
    "keepers or the owners of the copyright be held to answer for any claim, damage or other\n"
    "loss, whether in contract, in wrong or otherwise, that comes of the work, of its use or of\n"
    "any other dealings in it.\n"
    "\n"
    "Anyone who changes the work should say so in the changed copy, with the date of the change\n"
    "and a few words on what was changed, so that readers can tell the words of the keepers from\n"
    "their own and send their questions and thanks to the right place.\n"
    "\n"
    "The names of the keepers may not be used to praise or to sell anything that is made from the\n"
    "work without their leave in writing, given for that use alone and for no other.\n"
    "\n"
    "Questions about this licence may be sent to the keepers at the harbour office, where they\n"
    "are read on the first morning of every month, in the order in which they came.\n"
    "\n"
    "This licence is written in plain words on purpose. Where a word in it could be read in more\n"
    "than one way, it is to be read as a careful reader who knows nothing of the law would read\n"
    "it, and in favour of the person who uses the work.\n";

// "x" hidden in the licence: the title holds its start digit and its character, the second paragraph its
// terminator and check digit. Deleting the second and third paragraphs takes those, the information and the tag,
// and keeps the pairs after them in step: the message reads on into the fourth paragraph, as another message that
// passes its check digit one time in four. The copy of the tag there refuses it.
TEST(LostParagraphs, AShortMessageInALicenceIsNeverReadAsAnother) {
    int refused = 0;
    for (unsigned seed = 0; seed < 200; ++seed) {
        const std::string text = Written(kLicence, u"x", RandomValues(seed));
        ASSERT_EQ(read(text).message, u"x");
        const Reading reading = read(WithLinesDeleted(text, 3, 7));
        EXPECT_TRUE(NotWrong(reading, u"x")) << "seed " << seed << " reads " << Utf8(reading.message);
        refused += reading.messageDamaged();
    }
    EXPECT_GT(refused, 100);
}

} // namespace
} // namespace hushlattice::engine
