/*
 * Checks that withoutOuterSpaces strips only the plain spaces at both ends of a text and keeps
 * tabs, line breaks and inner spaces. It also checks that the result is a view into the given text
 * rather than a new string.
 */
#include "hushlattice/OuterSpaces.h"

#include <gtest/gtest.h>

namespace hushlattice::engine {
namespace {

struct TrimCase {
    const char* name;
    const char16_t* text;
    const char16_t* trimmed;
};

class Trimming : public ::testing::TestWithParam<TrimCase> {};

TEST_P(Trimming, RemovesOnlyOuterSpaces) {
    EXPECT_EQ(std::u16string(engine::withoutOuterSpaces(GetParam().text)), GetParam().trimmed);
}

// The front ends keep the trimmed part of their own text, found by where it starts in it.
TEST_P(Trimming, GivesThePartOfTheTextItself) {
    const std::u16string_view text = GetParam().text;
    const std::u16string_view trimmed = withoutOuterSpaces(text);
    EXPECT_EQ(trimmed, GetParam().trimmed);
    if (!trimmed.empty()) {
        // An empty result has no start to compare, and find_first_not_of would give npos, so the
        // pointer check runs only when something remains.
        EXPECT_EQ(trimmed.data(), text.data() + text.find_first_not_of(u' '));
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, Trimming,
                         ::testing::Values(TrimCase{"Both", u"  a b  ", u"a b"}, TrimCase{"Spaces", u"   ", u""},
                                           TrimCase{"TabsAndBreaksStay", u"\t a \r\n", u"\t a \r\n"},
                                           TrimCase{"Empty", u"", u""}),
                         [](const ::testing::TestParamInfo<TrimCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace hushlattice::engine
