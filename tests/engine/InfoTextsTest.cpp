/*
 * Checks the texts that the information fields turn into: the creator application and the creation
 * time, each over a table of state values, plus a fresh object, the room estimate drawn from the
 * platform's title, and the system platform's own names, date formats and random range. Each
 * parameterised suite pairs fields built by a helper with the text expected from them.
 */
#include "hushlattice/InfoTexts.h"

#include "hushlattice/HushLatticeText.h"
#include "hushlattice/Version.h"
#include "tests/engine/FakePlatform.h"
#include "tests/engine/TestTexts.h"

#include <gtest/gtest.h>

namespace hushlattice::engine {
namespace {

// Shared by both tables, so a change to one of these wordings must match every row that expects
// it.
const std::u16string kNoRoom = u"(insufficient space to store information)";
const std::u16string kCorrupt = u"(information is corrupt)";
const std::u16string kUnknown = u"(unknown)";

struct InfoTextCase {
    Info fields;
    std::u16string expected;
};

// The text names this program by a fixed name, not by the platform's title: it takes no platform.
class CreatorAppText : public ::testing::TestWithParam<InfoTextCase> {};

TEST_P(CreatorAppText, NamesTheApplicationThatMadeTheMessage) {
    EXPECT_EQ(CreatorApp(GetParam().fields), GetParam().expected);
}

// The state arrives as a plain number so the rows can use -1 to 2 directly; the cast keeps
// whatever number is given.
Info Creator(std::int16_t state, std::int16_t kind, std::u16string name, std::int16_t version) {
    Info fields;
    fields.infoState = static_cast<StateValue>(state);
    fields.creatorKind = kind;
    fields.creatorName = std::move(name);
    fields.creatorVersion = version;
    return fields;
}

// In the rows, states 1 and 2 give the no-room and corrupt texts whatever the other fields hold.
// Otherwise kind 0 gives unknown, kinds 1 and 2 the fixed name, and kind 3 the stored name, each
// followed by the version when it is not 0. Kind 3 with an empty name gives unknown, and a name
// stored with kind 2 is not shown.
INSTANTIATE_TEST_SUITE_P(
    States, CreatorAppText,
    ::testing::Values(
        InfoTextCase{Creator(1, 1, u"", 1), kNoRoom}, InfoTextCase{Creator(1, 3, u"Acme", 0), kNoRoom},
        InfoTextCase{Creator(2, 1, u"", 1), kCorrupt}, InfoTextCase{Creator(2, 3, u"Acme", 0), kCorrupt},
        InfoTextCase{Creator(0, 0, u"", 0), kUnknown}, InfoTextCase{Creator(-1, 3, u"", 0), kUnknown},
        InfoTextCase{Creator(-1, 0, u"", 4), kUnknown}, InfoTextCase{Creator(-1, 1, u"", 0), u"HushLattice"},
        InfoTextCase{Creator(-1, 2, u"", 1), u"HushLattice 1"}, InfoTextCase{Creator(0, 1, u"", 15), u"HushLattice 15"},
        InfoTextCase{Creator(-1, 3, u"Acme & Co", 12), u"Acme & Co 12"},
        InfoTextCase{Creator(-1, 3, u"Acme", 0), u"Acme"}, InfoTextCase{Creator(-1, 2, u"Acme", 0), u"HushLattice"}),
    testing::RowName());

// kTimeOnly leaves the date parts at 0 for rows whose date state says no date is shown.
const DateValue kMarch12At1405{2004, 3, 12, 14, 5, 0};
const DateValue kTimeOnly{0, 0, 0, 14, 5, 0};

class CreationTimeText : public ::testing::TestWithParam<InfoTextCase> {};

TEST_P(CreationTimeText, SaysWhenTheMessageWasMade) {
    // Unlike the creator text, this one takes a platform, which formats the date and time.
    EXPECT_EQ(CreationTime(GetParam().fields, *MakeFakePlatform()), GetParam().expected);
}

// The default date is all zero; the rows that use it expect a state text, so the date is never
// formatted.
Info Created(std::int16_t dateState, std::int16_t timeState, DateValue on = {}) {
    Info fields;
    fields.dateState = static_cast<StateValue>(dateState);
    fields.timeState = static_cast<StateValue>(timeState);
    fields.createdOn = on;
    return fields;
}

const DateValue kMarch12{2004, 3, 12, 0, 0, 0};

// A date state of -1 with a time state of -1 shows both, and with any other time state shows the
// date alone; a time state of -1 with any other date state shows the time with an unknown date.
// When neither is -1, the date state alone picks the text: Created(2, 0) is corrupt but Created(0,
// 2) is unknown.
INSTANTIATE_TEST_SUITE_P(States, CreationTimeText,
                         ::testing::Values(InfoTextCase{Created(-1, -1, kMarch12At1405), u"14:05 on 12 March 2004"},
                                           InfoTextCase{Created(-1, 0, kMarch12), u"12 March 2004"},
                                           InfoTextCase{Created(-1, 1, kMarch12), u"12 March 2004"},
                                           InfoTextCase{Created(-1, 2, kMarch12), u"12 March 2004"},
                                           InfoTextCase{Created(0, -1, kTimeOnly), u"14:05 (on an unknown date)"},
                                           InfoTextCase{Created(1, -1, kTimeOnly), u"14:05 (on an unknown date)"},
                                           InfoTextCase{Created(2, -1, kTimeOnly), u"14:05 (on an unknown date)"},
                                           InfoTextCase{Created(1, 1), kNoRoom}, InfoTextCase{Created(1, 0), kNoRoom},
                                           InfoTextCase{Created(2, 2), kCorrupt}, InfoTextCase{Created(2, 0), kCorrupt},
                                           InfoTextCase{Created(0, 0), kUnknown}, InfoTextCase{Created(0, 1), kUnknown},
                                           InfoTextCase{Created(0, 2), kUnknown}),
                         testing::RowName());

TEST(InfoTexts, FreshObjectAndEmptyReadingGiveUnknown) {
    HushLatticeText subject(MakeFakePlatform());
    EXPECT_EQ(subject.CreatorApp(), kUnknown);
    EXPECT_EQ(subject.CreationTime(), kUnknown);
    // Setting a text whose reading yields no message leaves both texts at unknown.
    subject.SetMainText(u"no  message  here");
    EXPECT_EQ(subject.CreatorApp(), kUnknown);
    EXPECT_EQ(subject.CreationTime(), kUnknown);
}

struct InfoBitsCase {
    std::u16string title;
    std::int16_t bits;
};

class InfoBitsOfTitle : public ::testing::TestWithParam<InfoBitsCase> {};

// The title is set before construction, so the object reads it there. For "Acme", 4 * 12 + 4 + 38
// gives 90 bits, while an empty title or the program's own name in any case adds nothing to 38.
TEST_P(InfoBitsOfTitle, EstimatesTheRoomOfTheInformationBlock) {
    auto platform = MakeFakePlatform();
    platform->title = GetParam().title;
    const HushLatticeText subject(platform);
    EXPECT_EQ(subject.InfoBits(), GetParam().bits);
}

// A letter costs 12 bits, and a priced text 4 bits more for its start digit.
INSTANTIATE_TEST_SUITE_P(
    Titles, InfoBitsOfTitle,
    ::testing::Values(InfoBitsCase{u"HushLattice", 38}, InfoBitsCase{u"HUSHLATTICE", 38}, InfoBitsCase{u"", 38},
                      InfoBitsCase{u"Acme", 4 * 12 + 4 + 38}, InfoBitsCase{u"  Acme  ", 4 * 12 + 4 + 38},
                      InfoBitsCase{u"Acme!", 4 * 12 + 20 + 4 + 38},
                      InfoBitsCase{u"abcdefghijklmnopqrstuvwxyzabcdefghijklmn", 32 * 12 + 4 + 38},
                      InfoBitsCase{u"  abcdefghijklmnopqrstuvwxyzabcdefghijklmn", 30 * 12 + 4 + 38},
                      InfoBitsCase{u" abcdefghijklmnopqrstuvwxyzabcdef", 32 * 12 + 4 + 38}),
    testing::RowName());

TEST(SystemPlatform, NamesThisProgramAndFormatsDatesInEnglish) {
    SystemPlatform platform;
    EXPECT_EQ(platform.applicationTitle(), u"HushLattice");
    EXPECT_EQ(platform.majorVersion(), kMajorVersion);
    EXPECT_EQ(platform.longDate(kMarch12At1405), u"12 March 2004");
    EXPECT_EQ(platform.shortTime(kMarch12At1405), u"14:05");
    EXPECT_EQ(platform.shortTime({2004, 3, 12, 23, 59, 0}), u"23:59");
    // Random values are drawn a thousand times, each required to lie in [0, 1).
    for (int i = 0; i < 1000; ++i) {
        const double value = platform.random();
        ASSERT_GE(value, 0.0);
        ASSERT_LT(value, 1.0);
    }
}

} // namespace
} // namespace hushlattice::engine
