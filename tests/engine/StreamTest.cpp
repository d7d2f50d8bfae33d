/*
 * Tests the digit stream that HushLatticeText hides in the widths of a cover text's gaps. The
 * writer lays out a message block (start digit, character digits, a three-digit terminator, a
 * check digit) and then an information block (creator kind, date, time, version, an optional name,
 * a check digit), and cuts it at the last field that fits. The reader parses gap digits back into
 * the message, the states of its fields and the counts of disagreeing pairs. Each stream digit d
 * is two gaps of width d + 1, so Doubled turns stream digits into gap digits. A fresh object reads
 * each written text, so nothing from the writer carries over.
 */
#include "engine/src/DigitCode.h"
#include "hushlattice/HushLatticeText.h"
#include "tests/engine/FakePlatform.h"
#include "tests/engine/TestTexts.h"

#include <gtest/gtest.h>

namespace hushlattice::engine {
namespace {

using namespace hushlattice::engine::testing;

// The eleven digits of "Hi" as a message block: start digit 0, six character digits, terminator
// 000 and check digit 2.
const std::string kHi{kHiMessageBlock};
// Groups read least significant digit first in base 4: day 030 is 0 + 3×4 + 0×16 = 12, month 30 is
// 3, and year 010 is 4, counted from 2000.
const std::string kDate12March2004 = "030"
                                     "30"
                                     "010";
// Hour and minute are stored plus one: 330 is 3 + 12 = 15 for hour 14, and 210 is 2 + 4 = 6 for
// minute 5.
const std::string kTime1405 = "330"
                              "210";

// A new object reports every state as None and an empty date, before any text or message is set.
TEST(Stream, NewObjectHoldsNothing) {
    const HushLatticeText subject(MakeFakePlatform());
    EXPECT_EQ(subject.MainText(), u"");
    EXPECT_EQ(subject.Message(), u"");
    EXPECT_EQ(subject.ErrorCount, 0);
    EXPECT_FALSE(subject.Corrupt);
    EXPECT_EQ(subject.InfoState(), StateValue::None);
    EXPECT_EQ(subject.DateState(), StateValue::None);
    EXPECT_EQ(subject.TimeState(), StateValue::None);
    EXPECT_TRUE(subject.CreatedOn() == DateValue{});
}

// 29 digits are the 11 of the message block plus kind 1, date 8, time 6, version 2 and check 1;
// CoverWithGaps(58) gives exactly two gaps for each of them.
TEST(Stream, BuildsTheTwentyNineDigitsOfHi) {
    HushLatticeText subject(MakeFakePlatform());
    subject.SetMainText(CoverWithGaps(58));
    // Only the outer spaces are dropped from the message; CreatedOn comes from the fake platform's
    // clock.
    subject.SetMessage(u"  Hi ");
    EXPECT_EQ(subject.Message(), u"Hi");
    EXPECT_EQ(subject.CreatorKind(), 1);
    EXPECT_EQ(subject.CreatorName(), u"");
    EXPECT_EQ(subject.CreatorVersion(), 1);
    EXPECT_EQ(subject.CreatedOn(), (DateValue{2004, 3, 12, 14, 5, 0}));
    // The writer's information state stays None even though it wrote date and time; only a reader
    // sets it.
    EXPECT_EQ(subject.InfoState(), StateValue::None);
    EXPECT_EQ(subject.DateState(), StateValue::Present);
    EXPECT_EQ(subject.TimeState(), StateValue::Present);
    EXPECT_EQ(subject.CreatorApp(), u"HushLattice 1");

    std::vector<std::size_t> expected;
    // Each gap width is its digit plus one, so widths run from 1 to 4.
    for (const char digit : Doubled(kHiStream))
        expected.push_back(static_cast<std::size_t>(digit - '0') + 1);
    EXPECT_EQ(GapWidths(subject.MainText()), expected);
}

// Trimming removes spaces alone: the tab and CR LF at the edges stay, and no cover text is needed.
TEST(Stream, MessageKeepsTabsAndLineBreaksAtItsEdges) {
    HushLatticeText subject(MakeFakePlatform());
    subject.SetMessage(u"  \tHi\r\n  ");
    EXPECT_EQ(subject.Message(), u"\tHi\r\n");
}

struct CapacityCase {
    int digits;
    std::string stream;
    // For example, 7 digits hold the characters but no terminator, and 10 hold the terminator but
    // no check digit; both read back as corrupt.
    bool corrupt;      // as read back: a block without its terminator or check digit is a text cut short
    // As the other tests show, -1 is Present, 0 None, 1 InsufficientSpace and 2 Corrupt.
    std::int16_t info; // as read back, a state value
    std::int16_t kind; // as written
    bool dated;        // CreatedOn set by the writer
};

class Capacity : public ::testing::TestWithParam<CapacityCase> {};

// The cover has two gaps per stream digit, so c.digits is the room in stream digits.
TEST_P(Capacity, CutsTheStreamAtTheLastFieldThatFits) {
    const CapacityCase& c = GetParam();
    const std::u16string cover = CoverWithGaps(2 * c.digits);
    HushLatticeText writer(MakeFakePlatform());
    writer.SetMainText(cover);
    writer.SetMessage(u"Hi");
    // Digits past the end of the stream are written as zeros, so the gaps are filled all the way
    // through.
    EXPECT_EQ(GapDigits(writer.MainText()), Doubled(c.stream)) << "the stream fills the room";
    EXPECT_EQ(writer.CreatorKind(), c.kind);
    EXPECT_EQ(writer.CreatedOn() == DateValue{}, !c.dated);
    // The writer never marks date or time as present here, because neither group fits in 14 digits
    // or fewer.
    EXPECT_EQ(writer.DateState(), StateValue::None);
    EXPECT_EQ(writer.TimeState(), StateValue::None);

    HushLatticeText reader(MakeFakePlatform());
    reader.SetMainText(writer.MainText());
    EXPECT_EQ(reader.Message(), u"Hi");
    EXPECT_EQ(reader.Corrupt, c.corrupt);
    EXPECT_EQ(reader.ErrorCount, 0);
    // Date and time always read as InsufficientSpace, since the 8-digit date group never fits.
    EXPECT_EQ(reader.InfoState(), static_cast<StateValue>(c.info));
    EXPECT_EQ(reader.DateState(), StateValue::InsufficientSpace);
    EXPECT_EQ(reader.TimeState(), StateValue::InsufficientSpace);
}

// At 11 digits the block ends with its check digit and reads back whole, but the kind digit is
// missing, so the information reads as InsufficientSpace. At 12 the kind digit 1 fits, the
// information reads as Present and the writer records a date. From 13 digits on, the extra room is
// zero digits.
INSTANTIATE_TEST_SUITE_P(Hi, Capacity,
                         ::testing::Values(CapacityCase{7, "0120012", true, 1, 0, false},
                                           CapacityCase{8, "01200120", true, 1, 0, false},
                                           CapacityCase{9, "012001200", true, 1, 0, false},
                                           CapacityCase{10, "0120012000", true, 1, 0, false},
                                           CapacityCase{11, "01200120002", false, 1, 1, false},
                                           CapacityCase{12, "012001200021", false, -1, 1, true},
                                           CapacityCase{13, "0120012000210", false, -1, 1, true},
                                           CapacityCase{14, "01200120002100", false, -1, 1, true}),
                         [](const auto& info) { return std::to_string(info.param.digits) + "Digits"; });

// Twelve gaps are six stream digits, fewer than the seven that the start digit and the characters
// of "Hi" need.
TEST(Stream, RefusesAMessageWhoseCharactersDoNotFit) {
    HushLatticeText subject(MakeFakePlatform());
    const std::u16string cover = CoverWithGaps(12);
    // The leading space and trailing CR LF are trimmed from the main text, as the later check on
    // MainText shows.
    subject.SetMainText(u" " + cover + u"\r\n");
    subject.SetMessage(u"Hi");
    // Building the stream directly with the same room refuses it too, so SetMessage leaves the
    // gaps as they were.
    EXPECT_TRUE(Stream(u"Hi", FakePlatform(), subject.BitsAvailable()).refused());
    EXPECT_EQ(subject.MainText(), cover);
    // The message is still kept while the cover is left unchanged, and creator kind and date stay
    // empty, because nothing was written.
    EXPECT_EQ(subject.Message(), u"Hi");
    EXPECT_EQ(subject.CreatorKind(), 0);
    EXPECT_TRUE(subject.CreatedOn() == DateValue{});
}

// One digit is taken from the front of remaining whether the check passes or fails. With nothing
// left, the call returns true and leaves remaining empty.
TEST(Stream, VerifyCheckDigitConsumesTheDigitAfterTheBlock) {
    std::string_view remaining = "21";
    EXPECT_TRUE(VerifyCheckDigit("12001200021", remaining));
    EXPECT_EQ(remaining, "1");
    remaining = "31";
    EXPECT_FALSE(VerifyCheckDigit("12001200031", remaining));
    EXPECT_EQ(remaining, "1");
    remaining = "";
    EXPECT_TRUE(VerifyCheckDigit("120012000", remaining));
    EXPECT_EQ(remaining, "");
}

struct ParseCase {
    const char* name;
    std::string raw;
    std::u16string message;
    bool corrupt = false;
    std::int16_t info = 0; // state values
    std::int16_t date = 0;
    std::int16_t time = 0;
    std::int16_t kind = 0;
    std::int16_t version = 0;
    std::u16string creator = u"";
    DateValue createdOn = {};
    std::int32_t errors = 0;
    std::int32_t messageErrors = 0; // the errors that fell inside the message block
};

class Reading : public ::testing::TestWithParam<ParseCase> {};

// A message written first and then replaced by a text read from raw gap digits shows that reading
// resets every state and count left by the earlier message.
TEST_P(Reading, LeavesTheStatesOfItsWayOut) {
    const ParseCase& c = GetParam();
    HushLatticeText subject(MakeFakePlatform());
    subject.SetMainText(CoverWithGaps(40));
    subject.SetMessage(u"Old");
    // WithGapDigits puts one digit in each gap, so the raw strings can hold lone gaps and
    // disagreeing pairs that Doubled never makes.
    subject.SetMainText(WithGapDigits(c.raw));
    EXPECT_EQ(subject.Message(), c.message);
    EXPECT_EQ(subject.Corrupt, c.corrupt);
    EXPECT_EQ(subject.ErrorCount, c.errors);
    EXPECT_EQ(subject.messageErrors, c.messageErrors);
    // A message counts as damaged when it is corrupt or when any disagreeing pair fell inside its
    // block.
    EXPECT_EQ(subject.messageDamaged(), c.corrupt || c.messageErrors > 0);
    EXPECT_EQ(subject.InfoState(), static_cast<StateValue>(c.info));
    EXPECT_EQ(subject.DateState(), static_cast<StateValue>(c.date));
    EXPECT_EQ(subject.TimeState(), static_cast<StateValue>(c.time));
    EXPECT_EQ(subject.CreatorKind(), c.kind);
    EXPECT_EQ(subject.CreatorVersion(), c.version);
    EXPECT_EQ(subject.CreatorName(), c.creator);
    EXPECT_EQ(subject.CreatedOn(), c.createdOn);
}

const DateValue kMarch12{2004, 3, 12, 0, 0, 0};
const DateValue kMarch12At1405{2004, 3, 12, 14, 5, 0};
// A full kind-one information block with version 10 (1) and no information check digit at the end.
const std::string kFullKindOne = kHi + "1" + kDate12March2004 + kTime1405 + "10";

// The whole stream of kHi, or all but its last check digit, read from raw digits that hold the disagreeing pairs
// given.
ParseCase WholeHi(const char* name, std::string raw, std::int32_t errors, std::int32_t messageErrors) {
    // Every information field reads as Present with the 14:05 date; only the error counts differ
    // from case to case.
    return ParseCase{.name = name,
                     .raw = std::move(raw),
                     .message = u"Hi",
                     .info = -1,
                     .date = -1,
                     .time = -1,
                     .kind = 1,
                     .version = 1,
                     .createdOn = kMarch12At1405,
                     .errors = errors,
                     .messageErrors = messageErrors};
}
// The creator name "Ed" as character digits, for the kind-three cases that carry a name.
const std::string kEdName = LetterDigits(u"Ed");

// In these cases a missing message check digit marks the message Corrupt, while a missing
// information check digit still leaves the information Present. A failed message check still lets
// the information block be read. In "DisagreeingLastPair" the pair 23 is read as kind 2 and
// counted as one error. In "CharactersWithoutTerminator" and "TerminatorWithoutCheckDigit" the
// message still shows as "Hi", flagged Corrupt. Day 331 is 31 in month 4, year 000 is 2000, 131
// with month 20 is 29 February 2004, and year 300 is 2003. Hour 121 is 25 and minute 133 is 61;
// both are plus one, so they stand for hour 24 and minute 60. Version 31 reads as 3 + 4 = 7.
INSTANTIATE_TEST_SUITE_P(
    WaysOut, Reading,
    ::testing::Values(
        ParseCase{.name = "EmptyDigits", .raw = ""}, ParseCase{.name = "NoStartDigit", .raw = "1100"},
        ParseCase{.name = "NoStartDigitAfterADisagreement", .raw = "10", .errors = 1},
        ParseCase{.name = "StartDigitAlone", .raw = Doubled("0"), .info = 1, .date = 1, .time = 1},
        ParseCase{.name = "CharactersWithoutTerminator",
                  .raw = Doubled("0120012"),
                  .message = u"Hi",
                  .corrupt = true, // the text ends before the message's check
                  .info = 1,
                  .date = 1,
                  .time = 1},
        ParseCase{.name = "TerminatorWithoutCheckDigit",
                  .raw = Doubled("0120012000"),
                  .message = u"Hi",
                  .corrupt = true, // the text ends before the message's check
                  .info = 1,
                  .date = 1,
                  .time = 1},
        ParseCase{.name = "EscapeCutShort", .raw = Doubled("02230"), .corrupt = true, .info = 1, .date = 1, .time = 1},
        ParseCase{.name = "MessageBlockOnly", .raw = Doubled(kHi), .message = u"Hi", .info = 1, .date = 1, .time = 1},
        ParseCase{.name = "MessageCheckDigitFails",
                  .raw = Doubled("01200120003" + std::string(kHiInfoBlock)),
                  .message = u"Hi",
                  .corrupt = true,
                  .info = -1,
                  .date = -1,
                  .time = -1,
                  .kind = 1,
                  .version = 1,
                  .createdOn = kMarch12At1405},
        ParseCase{.name = "DisagreeingLastPair",
                  .raw = Doubled(kHi) + "23",
                  .message = u"Hi",
                  .info = -1,
                  .date = 1,
                  .time = 1,
                  .kind = 2,
                  .errors = 1},
        // A gap lost from a pair: the lone gap and the next pair's first gap disagree, and the pairs are back in
        // step after it. Inside the message block that is damage that the check digit does not see.
        WholeHi("StartDigitMissingAGap", "0" + Doubled(kHiStream.substr(1)), 1, 1),
        WholeHi("CharacterDigitMissingAGap", Doubled("01") + "2" + Doubled(kHiStream.substr(3)), 1, 1),
        WholeHi("CheckDigitMissingAGap", Doubled(kHi.substr(0, 10)) + "2" + Doubled(kHiInfoBlock), 1, 1),
        WholeHi("KindDigitMissingAGap", Doubled(kHi) + "1" + Doubled(kHiInfoBlock.substr(1)), 1, 0),
        WholeHi("DisagreeingPairsInAndAfterTheBlock",
                "0" + Doubled(kHi.substr(1)) + "1" + Doubled(kHiInfoBlock.substr(1)), 2, 1),
        ParseCase{.name = "MessageCheckDigitFailsAfterADisagreement",
                  .raw = "0" + Doubled("1200120003"),
                  .message = u"Hi",
                  .corrupt = true,
                  .info = 1,
                  .date = 1,
                  .time = 1,
                  .errors = 1,
                  .messageErrors = 1},
        ParseCase{.name = "KindOneAlone",
                  .raw = Doubled(kHi + "1"),
                  .message = u"Hi",
                  .info = -1,
                  .date = 1,
                  .time = 1,
                  .kind = 1},
        ParseCase{.name = "KindTwoShortOfADate",
                  .raw = Doubled(kHi + "20303"),
                  .message = u"Hi",
                  .info = -1,
                  .date = 1,
                  .time = 1,
                  .kind = 2},
        ParseCase{.name = "KindThreeShortOfADate",
                  .raw = Doubled(kHi + "30303"),
                  .message = u"Hi",
                  .info = 1,
                  .date = 1,
                  .time = 1,
                  .kind = 3},
        ParseCase{
            .name = "KindZeroAlone", .raw = Doubled(kHi + "0"), .message = u"Hi", .info = 1, .date = 1, .time = 1},
        ParseCase{.name = "DateGroupOnly",
                  .raw = Doubled(kHi + "1" + kDate12March2004),
                  .message = u"Hi",
                  .info = -1,
                  .date = -1,
                  .time = 1,
                  .kind = 1,
                  .createdOn = kMarch12},
        ParseCase{.name = "DayTheMonthDoesNotHave",
                  .raw = Doubled(kHi + "1" +
                                 "331"
                                 "01"
                                 "010"),
                  .message = u"Hi",
                  .info = -1,
                  .date = 0,
                  .time = 1,
                  .kind = 1},
        ParseCase{.name = "YearDigitsZero",
                  .raw = Doubled(kHi + "1" +
                                 "030"
                                 "30"
                                 "000"),
                  .message = u"Hi",
                  .info = -1,
                  .date = 0,
                  .time = 1,
                  .kind = 1},
        ParseCase{.name = "MonthThirteen",
                  .raw = Doubled(kHi + "1" +
                                 "030"
                                 "13"
                                 "010"),
                  .message = u"Hi",
                  .info = -1,
                  .date = 0,
                  .time = 1,
                  .kind = 1},
        ParseCase{.name = "LeapDay",
                  .raw = Doubled(kHi + "1" +
                                 "131"
                                 "20"
                                 "010"),
                  .message = u"Hi",
                  .info = -1,
                  .date = -1,
                  .time = 1,
                  .kind = 1,
                  .createdOn = {2004, 2, 29, 0, 0, 0}},
        ParseCase{.name = "LeapDayOfACommonYear",
                  .raw = Doubled(kHi + "1" +
                                 "131"
                                 "20"
                                 "300"),
                  .message = u"Hi",
                  .info = -1,
                  .date = 0,
                  .time = 1,
                  .kind = 1},
        ParseCase{.name = "TimeGroupWithoutVersion",
                  .raw = Doubled(kHi + "1" + kDate12March2004 + kTime1405),
                  .message = u"Hi",
                  .info = -1,
                  .date = -1,
                  .time = -1,
                  .kind = 1,
                  .createdOn = kMarch12At1405},
        ParseCase{.name = "HourDigitsZero",
                  .raw = Doubled(kHi + "1" + kDate12March2004 +
                                 "000"
                                 "210"),
                  .message = u"Hi",
                  .info = -1,
                  .date = -1,
                  .time = 0,
                  .kind = 1,
                  .createdOn = kMarch12},
        ParseCase{.name = "MinuteSixtyOne",
                  .raw = Doubled(kHi + "1" + kDate12March2004 +
                                 "330"
                                 "133"),
                  .message = u"Hi",
                  .info = -1,
                  .date = -1,
                  .time = 0,
                  .kind = 1,
                  .createdOn = kMarch12},
        ParseCase{.name = "HourTwentyFive",
                  .raw = Doubled(kHi + "1" + kDate12March2004 +
                                 "121"
                                 "100"),
                  .message = u"Hi",
                  .info = -1,
                  .date = -1,
                  .time = 0,
                  .kind = 1,
                  .createdOn = kMarch12},
        ParseCase{.name = "LastMinuteOfTheDay",
                  .raw = Doubled(kHi + "1" + kDate12March2004 +
                                 "021"
                                 "033"),
                  .message = u"Hi",
                  .info = -1,
                  .date = -1,
                  .time = -1,
                  .kind = 1,
                  .createdOn = {2004, 3, 12, 23, 59, 0}},
        ParseCase{.name = "TimeWithoutDate",
                  .raw = Doubled(kHi + "1" + "00000000" + kTime1405),
                  .message = u"Hi",
                  .info = -1,
                  .date = 0,
                  .time = -1,
                  .kind = 1,
                  .createdOn = {0, 0, 0, 14, 5, 0}},
        WholeHi("VersionWithoutCheckDigit", Doubled(kFullKindOne), 0, 0),
        WholeHi("CompleteKindOne", Doubled(kHiStream), 0, 0),
        ParseCase{.name = "CompleteKindTwo",
                  .raw = Doubled(kHi + WithCheck("2" + kDate12March2004 + kTime1405 + "31")),
                  .message = u"Hi",
                  .info = -1,
                  .date = -1,
                  .time = -1,
                  .kind = 2,
                  .version = 7,
                  .createdOn = kMarch12At1405},
        ParseCase{.name = "CompleteKindZero",
                  .raw = Doubled(kHi + WithCheck("0" + kDate12March2004 + kTime1405 + "10")),
                  .message = u"Hi",
                  .info = 1,
                  .date = -1,
                  .time = -1,
                  .version = 1,
                  .createdOn = kMarch12At1405},
        ParseCase{.name = "InformationCheckDigitFails",
                  .raw = Doubled(kFullKindOne + "3"),
                  .message = u"Hi",
                  .info = 2,
                  .date = 2,
                  .time = 2,
                  .kind = 1,
                  .version = 1,
                  .createdOn = kMarch12At1405},
        ParseCase{.name = "KindThreeWithEmptyName",
                  .raw = Doubled(kHi + WithCheck("3" + kDate12March2004 + kTime1405 + "10" + "000")),
                  .message = u"Hi",
                  .info = 1,
                  .date = -1,
                  .time = -1,
                  .kind = 3,
                  .version = 1,
                  .createdOn = kMarch12At1405},
        ParseCase{
            .name = "KindThreeWithSpacesForName",
            .raw = Doubled(kHi + WithCheck("3" + kDate12March2004 + kTime1405 + "10" + LetterDigits(u"  ") + "000")),
            .message = u"Hi",
            .info = 1,
            .date = -1,
            .time = -1,
            .kind = 3,
            .version = 1,
            .createdOn = kMarch12At1405},
        ParseCase{.name = "KindThreeWithName",
                  .raw = Doubled(kHi + WithCheck("3" + kDate12March2004 + kTime1405 + "00" + kEdName + "000")),
                  .message = u"Hi",
                  .info = -1,
                  .date = -1,
                  .time = -1,
                  .kind = 3,
                  .creator = u"Ed",
                  .createdOn = kMarch12At1405},
        ParseCase{.name = "KindThreeNameWithoutTerminator",
                  .raw = Doubled(kHi + "3" + kDate12March2004 + kTime1405 + "00" + kEdName),
                  .message = u"Hi",
                  .info = -1,
                  .date = -1,
                  .time = -1,
                  .kind = 3,
                  .creator = u"Ed",
                  .createdOn = kMarch12At1405},
        ParseCase{.name = "KindThreeNameCheckDigitFails",
                  .raw = Doubled(kHi + "3" + kDate12March2004 + kTime1405 + "00" + kEdName + "000" + "0"),
                  .message = u"Hi",
                  .info = 2,
                  .date = 2,
                  .time = 2,
                  .kind = 3,
                  .creator = u"Ed",
                  .createdOn = kMarch12At1405},
        ParseCase{.name = "KindThreeNameWithLineBreak",
                  .raw = Doubled(kHi + WithCheck("3" + kDate12March2004 + kTime1405 + "00" + LetterDigits(u" A") +
                                                 "333" + LetterDigits(u"B ") + "000")),
                  .message = u"Hi",
                  .info = -1,
                  .date = -1,
                  .time = -1,
                  .kind = 3,
                  .creator = u"A B",
                  .createdOn = kMarch12At1405},
        ParseCase{.name = "KindThreeNameCutToThirtyTwo",
                  .raw = Doubled(kHi + WithCheck("3" + kDate12March2004 + kTime1405 + "00" +
                                                 LetterDigits(u"abcdefghijklmnopqrstuvwxyzabcde tail") + "000")),
                  .message = u"Hi",
                  .info = -1,
                  .date = -1,
                  .time = -1,
                  .kind = 3,
                  .creator = u"abcdefghijklmnopqrstuvwxyzabcde",
                  .createdOn = kMarch12At1405},
        ParseCase{
            .name = "SingleSpacesEverywhere", .raw = Doubled(std::string(21, '0')), .info = 1, .date = 0, .time = 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Rewrites both gaps of one stream digit, so the reader meets an agreeing pair with another value.
std::u16string WithStreamDigit(std::u16string text, std::size_t digitIndex, int digit) {
    // Both gaps of the digit are rewritten so that the pair agrees; the reader then sees a wrong
    // value instead of counting an error.
    text = WithGapWidth(std::move(text), 2 * digitIndex, digit + 1);
    return WithGapWidth(std::move(text), 2 * digitIndex + 1, digit + 1);
}

// Stream digit 10 is the check digit of the 11-digit message block; 3 replaces its correct value
// 2.
TEST(Stream, ChangedMessageCheckDigitMarksTheMessageCorrupt) {
    HushLatticeText subject(MakeFakePlatform());
    subject.SetMainText(CoverWithGaps(80));
    subject.SetMessage(u"Hi");
    subject.SetMainText(WithStreamDigit(subject.MainText(), 10, 3));
    EXPECT_EQ(subject.ErrorCount, 0);
    EXPECT_TRUE(subject.Corrupt);
    EXPECT_EQ(subject.Message(), u"Hi");
    // A failed message check leaves the information block to be read and shown as Present.
    EXPECT_EQ(subject.InfoState(), StateValue::Present);
    EXPECT_EQ(subject.DateState(), StateValue::Present);
    EXPECT_EQ(subject.TimeState(), StateValue::Present);
    EXPECT_EQ(subject.CreationTime(), u"14:05 on 12 March 2004");
}

// Stream digit 28 is the last of the 29, the information check digit; the 80 gaps leave room for
// it and for zero digits after it.
TEST(Stream, ChangedInformationCheckDigitMarksTheInformationCorrupt) {
    HushLatticeText subject(MakeFakePlatform());
    subject.SetMainText(CoverWithGaps(80));
    subject.SetMessage(u"Hi");
    subject.SetMainText(WithStreamDigit(subject.MainText(), 28, 0));
    EXPECT_EQ(subject.ErrorCount, 0);
    // Only the information fields are flagged Corrupt; the message block still passes its own
    // check.
    EXPECT_FALSE(subject.Corrupt);
    EXPECT_EQ(subject.Message(), u"Hi");
    EXPECT_EQ(subject.InfoState(), StateValue::Corrupt);
    EXPECT_EQ(subject.DateState(), StateValue::Corrupt);
    EXPECT_EQ(subject.TimeState(), StateValue::Corrupt);
    EXPECT_EQ(subject.CreatorApp(), u"(information is corrupt)");
}

struct YearCase {
    DateValue clock;
    bool dated; // the date group carries the date; otherwise it is all zeros
};

class Year : public ::testing::TestWithParam<YearCase> {};

// The year is stored as year − 2000 in three base-4 digits, and the reader refuses 000, so only
// 2001 to 2063 (offset 63, the largest three digits can hold) are dated. Other years write an
// all-zero date group, while the time is still written.
TEST_P(Year, OnlyYearsTheDateGroupCanHoldAreWritten) {
    const YearCase& c = GetParam();
    auto platform = MakeFakePlatform();
    platform->clock = c.clock;
    HushLatticeText writer(platform);
    writer.SetMainText(CoverWithGaps(80));
    writer.SetMessage(u"Hi");
    // January 1 gives day 100 and month 10 in least-significant-first order.
    const std::string date = c.dated ? "100"
                                       "10" +
                                           Base4(c.clock.year - 2000, 3)
                                     : "00000000";
    // For example, 23:59 is written as Base4(24, 3) and Base4(60, 3).
    const std::string time = Base4(c.clock.hour + 1, 3) + Base4(c.clock.minute + 1, 3);
    const std::string stream = kHi + WithCheck("1" + date + time + "10");
    // Each digit is doubled, so the stream plus three zero digits covers 2 × stream.size() + 6 gap
    // digits.
    EXPECT_EQ(GapDigits(writer.MainText()).substr(0, 2 * stream.size() + 6), Doubled(stream + "000"));
    EXPECT_EQ(writer.DateState(), c.dated ? StateValue::Present : StateValue::None);
    EXPECT_EQ(writer.TimeState(), StateValue::Present);

    HushLatticeText reader(MakeFakePlatform());
    reader.SetMainText(writer.MainText());
    EXPECT_EQ(reader.Message(), u"Hi");
    EXPECT_EQ(reader.InfoState(), StateValue::Present);
    EXPECT_EQ(reader.DateState(), c.dated ? StateValue::Present : StateValue::None);
    EXPECT_EQ(reader.TimeState(), StateValue::Present);
    EXPECT_EQ(reader.CreatorVersion(), 1);
    DateValue expected = c.clock;
    // An all-zero date group reads back with year, month and day all zero, while the time still
    // comes through.
    if (!c.dated)
        expected.year = expected.month = expected.day = 0;
    EXPECT_EQ(reader.CreatedOn(), expected);
    // The information read back writes the stream again as it was written.
    EXPECT_EQ(Stream(u"Hi", reader.reading().info, reader.BitsAvailable()).digits(),
              Stream(u"Hi", *platform, writer.BitsAvailable()).digits());
}

// The first case puts midnight in an undated year, so the time group holds its lowest values, 1
// and 1.
INSTANTIATE_TEST_SUITE_P(
    CurrentYears, Year,
    ::testing::Values(YearCase{{1999, 1, 1, 0, 0, 0}, false}, YearCase{{1999, 1, 1, 14, 5, 0}, false},
                      YearCase{{2000, 1, 1, 14, 5, 0}, false}, YearCase{{2001, 1, 1, 14, 5, 0}, true},
                      YearCase{{2063, 1, 1, 23, 59, 0}, true}, YearCase{{2064, 1, 1, 14, 5, 0}, false}),
    [](const auto& info) {
        const DateValue& clock = info.param.clock;
        return "Year" + std::to_string(clock.year) + "At" + std::to_string(clock.hour) + "h" +
               std::to_string(clock.minute);
    });

struct TitleCase {
    std::u16string title;
    int version;
    std::int16_t kind;
    std::u16string stored; // the creator name as written and read back
    std::int16_t storedVersion;
    std::u16string creatorApp; // as the reader shows it
};

class Title : public ::testing::TestWithParam<TitleCase> {};

// The writer compares the platform title with this program's name regardless of case; a match is
// stored as kind 1 with no name, and any other title as kind 3 with the title as its name.
TEST_P(Title, RecordsThisProgramByKindAndOthersByName) {
    const TitleCase& c = GetParam();
    auto platform = MakeFakePlatform();
    platform->title = c.title;
    platform->version = c.version;
    HushLatticeText writer(platform);
    // 500 gaps leave room for the longest name in these cases, so no case is cut short for space.
    writer.SetMainText(CoverWithGaps(500));
    writer.SetMessage(u"Hi");
    EXPECT_EQ(writer.CreatorKind(), c.kind);
    EXPECT_EQ(writer.CreatorName(), c.stored);
    EXPECT_EQ(writer.CreatorVersion(), c.storedVersion);

    HushLatticeText reader(MakeFakePlatform());
    reader.SetMainText(writer.MainText());
    EXPECT_EQ(reader.CreatorKind(), c.kind);
    EXPECT_EQ(reader.CreatorName(), c.stored);
    EXPECT_EQ(reader.CreatorVersion(), c.storedVersion);
    EXPECT_EQ(reader.CreatorApp(), c.creatorApp);
    EXPECT_FALSE(reader.Corrupt);
    // The information read back is enough to rebuild the same stream digits as the writer's
    // platform.
    EXPECT_EQ(Stream(u"Hi", reader.reading().info, reader.BitsAvailable()).digits(),
              Stream(u"Hi", *platform, writer.BitsAvailable()).digits());
}

// Version 16 is larger than 15, the most that two base-4 digits hold, so it is stored as 0 and the
// app is shown without a number. A title of only spaces becomes an empty kind-three name, which is
// shown as insufficient space. Outer spaces are trimmed from a title, and a long title is cut in
// the same way as in the reading case.
INSTANTIATE_TEST_SUITE_P(
    Applications, Title,
    ::testing::Values(TitleCase{u"hushLATTICE", 1, 1, u"", 1, u"HushLattice 1"},
                      TitleCase{u"HushLattice", 16, 1, u"", 0, u"HushLattice"},
                      TitleCase{u"Acme Writer", 12, 3, u"Acme Writer", 12, u"Acme Writer 12"},
                      TitleCase{u"  Acme & Sons (r) \u00e9dition  ", 0, 3, u"Acme & Sons (r) \u00e9dition", 0,
                                u"Acme & Sons (r) \u00e9dition"},
                      TitleCase{u"abcdefghijklmnopqrstuvwxyzabcde tail end", 2, 3, u"abcdefghijklmnopqrstuvwxyzabcde",
                                2, u"abcdefghijklmnopqrstuvwxyzabcde 2"},
                      TitleCase{u"   ", 1, 3, u"", 1, u"(insufficient space to store information)"}),
    RowName());

// Covers the leap year rules: 2004 and 2000 have 29 February, but 2003 and 1900 do not. Month 0,
// month 13, day 0 and year 0 are all rejected.
TEST(CalendarDates, AcceptsExactlyTheRealCalendarDates) {
    struct Case {
        int year, month, day;
        bool valid;
    };
    const std::vector<Case> cases{
        {2004, 2, 29, true}, {2003, 2, 29, false}, {1900, 2, 29, false}, {2000, 2, 29, true},
        {2004, 4, 30, true}, {2004, 4, 31, false}, {2004, 12, 31, true}, {2004, 13, 1, false},
        {2004, 0, 1, false}, {2004, 1, 0, false},  {0, 1, 1, false},     {9999, 12, 31, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isValidDate(c.year, c.month, c.day), c.valid) << c.year << "-" << c.month << "-" << c.day;
}

} // namespace
} // namespace hushlattice::engine
