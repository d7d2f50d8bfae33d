#include "FakePlatform.h"
#include "HushLatticeTextProbe.h"

#include <gtest/gtest.h>

namespace hushlattice {
namespace {

using Probe = HushLatticeTextProbe;

const std::u16string NoRoom = u"(insufficient space to store information)";
const std::u16string Corrupt = u"(information is corrupt)";
const std::u16string Unknown = u"(unknown)";

struct InfoTextCase {
    InfoFields fields;
    std::u16string expected;
};

std::u16string CreatorAppOf(const InfoFields& fields) {
    auto platform = MakeFakePlatform();
    platform->title = u"Someone Else"; // the text names this program by a fixed name, not by the title
    HushLatticeText subject(platform);
    Probe::StoreInfo(subject, fields);
    return subject.CreatorApp();
}

class CreatorApp : public ::testing::TestWithParam<InfoTextCase> {};

TEST_P(CreatorApp, NamesTheApplicationThatMadeTheMessage) {
    EXPECT_EQ(CreatorAppOf(GetParam().fields), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    States, CreatorApp,
    ::testing::Values(InfoTextCase{{.infoState = 1, .creatorKind = 1, .creatorVersion = 1}, NoRoom},
                      InfoTextCase{{.infoState = 1, .creatorKind = 3, .creatorName = u"Acme"}, NoRoom},
                      InfoTextCase{{.infoState = 2, .creatorKind = 1, .creatorVersion = 1}, Corrupt},
                      InfoTextCase{{.infoState = 2, .creatorKind = 3, .creatorName = u"Acme"}, Corrupt},
                      InfoTextCase{{}, Unknown}, InfoTextCase{{.infoState = -1, .creatorKind = 3}, Unknown},
                      InfoTextCase{{.infoState = -1, .creatorKind = 0, .creatorVersion = 4}, Unknown},
                      InfoTextCase{{.infoState = -1, .creatorKind = 1}, u"HushLattice"},
                      InfoTextCase{{.infoState = -1, .creatorKind = 2, .creatorVersion = 1}, u"HushLattice 1"},
                      InfoTextCase{{.infoState = 0, .creatorKind = 1, .creatorVersion = 15}, u"HushLattice 15"},
                      InfoTextCase{
                          {.infoState = -1, .creatorKind = 3, .creatorName = u"Acme & Co", .creatorVersion = 12},
                          u"Acme & Co 12"},
                      InfoTextCase{{.infoState = -1, .creatorKind = 3, .creatorName = u"Acme"}, u"Acme"},
                      InfoTextCase{{.infoState = -1, .creatorKind = 2, .creatorName = u"Acme"}, u"HushLattice"}));

const DateValue March12At1405{2004, 3, 12, 14, 5, 0};
const DateValue TimeOnly{0, 0, 0, 14, 5, 0};

class CreationTime : public ::testing::TestWithParam<InfoTextCase> {};

TEST_P(CreationTime, SaysWhenTheMessageWasMade) {
    HushLatticeText subject(MakeFakePlatform());
    Probe::StoreInfo(subject, GetParam().fields);
    EXPECT_EQ(subject.CreationTime(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    States, CreationTime,
    ::testing::Values(
        InfoTextCase{{.dateState = -1, .timeState = -1, .createdOn = March12At1405}, u"14:05 on 12 March 2004"},
        InfoTextCase{{.dateState = -1, .timeState = 0, .createdOn = {2004, 3, 12, 0, 0, 0}}, u"12 March 2004"},
        InfoTextCase{{.dateState = -1, .timeState = 1, .createdOn = {2004, 3, 12, 0, 0, 0}}, u"12 March 2004"},
        InfoTextCase{{.dateState = -1, .timeState = 2, .createdOn = {2004, 3, 12, 0, 0, 0}}, u"12 March 2004"},
        InfoTextCase{{.dateState = 0, .timeState = -1, .createdOn = TimeOnly}, u"14:05 (on an unknown date)"},
        InfoTextCase{{.dateState = 1, .timeState = -1, .createdOn = TimeOnly}, u"14:05 (on an unknown date)"},
        InfoTextCase{{.dateState = 2, .timeState = -1, .createdOn = TimeOnly}, u"14:05 (on an unknown date)"},
        InfoTextCase{{.dateState = 1, .timeState = 1}, NoRoom}, InfoTextCase{{.dateState = 1, .timeState = 0}, NoRoom},
        InfoTextCase{{.dateState = 2, .timeState = 2}, Corrupt},
        InfoTextCase{{.dateState = 2, .timeState = 0}, Corrupt},
        InfoTextCase{{.dateState = 0, .timeState = 0}, Unknown},
        InfoTextCase{{.dateState = 0, .timeState = 1}, Unknown},
        InfoTextCase{{.dateState = 0, .timeState = 2}, Unknown}));

TEST(InfoTexts, FreshObjectAndEmptyReadingGiveUnknown) {
    HushLatticeText subject(MakeFakePlatform());
    EXPECT_EQ(subject.CreatorApp(), Unknown);
    EXPECT_EQ(subject.CreationTime(), Unknown);
    subject.SetMainText(u"no message here");
    EXPECT_EQ(subject.CreatorApp(), Unknown);
    EXPECT_EQ(subject.CreationTime(), Unknown);
}

struct InfoBitsCase {
    std::u16string title;
    std::int16_t bits;
};

class InfoBits : public ::testing::TestWithParam<InfoBitsCase> {};

TEST_P(InfoBits, EstimatesTheRoomOfTheInformationBlock) {
    auto platform = MakeFakePlatform();
    platform->title = GetParam().title;
    const HushLatticeText subject(platform);
    EXPECT_EQ(subject.InfoBits(), GetParam().bits);
}

// A letter costs 12 bits, and a priced text 4 bits more for its start digit.
INSTANTIATE_TEST_SUITE_P(
    Titles, InfoBits,
    ::testing::Values(InfoBitsCase{u"HushLattice", 38}, InfoBitsCase{u"HUSHLATTICE", 38}, InfoBitsCase{u"", 38},
                      InfoBitsCase{u"Acme", 4 * 12 + 4 + 38}, InfoBitsCase{u"  Acme  ", 4 * 12 + 4 + 38},
                      InfoBitsCase{u"Acme!", 4 * 12 + 20 + 4 + 38},
                      InfoBitsCase{u"abcdefghijklmnopqrstuvwxyzabcdefghijklmn", 32 * 12 + 4 + 38},
                      InfoBitsCase{u"  abcdefghijklmnopqrstuvwxyzabcdefghijklmn", 30 * 12 + 4 + 38},
                      InfoBitsCase{u" abcdefghijklmnopqrstuvwxyzabcdef", 32 * 12 + 4 + 38}));

TEST(SystemPlatform, NamesThisProgramAndFormatsDatesInEnglish) {
    SystemPlatform platform;
    EXPECT_EQ(platform.applicationTitle(), u"HushLattice");
    EXPECT_EQ(platform.majorVersion(), 1);
    EXPECT_EQ(platform.longDate(March12At1405), u"12 March 2004");
    EXPECT_EQ(platform.shortTime(March12At1405), u"14:05");
    EXPECT_EQ(platform.shortTime({2004, 3, 12, 23, 59, 0}), u"23:59");
    for (int i = 0; i < 1000; ++i) {
        const double value = platform.random();
        ASSERT_GE(value, 0.0);
        ASSERT_LT(value, 1.0);
    }
}

} // namespace
} // namespace hushlattice
