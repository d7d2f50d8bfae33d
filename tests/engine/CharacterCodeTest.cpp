/*
 * Checks the code that turns message characters into base-4 digits and back: digit groups for
 * numbers, the check digit, how AppendDigits stops at a limit, each character's digits and bit
 * price, decoding from the front of a digit view, and the Windows-1252 mapping whose upper half
 * the table covers. Encoding rows pair EncodeChars with HushLatticeText::BitsRequired, so a
 * character's digits and its price are checked together.
 */
#include "codepage/Windows1252.h"
#include "engine/src/DigitCode.h"
#include "hushlattice/HushLatticeText.h"
#include "hushlattice/MessageCost.h"
#include "tests/engine/FakePlatform.h"
#include "tests/engine/TestTexts.h"

#include <gtest/gtest.h>

namespace hushlattice::engine {
namespace {

using codepage::AnsiChar;
using codepage::AnsiCode;

// The width pads with zeros at the high end: 6 is 2 + 1*4 + 0*16, so three digits read "210", and
// 58 is 2 + 2*4 + 3*16, giving "223".
TEST(DigitCode, Base4NumbersAreWrittenLeastSignificantDigitFirst) {
    EXPECT_EQ(ToBase4(6, 3), "210");
    EXPECT_EQ(ToBase4(0, 2), "00");
    EXPECT_EQ(ToBase4(58, 3), "223");
    EXPECT_EQ(ToBase4(63, 3), "333");
    EXPECT_EQ(ToBase4(15, 2), "33");
    EXPECT_EQ(FromBase4("210"), 6);
    EXPECT_EQ(FromBase4("33"), 15);
    EXPECT_EQ(FromBase4("000"), 0);
    // Every value a three-digit group can hold, 0 to 63, survives the round trip.
    for (int value = 0; value < 64; ++value)
        EXPECT_EQ(FromBase4(ToBase4(value, 3)), value);
}

// "333" sums to 9, leaving 1 modulo four; "0120012000" sums to 6, leaving 2; the empty string sums
// to 0.
TEST(DigitCode, CheckDigitIsTheDigitSumModuloFour) {
    EXPECT_EQ(CheckDigit(""), 0);
    EXPECT_EQ(CheckDigit("333"), 1);
    EXPECT_EQ(CheckDigit("0120012000"), 2);
    EXPECT_EQ(CheckDigit("10303001033021010"), 2);
}

// When the digits would pass the limit, the block is padded with zeros up to the limit and false
// comes back, so "0120" with limit 6 becomes "012000"; a block already at or past the limit stays
// as it is.
TEST(DigitCode, AppendDigitsFillsWithZerosInsteadOfSplittingAGroup) {
    struct Case {
        std::string block;
        std::int32_t limit;
        std::string digits;
        std::string expected;
        bool appended;
    };
    const std::vector<Case> cases{
        {"0120", 7, "000", "0120000", true},
        {"0120", 6, "000", "012000", false},
        {"0120", 4, "000", "0120", false},
        {"012000", 4, "1", "012000", false},
        {"", 0, "", "", true},
        {"", 3, "21", "21", true},
    };
    for (const Case& c : cases) {
        std::string block = c.block;
        EXPECT_EQ(AppendDigits(block, c.limit, c.digits), c.appended) << c.block << " + " << c.digits;
        EXPECT_EQ(block, c.expected) << c.block << " + " << c.digits << " limit " << c.limit;
    }
}

struct CharacterCase {
    std::u16string text;
    std::string digits;
    std::int32_t bits;
};

class Encoding : public ::testing::TestWithParam<CharacterCase> {};

TEST_P(Encoding, EncodesAndPricesEachCharacter) {
    const HushLatticeText text(MakeFakePlatform());
    EXPECT_EQ(EncodeChars(GetParam().text), GetParam().digits);
    EXPECT_EQ(text.BitsRequired(GetParam().text), GetParam().bits);
}

// In each row with digits the price is four bits per digit plus four: "Hi!" has 11 digits and
// costs 48, "\r" has 3 and costs 16. CR, LF and CR LF each encode as "333"; tabs, control
// characters and characters outside the code page give no digits and cost nothing.
INSTANTIATE_TEST_SUITE_P(
    Characters, Encoding,
    ::testing::Values(CharacterCase{u"Hi!", "12001222300", 48}, CharacterCase{u"\u00e9", "233122", 28},
                      CharacterCase{u"\r", "333", 16}, CharacterCase{u"a b", "031100131", 40},
                      CharacterCase{u"'", "123", 16}, CharacterCase{u"\"", "22310", 24},
                      CharacterCase{u"^", "32333", 24}, CharacterCase{u"9", "32312", 24},
                      CharacterCase{u"_", "03300", 24}, CharacterCase{u"\u007f", "03331", 24},
                      CharacterCase{u"\u00bf", "03333", 24}, CharacterCase{u"\u20ac", "133000", 28},
                      CharacterCase{u"\u0081", "133100", 28}, CharacterCase{u"\u00ff", "233333", 28},
                      CharacterCase{u"\n", "333", 16}, CharacterCase{u"\r\n\n", "333333", 28},
                      CharacterCase{u"\r\r\n", "333333", 28}, CharacterCase{u"\t\u0001\u4e2d\u0100", "", 0},
                      CharacterCase{u"\U0001F600", "", 0}, CharacterCase{u"", "", 0}),
    testing::RowName());

// An inner space costs its code, so "H i" costs 40 against 28 for "Hi"; the tab in "\tHi " adds
// nothing, as the unencodable rows above do.
TEST(CharacterCode, BitsRequiredIgnoresOuterSpacesOnly) {
    const HushLatticeText text(MakeFakePlatform());
    EXPECT_EQ(text.BitsRequired(u"   Hi!  "), 48);
    EXPECT_EQ(text.BitsRequired(u"  "), 0);
    EXPECT_EQ(text.BitsRequired(u"\tHi "), 28);
    EXPECT_EQ(text.BitsRequired(u"H i"), 40);
}

// " Hi! " gives the 11 digits of "Hi!" plus the leading 0, the terminator and the check digit: 16
// digits, 64 bits.
TEST(CharacterCode, MessageBlockAddsTerminatorAndCheckDigit) {
    EXPECT_EQ(messageBlockBits(u"Hi"), 44); // 0 120 012 000 and the check digit: 11 digits
    EXPECT_EQ(messageBlockBits(u" Hi! "), 64);
    EXPECT_EQ(messageBlockBits(u"\t\U0001F600"), 0);
}

struct DecodeCase {
    std::string digits;
    std::u16string text;
    std::string left;
};

class Decoding : public ::testing::TestWithParam<DecodeCase> {};

// DecodeChars advances the view past what it took, so the third column is what a later reader
// still sees.
TEST_P(Decoding, DecodesFromTheFrontAndLeavesTheRest) {
    std::string_view digits = GetParam().digits;
    EXPECT_EQ(DecodeChars(digits), GetParam().text);
    EXPECT_EQ(digits, GetParam().left);
}

// What follows a code changes the reading: "32333000" gives "^" and leaves nothing, while "32333"
// gives no text and leaves "33". "03321000" also reads as "^", though EncodeChars writes "^" as
// "32333".
INSTANTIATE_TEST_SUITE_P(Digits, Decoding,
                         ::testing::Values(DecodeCase{"120012223000001", u"Hi!", "1"}, DecodeCase{"22300000", u"!", ""},
                                           DecodeCase{"2230000", u"", "0000"}, DecodeCase{"223", u"", ""},
                                           DecodeCase{"1", u"", "1"}, DecodeCase{"12", u"", "12"},
                                           DecodeCase{"", u"", ""}, DecodeCase{"120000012", u"H", "012"},
                                           DecodeCase{"1200", u"H", "0"}, DecodeCase{"32333000", u"^", ""},
                                           DecodeCase{"32333", u"", "33"}, DecodeCase{"03321000", u"^", ""},
                                           DecodeCase{"333", u"\r\n", ""}, DecodeCase{"233122000", u"\u00e9", ""},
                                           DecodeCase{"133000000", u"\u20ac", ""}, DecodeCase{"13310", u"", "10"},
                                           DecodeCase{"133100000", u"\u0081", ""}, DecodeCase{"23312", u"", "12"},
                                           DecodeCase{"03333000", u"\u00bf", ""}),
                         [](const auto& info) { return "Digits" + info.param.digits; });

// The three zeros after the encoding end the text, so every character comes back, the last
// included, and nothing is left.
TEST(CharacterCode, EveryTableCharacterComesBackUnchanged) {
    std::u16string all = u" ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz.,-'!\"#$%&()*+/:;<=>0123456789?@[\\]^"
                         u"_`{|}~\u007f\u00a1\u00a2\u00a3\u00a5\u00a6\u00ab\u00bb\u00bf";
    // Codes 128 to 255 come in through AnsiChar, so the whole upper half is checked, unassigned
    // codes such as 0x81 included.
    for (int code = 128; code < 256; ++code)
        all += AnsiChar(code);
    const std::string encoded = EncodeChars(all) + "000";
    std::string_view digits = encoded;
    EXPECT_EQ(DecodeChars(digits), all);
    EXPECT_EQ(digits, "");
}

// Codes with no character of their own, such as 0x81 and 0x9d, map to the control character of the
// same value, which lets the loop below round-trip all 256 codes.
TEST(Windows1252, MapsTheUpperHalfBothWays) {
    const std::vector<std::pair<int, char16_t>> pairs{
        {0x80, u'\u20ac'}, {0x82, u'\u201a'}, {0x8a, u'\u0160'}, {0x8c, u'\u0152'}, {0x8e, u'\u017d'},
        {0x91, u'\u2018'}, {0x99, u'\u2122'}, {0x9c, u'\u0153'}, {0x9f, u'\u0178'}, {0xa0, u'\u00a0'},
        {0xe9, u'\u00e9'}, {0xff, u'\u00ff'}, {0x81, u'\u0081'}, {0x8d, u'\u008d'}, {0x8f, u'\u008f'},
        {0x90, u'\u0090'}, {0x9d, u'\u009d'}, {0x41, u'A'},      {0x0d, u'\r'},     {0x00, u'\0'},
    };
    for (const auto& [code, character] : pairs) {
        EXPECT_EQ(AnsiChar(code), character) << code;
        EXPECT_EQ(AnsiCode(character), code) << code;
    }
    for (int code = 0; code < 256; ++code)
        EXPECT_EQ(AnsiCode(AnsiChar(code)), code) << code;
}

// 63 is the question mark; U+0080 takes it too because code 0x80 stands for the euro sign.
TEST(Windows1252, CharactersOutsideTheCodePageTakeTheQuestionMark) {
    for (const char16_t character : {u'\u0100', u'\u4e2d', u'\u2603', u'\ufffd', char16_t{0xd83d}, u'\u0080'})
        EXPECT_EQ(AnsiCode(character), 63) << static_cast<int>(character);
}

} // namespace
} // namespace hushlattice::engine
