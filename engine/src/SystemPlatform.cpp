/*
 * Gives the engine the host's answers through the platform interface: the program title and major
 * version come from constants, the clock from the system's local time, dates and times as English
 * text, and random numbers from a generator seeded by the clock when the object is built. setBusy
 * does nothing here.
 */
#include "hushlattice/SystemPlatform.h"

#include "hushlattice/Version.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

namespace hushlattice::engine {

namespace {

// Each byte becomes one UTF-16 unit of the same value; the texts passed in here are digits,
// spaces, a colon and the English month names.
std::u16string ascii(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

} // namespace

// The seed is the clock's tick count since its epoch, so each run draws a different sequence.
SystemPlatform::SystemPlatform()
    : generator_(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count())) {}

std::u16string SystemPlatform::applicationTitle() const {
    return std::u16string(kProgramTitle);
}

int SystemPlatform::majorVersion() const {
    return kMajorVersion;
}

DateValue SystemPlatform::now() const {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets: tm_mon 0 is month 1.
    return DateValue{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

std::u16string SystemPlatform::longDate(const DateValue& value) const {
    static constexpr const char* kMonthNames[] = {"January",   "February", "March",    "April",
                                                  "May",       "June",     "July",     "August",
                                                  "September", "October",  "November", "December"};
    // A month outside 1 to 12 would index past the name table, so it gives an empty text instead.
    if (value.month < 1 || value.month > 12)
        return {};
    return ascii(std::to_string(value.day) + ' ' + kMonthNames[value.month - 1] + ' ' + std::to_string(value.year));
}

std::u16string SystemPlatform::shortTime(const DateValue& value) const {
    char text[16];
    // Hour 9 and minute 5 give "09:05".
    std::snprintf(text, sizeof text, "%02d:%02d", value.hour, value.minute);
    return ascii(text);
}

void SystemPlatform::setBusy(bool) {}

double SystemPlatform::random() {
    // The top 53 bits of a draw, scaled: every double of that spacing in [0, 1) equally likely.
    return static_cast<double>(generator_() >> 11) * 0x1.0p-53;
}

} // namespace hushlattice::engine
