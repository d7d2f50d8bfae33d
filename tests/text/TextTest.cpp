/*
 * Tests the text layer: line breaks converted between the typed form (LF) and the engine's form
 * (CR LF), UTF-16 and UTF-8 converted both ways with U+FFFD for anything malformed, characters
 * dropped from a carried message, rounded percentages, and the exact sentences for damage, repair,
 * nothing found and how well a message fits. Most suites are parameterised, and each case struct
 * starts with a name that becomes the test's suffix. The expected sentences are written out in
 * full, so any change of wording in a front end shows up here.
 */
#include "hushlattice/MessageCost.h"
#include "text/CarriedText.h"
#include "text/LineBreaks.h"
#include "text/MessageTexts.h"
#include "text/Unicode.h"

#include <gtest/gtest.h>

namespace hushlattice::text {
namespace {

// box is the text as typed, engine is what withCrLfBreaks must make of it, and backInBox is what
// withLfBreaks must make of engine. backInBox differs from box only where a lone CR stands before
// a CR LF.
struct LineBreakCase {
    const char* name;
    const char16_t* box;
    const char16_t* engine;
    const char16_t* backInBox;
};

class LineBreakForms : public ::testing::TestWithParam<LineBreakCase> {};

// Every LF and CR LF becomes CR LF for the engine, and CR LF becomes LF again; a CR of its own stays.
TEST_P(LineBreakForms, ConvertBetweenBoxAndEngine) {
    EXPECT_EQ(withCrLfBreaks(GetParam().box), GetParam().engine);
    EXPECT_EQ(withLfBreaks(GetParam().engine), GetParam().backInBox);
}

// Tracing LoneReturnKept, "a\rb\r\r\n" has no bare LF, so the engine form is unchanged. Going
// back, only the final CR LF becomes LF, which gives "a\rb\r\n", and the CR before it stays as it
// was.
INSTANTIATE_TEST_SUITE_P(Texts, LineBreakForms,
                         ::testing::Values(LineBreakCase{"None", u"one line", u"one line", u"one line"},
                                           LineBreakCase{"LineFeeds", u"a\nb\n", u"a\r\nb\r\n", u"a\nb\n"},
                                           LineBreakCase{"Mixed", u"a\r\nb\nc", u"a\r\nb\r\nc", u"a\nb\nc"},
                                           LineBreakCase{"LeadingFeed", u"\nx", u"\r\nx", u"\nx"},
                                           LineBreakCase{"LoneReturnKept", u"a\rb\r\r\n", u"a\rb\r\r\n", u"a\rb\r\n"}),
                         [](const ::testing::TestParamInfo<LineBreakCase>& info) {
                             // gtest takes this string as the test name's suffix, so each case
                             // name must be unique and made of letters, digits or underscores
                             // only.
                             return std::string(info.param.name);
                         });

// Every case must convert both ways, so only well-formed text belongs here; malformed input is
// tested below.
struct UnicodeCase {
    const char* name;
    const char16_t* text;
    const char* utf8;
};

class UnicodeForms : public ::testing::TestWithParam<UnicodeCase> {};

TEST_P(UnicodeForms, UtfEightAndSixteenConvert) {
    EXPECT_EQ(toUtf8(GetParam().text), GetParam().utf8);
    EXPECT_EQ(fromUtf8(GetParam().utf8), GetParam().text);
}

// For example, U+00E9 becomes C3 A9, and U+1F305 is a surrogate pair in the UTF-16 text but four
// bytes in UTF-8. The ThreeBytes literal is split after \xAC because a hex escape would otherwise
// swallow the 5 that follows.
INSTANTIATE_TEST_SUITE_P(Texts, UnicodeForms,
                         ::testing::Values(UnicodeCase{"Ascii", u"Meet at 7", "Meet at 7"},
                                           UnicodeCase{"TwoBytes", u"caf\u00E9", "caf\xC3\xA9"},
                                           UnicodeCase{"ThreeBytes", u"\u20AC5",
                                                       "\xE2\x82\xAC"
                                                       "5"},
                                           UnicodeCase{"FourBytes", u"\U0001F305!", "\xF0\x9F\x8C\x85!"},
                                           UnicodeCase{"Empty", u"", ""}),
                         [](const ::testing::TestParamInfo<UnicodeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(Unicode, ALoneSurrogateBecomesTheReplacementCharacter) {
    // 0xD83C is followed by 'b' rather than a low surrogate, so both surrogates stand alone and
    // each becomes EF BF BD. The literal is split because 'b' is a hex digit and would extend the
    // escape.
    EXPECT_EQ(toUtf8(std::u16string{u'a', char16_t(0xD83C), u'b', char16_t(0xDF05)}), "a\xEF\xBF\xBD"
                                                                                      "b\xEF\xBF\xBD");
    EXPECT_EQ(fromUtf8("a\xFF"
                       "b"),
              u"a\uFFFDb");
}

// Each byte that does not start a whole, shortest sequence is one U+FFFD, and the bytes after it are read afresh.
TEST(Unicode, MalformedUtf8BecomesTheReplacementCharacter) {
    // Each byte that cannot be part of a valid sequence counts on its own. For example, C0 can
    // never lead a valid sequence, so the overlong slash C0 AF gives two replacements, not one.
    const struct {
        std::string_view bytes;
        std::u16string_view text;
    } cases[] = {
        {"\xFFxyz", u"\uFFFDxyz"},                             // no lead byte at all
        {"\xC3z", u"\uFFFDz"},                                 // a lead byte without its continuation
        {"\xE2\x82z", u"\uFFFD\uFFFDz"},                       // a sequence cut short
        {"\xC0\xAF", u"\uFFFD\uFFFD"},                         // an overlong slash
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},               // a surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},     // beyond U+10FFFF
        {"\xE2\x82\xAC\xF0\x9F\x8C\x85", u"\u20AC\U0001F305"}, // well formed, for contrast
    };
    // A failure prints the input bytes, so the failing case can be identified.
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(fromUtf8(bytes), text) << ::testing::PrintToString(std::string(bytes));
}

// A lone high surrogate cannot be carried. It is reported as the replacement character with its
// code point, and the carried text simply leaves it out.
TEST(CarriedText, NamesALoneSurrogateAsTheReplacementCharacter) {
    const std::u16string message{u'a', char16_t(0xD800), u'b'};
    EXPECT_EQ(uncarriedCharacters(message), u"'\uFFFD' (U+FFFD)");
    EXPECT_EQ(carriedText(message), u"ab");
}

// A share of at least a thousandth rounds up to the next whole percent, while a smaller share
// gives 0. For example, 1 of 1000 gives 1, 1 of 200000 gives 0, and 1001 of 1000 gives 101, so
// results above 100 are possible.
TEST(Measures, ShareRoundsUpAboveAThousandth) {
    EXPECT_EQ(sharePercent(1, 1000), 1);
    EXPECT_EQ(sharePercent(1, 200000), 0);
    EXPECT_EQ(sharePercent(500, 1000), 50);
    EXPECT_EQ(sharePercent(1001, 1000), 101);
}

// messageErrors counts the disagreeing pairs, and found is the phrase that damageFound must
// return. The three other sentences are built from found.
struct DamageCase {
    const char* name;
    bool corrupt;
    std::int32_t messageErrors;
    const char16_t* found;
    bool cutShort = false;
    bool tagged = false; // the integrity tag was found; the message read is empty
};

class Damage : public ::testing::TestWithParam<DamageCase> {};

// One wording of damage for every front end: the disagreeing pairs of the message block, then the failed check or
// the text that ends before it; or, where the tag was found and no message read, that the message is lost.
TEST_P(Damage, NamesThePairsAndTheCheck) {
    // Only these four fields of the reading are set; every other field keeps its default.
    engine::Reading reading;
    reading.corrupt = GetParam().corrupt;
    reading.messageErrors = GetParam().messageErrors;
    reading.cutShort = GetParam().cutShort;
    reading.tagged = GetParam().tagged;
    EXPECT_EQ(damageFound(reading), GetParam().found);
    // The expected text is built from corruptionText() rather than spelled out, so the test checks
    // that damagedText adds only the sentence after a line break.
    std::u16string damaged = corruptionText();
    damaged.append(u"\nThe message is damaged: ").append(GetParam().found).append(u".");
    EXPECT_EQ(damagedText(reading), damaged);
    EXPECT_EQ(damagedUnopenedText(reading),
              u"the message is damaged (" + std::u16string(GetParam().found) + u"), so it did not open");
}

// A count of 1 takes "pair ... disagrees" and 2 takes "pairs ... disagree". When tagged is set,
// the lost-message wording replaces both the pair count and the cut-short wording; see
// LostBeforeItsTag with 1 error and LostBeforeACheckCutShort with cutShort set.
INSTANTIATE_TEST_SUITE_P(
    Readings, Damage,
    ::testing::Values(
        DamageCase{"None", false, 0, u""}, DamageCase{"OnePair", false, 1, u"1 pair of its gaps disagrees"},
        DamageCase{"Check", true, 0, u"it failed its check"},
        DamageCase{"PairsAndCheck", true, 2, u"2 pairs of its gaps disagree and it failed its check"},
        DamageCase{"CutShort", true, 0, u"the text ends before the message's check", true},
        DamageCase{"PairsAndCutShort", true, 1,
                   u"1 pair of its gaps disagrees and the text ends before the "
                   u"message's check",
                   true},
        DamageCase{"LostBeforeItsTag", true, 1,
                   u"its check was found in the text, but the message itself could not be read", false, true},
        DamageCase{"LostBeforeACheckCutShort", true, 0,
                   u"its check was found in the text, but the message itself could not be read", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct RepairCase {
    const char* name;
    engine::Repairs repairs;
    const char16_t* said;
};

class Repaired : public ::testing::TestWithParam<RepairCase> {};

// One sentence for a repaired message in every front end: each kind of repair made, one or many, then where.
TEST_P(Repaired, NamesEachKindOfRepairMade) {
    EXPECT_EQ(repairedText(GetParam().repairs), GetParam().said);
}

INSTANTIATE_TEST_SUITE_P(
    Repairs, Repaired,
    ::testing::Values(
        RepairCase{"ChangedAndLost",
                   {.gapsChanged = 2, .gapsLost = 1, .nearLine = 14},
                   u"The message was damaged and has been repaired: 2 gaps changed, 1 gap lost, near line 14."},
        RepairCase{"OneOfEach",
                   {1, 1, 1, 1, 1, 1, 3},
                   u"The message was damaged and has been repaired: 1 gap changed, 1 pair of gaps changed alike, 1 "
                   u"gap added, 1 gap lost, 1 gap of no-break spaces read as spaces, 1 line break after spaces read "
                   u"as part of a gap, near line 3."},
        RepairCase{"ManyOfEach",
                   {3, 2, 4, 5, 6, 7, 120},
                   u"The message was damaged and has been repaired: 3 gaps changed, 2 pairs of gaps changed alike, 4 "
                   u"gaps added, 5 gaps lost, 6 gaps of no-break spaces read as spaces, 7 line breaks after spaces "
                   u"read as parts of gaps, near line 120."},
        RepairCase{"AddedOnTheFirstLine",
                   {.gapsAdded = 1, .nearLine = 1},
                   u"The message was damaged and has been repaired: 1 gap added, near line 1."},
        RepairCase{"NoLine",
                   {.pairsChanged = 2},
                   u"The message was damaged and has been repaired: 2 pairs of gaps "
                   u"changed alike."},
        RepairCase{"NothingCounted", {}, u"The message was damaged and has been repaired."}),
    [](const auto& info) { return std::string(info.param.name); });

// The boundary is exact: one bit short of kMinimumMessageBits means the text is too short, while
// exactly that many means no message was found.
TEST(Texts, NothingFoundSaysWhetherTheTextIsTooShort) {
    EXPECT_EQ(nothingFoundText(kMinimumMessageBits - 1), tooShortText());
    EXPECT_EQ(nothingFoundText(kMinimumMessageBits), noMessageText());
}

struct FitTextCase {
    const char* name;
    bool empty;
    std::int32_t bitsNeeded;
    std::int32_t room;
    const char16_t* label;
};

class FitLabel : public ::testing::TestWithParam<FitTextCase> {};

// The label beside a typed message: the share never reads as fitting when the message does not fit, and the excess
// is written as the reader's locale writes numbers.
TEST_P(FitLabel, SaysTheMessagesShareOfTheRoom) {
    const FitTextCase& c = GetParam();
    // The formatter wraps the number in angle brackets, so the expected labels show that only the
    // excess goes through the locale formatter; shares of 100 or less are written plainly.
    const NumberText grouped = [](std::int64_t number) {
        std::u16string text(1, u'<');
        text += asciiText(std::to_string(number));
        text += u'>';
        return text;
    };
    EXPECT_EQ(fitText(c.empty, c.bitsNeeded, c.room, grouped), c.label);
}

// FarOver puts 400000 bits into 32, which is 1250000%, so the excess is 1249900%. JustOver puts
// 401 into 400, which is 100.25%, and it is reported as over by 1%. Tiny is far below one percent
// and still reads 1%. NoRoom has a room of zero and gets its own sentence.
INSTANTIATE_TEST_SUITE_P(
    Messages, FitLabel,
    ::testing::Values(FitTextCase{"Empty", true, 0, 400, u"(No message entered)"},
                      FitTextCase{"NothingCarried", false, 0, 400, u"Nothing in this message can be hidden"},
                      FitTextCase{"NoRoom", false, 32, 0, u"The text has no room for a message"},
                      FitTextCase{"Tiny", false, 32, 1000000, u"This message uses 1% of the available space"},
                      FitTextCase{"Half", false, 200, 400, u"This message uses 50% of the available space"},
                      FitTextCase{"JustFits", false, 400, 400, u"This message uses 100% of the available space"},
                      FitTextCase{"JustOver", false, 401, 400, u"This message exceeds the available space by <1>%"},
                      FitTextCase{"FarOver", false, 400000, 32,
                                  u"This message exceeds the available space by <1249900>%"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace hushlattice::text
