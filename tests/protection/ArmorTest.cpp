/*
 * Checks the armor codec: fixed byte groups against hand-worked texts in both directions, random
 * bytes of every length from 0 to 41 read back, the armored length and its inverse bytesFitting,
 * and texts that unarmorBytes must refuse.
 */
#include "protection/Armor.h"

#include <gtest/gtest.h>
#include <random>

namespace hushlattice::protection {
namespace {

using Bytes = std::vector<unsigned char>;

struct ArmorCase {
    const char* name;
    Bytes bytes;
    std::u16string text;
};

class ArmorValues : public ::testing::TestWithParam<ArmorCase> {};

// Worked out apart from the code: each group as a big-endian number, written in base 56 most significant first.
TEST_P(ArmorValues, WritesEachGroupInBase56AndReadsItBack) {
    EXPECT_EQ(armorBytes(GetParam().bytes), GetParam().text);
    EXPECT_EQ(unarmorBytes(GetParam().text), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, ArmorValues,
    ::testing::Values(ArmorCase{"Nothing", {}, u""}, ArmorCase{"FiveZeros", Bytes(5, 0), u"AAAAAAA"},
                      ArmorCase{"FiveOnes", Bytes(5, 0xff), u"jkZdPKP"}, ArmorCase{"OneByte", {0x01}, u"AB"},
                      ArmorCase{"OneByteFull", {0xff}, u"Ef"}, ArmorCase{"TwoBytesFull", Bytes(2, 0xff), u"UyP"},
                      ArmorCase{"ThreeBytesFull", Bytes(3, 0xff), u"BndxH"},
                      ArmorCase{"FourBytesFull", Bytes(4, 0xff), u"Hsogkf"},
                      ArmorCase{"TwoGroupsAndTwoBytes", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, u"AHwIrYFAvATM'CAyc"}),
    [](const auto& info) { return info.param.name; });

TEST(Armor, EveryLengthReadsBackAndIsAsLongAsSaid) {
    // A fixed seed gives the same bytes on every run, since the C++ standard fixes std::mt19937's
    // sequence.
    std::mt19937 random(15);
    for (std::size_t size = 0; size <= 41; ++size) {
        Bytes bytes(size);
        for (unsigned char& byte : bytes)
            byte = static_cast<unsigned char>(random());
        const std::u16string text = armorBytes(bytes);
        EXPECT_EQ(text.size(), armoredLength(size)) << size;
        EXPECT_EQ(text.find_first_not_of(kArmorCharacters), std::u16string::npos) << size;
        EXPECT_EQ(unarmorBytes(text), bytes) << size;
    }
}

TEST(Armor, SevenCharactersCarryFiveBytes) {
    // The index is the byte count: a full group of 5 bytes takes 7 characters, and a tail of 1 to
    // 4 bytes takes 2, 3, 5 or 6.
    const std::vector<std::size_t> lengths{0, 2, 3, 5, 6, 7, 9, 10, 12, 13, 14};
    for (std::size_t bytes = 0; bytes < lengths.size(); ++bytes)
        EXPECT_EQ(armoredLength(bytes), lengths[bytes]) << bytes;
    // 5000 bytes are 1000 groups of 7 characters.
    EXPECT_EQ(armoredLength(5000), 7000u);
}

TEST(Armor, BytesFittingIsTheMostThatFit) {
    for (std::size_t characters = 0; characters <= 50; ++characters) {
        const std::size_t bytes = bytesFitting(characters);
        // Together the two checks make bytesFitting the largest byte count whose armored length
        // fits.
        EXPECT_LE(armoredLength(bytes), characters) << characters;
        EXPECT_GT(armoredLength(bytes + 1), characters) << characters;
    }
}

struct RefusalCase {
    const char* name;
    std::u16string text;
};

class ArmorRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ArmorRefusals, RefusesWhatItCannotHaveWritten) {
    EXPECT_FALSE(unarmorBytes(GetParam().text));
}

// No byte count armors to a tail of 1 or 4 characters, since lengths modulo 7 are 0, 2, 3, 5 or 6.
// Each TooLarge text differs from the matching full-byte case above only in its last character.
INSTANTIATE_TEST_SUITE_P(
    Texts, ArmorRefusals,
    ::testing::Values(RefusalCase{"Space", u"AAA AAA"}, RefusalCase{"Digit", u"AB0"},
                      RefusalCase{"Exclamation", u"AAAAAAA!B"}, RefusalCase{"AccentedLetter", u"A\u00e9"},
                      RefusalCase{"LastGroupOfOne", u"AAAAAAAB"}, RefusalCase{"LastGroupOfFour", u"AAAB"},
                      RefusalCase{"OneByteTooLarge", u"Eg"}, RefusalCase{"TwoBytesTooLarge", u"UyQ"},
                      RefusalCase{"FiveBytesTooLarge", u"jkZdPKQ"}, RefusalCase{"GroupAllLast", u"'''''''"}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace hushlattice::protection
