#include "protection/Plan.h"

#include "hushlattice/MessageCost.h"
#include "protection/ProtectedMessage.h"
#include "text/Unicode.h"

#include <gtest/gtest.h>

namespace hushlattice::protection {
namespace {

struct PlanCase {
    const char* name;
    const char16_t* typed;
    bool protect;
    // The room, from the room that the message takes as planned.
    std::int32_t (*room)(std::int32_t bitsNeeded);
    bool empty;
    bool fits;
    const char* uncarried; // UTF-8
    bool protectedFits;
    const char16_t* hidden; // the message as it will be hidden
};

class Planning : public ::testing::TestWithParam<PlanCase> {};

std::int32_t plenty(std::int32_t) {
    return 100000;
}
std::int32_t exactly(std::int32_t bits) {
    return bits;
}
std::int32_t oneShort(std::int32_t bits) {
    return bits - 1;
}

// The room that a message takes is its whole block as it will be hidden: its carried characters, or, protected,
// the sealed message; it fits only when that whole block does.
TEST_P(Planning, CountsWhatTheMessageWillTake) {
    const PlanCase& c = GetParam();
    const std::int32_t bitsNeeded = c.protect ? sealedMessageBits(c.typed) : engine::messageBlockBits(c.hidden);
    const std::int32_t room = c.room(bitsNeeded);
    const Plan planned = plan(c.typed, room, {.protect = c.protect});
    EXPECT_EQ(planned.empty, c.empty);
    EXPECT_EQ(planned.bitsNeeded, bitsNeeded);
    EXPECT_EQ(planned.bitsAvailable, room);
    EXPECT_EQ(planned.fits, c.fits);
    EXPECT_EQ(text::toUtf8(planned.uncarried), c.uncarried);
    EXPECT_EQ(planned.protectedFits, c.protectedFits);
    EXPECT_EQ(planned.message, c.hidden);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, Planning,
    ::testing::Values(
        PlanCase{"Fits", u"Meet at seven", false, plenty, false, true, "", true, u"Meet at seven"},
        PlanCase{"JustFits", u"Meet at seven", false, exactly, false, true, "", false, u"Meet at seven"},
        PlanCase{"DoesNotFit", u"Meet at seven", false, oneShort, false, false, "", false, u"Meet at seven"},
        PlanCase{"LineBreaks", u"Meet\nat seven", false, plenty, false, true, "", true, u"Meet\r\nat seven"},
        PlanCase{"Uncarried", u"Tab\there \u4E2D", false, plenty, false, true, "U+0009, '\xE4\xB8\xAD' (U+4E2D)", true,
                 u"Tabhere "},
        PlanCase{"NothingCarried", u"\u4E2D", false, plenty, false, false, "'\xE4\xB8\xAD' (U+4E2D)", true, u""},
        PlanCase{"ProtectedCost", u"Tab\there \u4E2D", true, plenty, false, true, "", true, u"Tab\there \u4E2D"},
        PlanCase{"ProtectedDoesNotFit", u"Meet\nat seven", true, oneShort, false, false, "", false,
                 u"Meet\r\nat seven"},
        PlanCase{"Empty", u"   ", false, plenty, true, false, "", false, u"   "},
        PlanCase{"EmptyProtected", u"", true, plenty, true, false, "", false, u""}),
    [](const ::testing::TestParamInfo<PlanCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace hushlattice::protection
