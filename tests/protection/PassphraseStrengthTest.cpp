/*
 * Checks the passphrase judge on a table of UTF-8 passphrases. Each must give the exact reason
 * shown to the user, an empty one when the passphrase is strong, and its weak flag must agree with
 * its guess count against kWeakBelowGuesses. A second test pins the mark itself and checks one
 * passphrase well above it and one far below.
 */
#include "protection/PassphraseStrength.h"

#include <gtest/gtest.h>
#include <string>

namespace hushlattice::protection {
namespace {

struct StrengthCase {
    const char* name;
    const char* passphrase;   // UTF-8
    const char16_t* weakness; // empty: strong
};

class Judging : public ::testing::TestWithParam<StrengthCase> {};

// Length is not strength: an eight-digit run is among the first guesses, while four plain words are not.
TEST_P(Judging, SaysWhyAWeakPassphraseIsWeak) {
    const StrengthCase& c = GetParam();
    // The passphrase is handed over as SecretBytes built from its UTF-8 bytes.
    const PassphraseStrength strength = judgePassphrase(SecretBytes(std::string(c.passphrase)));
    EXPECT_EQ(strength.weakness, std::u16string(c.weakness));
    // Checked for strong and weak rows alike, so weak() must follow the guess count in every row.
    EXPECT_EQ(strength.weak(), strength.guesses < kWeakBelowGuesses);
}

// Shared by the digit run, the common password and the two words, which all fall to the same
// reason.
constexpr const char16_t* Words = u"This passphrase is easy to guess: it is made of common words, names or passwords.";

// Three random letters and the empty passphrase share the too-short reason; the three strong rows
// expect an empty reason.
INSTANTIATE_TEST_SUITE_P(
    Passphrases, Judging,
    ::testing::Values(
        StrengthCase{"EightDigitsInARow", "12345678", Words}, StrengthCase{"ACommonPassword", "password1", Words},
        StrengthCase{"TwoWords", "tango delta", Words},
        StrengthCase{"LookAlikeLetters", "p@ssw0rd",
                     u"This passphrase is easy to guess: it is made of common words or passwords, with letters "
                     u"swapped for look-alike digits or symbols."},
        StrengthCase{"ASequence", "abcdefghij",
                     u"This passphrase is easy to guess: it runs in sequence, as abc or 123 do."},
        StrengthCase{"KeyboardNeighbours", "zxcvbnm,./",
                     u"This passphrase is easy to guess: it follows neighbouring keys on the keyboard."},
        StrengthCase{"OneCharacterRepeated", "zzzzzzzzzzzz",
                     u"This passphrase is easy to guess: it repeats the same characters."},
        StrengthCase{"TwoCharactersRepeated", "g7g7g7g7g7g7",
                     u"This passphrase is easy to guess: it repeats the same characters."},
        StrengthCase{"ADate", "19801231", u"This passphrase is easy to guess: it is built on a date or a year."},
        StrengthCase{"ThreeRandomLetters", "tng", u"This passphrase is easy to guess: it is too short."},
        StrengthCase{"Empty", "", u"This passphrase is easy to guess: it is too short."},
        StrengthCase{"FourPlainWords", "kettle moss tango brine", u""},
        StrengthCase{"TenRandomCharacters", "x7#kP9!qZ2", u""},
        StrengthCase{"ASentence", "Meet me at the old mill", u""}),
    [](const ::testing::TestParamInfo<StrengthCase>& info) { return std::string(info.param.name); });

// The mark itself: just above it is strong, which the four words above clear by far.
TEST(PassphraseStrength, TheMarkIsTenThousandMillionGuesses) {
    // Compared exactly: any other value of the mark fails this test.
    EXPECT_EQ(kWeakBelowGuesses, 1e10);
    EXPECT_GT(judgePassphrase(SecretBytes(std::string("kettle moss tango brine"))).guesses, kWeakBelowGuesses);
    // The eight-digit run must fall within ten guesses.
    EXPECT_LT(judgePassphrase(SecretBytes(std::string("12345678"))).guesses, 10.0);
}

} // namespace
} // namespace hushlattice::protection
