/*
 * Checks, over a table of messages, what the format carries and how the rest is named. carriedText
 * keeps the carried characters in their order. uncarriedCharacters names each lost character once,
 * in order of appearance, as the character in quotes with its code point, or a tab by its code
 * point alone.
 */
#include "text/CarriedText.h"

#include "text/Unicode.h"

#include <gtest/gtest.h>

namespace hushlattice::text {
namespace {

// One message, the text left once uncarried characters are dropped, and the expected naming in
// UTF-8, empty when nothing is lost.
struct CarriedCase {
    const char* name;
    const char16_t* message;
    const char16_t* carried;
    const char* named;
};

class Carried : public ::testing::TestWithParam<CarriedCase> {};

// What a message loses to the format, and how the loss is named: each character once, in order of appearance.
TEST_P(Carried, LeavesOutAndNamesWhatTheFormatCannotCarry) {
    const std::u16string message = GetParam().message;
    EXPECT_EQ(carriedText(message), std::u16string(GetParam().carried));
    // The naming is turned to UTF-8 so it can be compared with the case's literal.
    EXPECT_EQ(toUtf8(uncarriedCharacters(message)), GetParam().named);
}

// In GreekAndEmoji, alpha appears twice but is named once, and the spaces between dropped
// characters stay. In TenNamedThenCounted, twelve letters give ten names, then "and 2 more".
INSTANTIATE_TEST_SUITE_P(
    Messages, Carried,
    ::testing::Values(
        CarriedCase{"AllCarried", u"Caf\u00E9 at 7,\r\nthen \u20AC5", u"Caf\u00E9 at 7,\r\nthen \u20AC5", ""},
        CarriedCase{"GreekAndEmoji", u"Caf\u00E9 \u03B1\u03B2 \U0001F600 \u03B1", u"Caf\u00E9   ",
                    "'\u03B1' (U+03B1), '\u03B2' (U+03B2), '\U0001F600' (U+1F600)"},
        CarriedCase{"TabNamedByCode", u"a\tb", u"ab", "U+0009"},
        CarriedCase{"NothingCarried", u"\u4E2D\u6587", u"", "'\u4E2D' (U+4E2D), '\u6587' (U+6587)"},
        CarriedCase{"TenNamedThenCounted", u"\u0391\u0392\u0393\u0394\u0395\u0396\u0397\u0398\u0399\u039A\u039B\u039C",
                    u"",
                    "'\u0391' (U+0391), '\u0392' (U+0392), '\u0393' (U+0393), '\u0394' (U+0394), '\u0395' (U+0395), "
                    "'\u0396' (U+0396), '\u0397' (U+0397), '\u0398' (U+0398), '\u0399' (U+0399), '\u039A' (U+039A), "
                    "and 2 more"}),
    [](const ::testing::TestParamInfo<CarriedCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace hushlattice::text
