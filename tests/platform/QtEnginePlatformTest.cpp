/*
 * Checks that the Qt platform's short time shows hours and minutes on a 24-hour clock in each
 * listed locale's own form. SetUp sets the process's default locale to the case's locale and
 * TearDown restores the earlier one, so a case's locale does not leak into other tests.
 */
#include "platform/QtEnginePlatform.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace hushlattice::platform {
namespace {

struct ShortTimeCase {
    const char* name;
    QLocale locale;
    const char* shown;
};

class ShortTime : public ::testing::TestWithParam<ShortTimeCase> {
protected:
    void SetUp() override { QLocale::setDefault(GetParam().locale); }
    void TearDown() override { QLocale::setDefault(previous_); }

private:
    // Default-constructed when the fixture is built, before SetUp, so it holds the default locale
    // the case found.
    QLocale previous_;
};

// Short Time is hours and minutes on a 24-hour clock, in the locale's own form: never seconds, never AM or PM.
TEST_P(ShortTime, IsHoursAndMinutesOnATwentyFourHourClock) {
    const QtEnginePlatform platform;
    const engine::DateValue afternoon{2026, 12, 12, 22, 51, 37};
    // The value's last field, 37, appears in no expected string, so the seconds must be dropped.
    EXPECT_EQ(QString::fromStdU16String(platform.shortTime(afternoon)).toStdString(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, ShortTime,
    ::testing::Values(ShortTimeCase{"C", QLocale::c(), "22:51"},
                      ShortTimeCase{"EnglishUS", QLocale(QLocale::English, QLocale::UnitedStates), "22:51"},
                      ShortTimeCase{"EnglishUK", QLocale(QLocale::English, QLocale::UnitedKingdom), "22:51"},
                      ShortTimeCase{"German", QLocale(QLocale::German, QLocale::Germany), "22:51"},
                      ShortTimeCase{"FrenchCanada", QLocale(QLocale::French, QLocale::Canada), "22 h 51"},
                      ShortTimeCase{"Finnish", QLocale(QLocale::Finnish, QLocale::Finland), "22.51"},
                      ShortTimeCase{"Korean", QLocale(QLocale::Korean, QLocale::SouthKorea), "22:51"},
                      ShortTimeCase{"ChineseTaiwan", QLocale(QLocale::Chinese, QLocale::Taiwan), "22:51"}),
    [](const ::testing::TestParamInfo<ShortTimeCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace hushlattice::platform
