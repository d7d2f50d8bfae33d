#include "cli/LocalePlatform.h"

#include "text/Unicode.h"

#include <climits>
#include <clocale>
#include <cstdlib>
#include <ctime>
#include <langinfo.h>
#include <string_view>

namespace hushlattice::cli {

using engine::DateValue;

namespace {

// The locale that the environment names for a category: LC_ALL over the category's own variable over LANG.
std::string_view localeNamedFor(const char* category) {
    for (const char* variable : {"LC_ALL", category, "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return value;
    }
    return "C";
}

bool isPlainC(std::string_view name) {
    return name == "C" || name == "POSIX" || name.starts_with("C.");
}

// Whether the environment names a locale of its own for dates or numbers, and loads it once if so.
bool userLocaleLoaded() {
    static const bool loaded = [] {
        if (isPlainC(localeNamedFor("LC_TIME")) && isPlainC(localeNamedFor("LC_NUMERIC")))
            return false;
        return std::setlocale(LC_ALL, "") != nullptr;
    }();
    return loaded;
}

std::tm timeOf(const DateValue& value) {
    std::tm time{};
    time.tm_year = value.year - 1900;
    time.tm_mon = value.month - 1;
    time.tm_mday = value.day;
    time.tm_hour = value.hour;
    time.tm_min = value.minute;
    time.tm_sec = value.second;
    // The day of the week, which strftime names but does not work out.
    std::tm normal = time;
    normal.tm_isdst = -1;
    if (std::mktime(&normal) != std::time_t(-1))
        time.tm_wday = normal.tm_wday;
    return time;
}

std::u16string formatted(const char* format, const DateValue& value) {
    const std::tm time = timeOf(value);
    char text[256];
    const std::size_t length = std::strftime(text, sizeof text, format, &time);
    return text::fromUtf8(std::string_view(text, length));
}

// The locale's long date laid out as its short date orders day and month: "Sunday, December 13, 2026" where the
// month comes first, "Sonntag, 13. Dezember 2026" where the day ends with a dot, "Sunday, 13 December 2026" else.
std::string longDateFormat() {
    const std::string_view shortDate = nl_langinfo(D_FMT);
    const std::size_t day = shortDate.find_first_of("de");
    const std::size_t month = shortDate.find('m');
    if (month != std::string_view::npos && day != std::string_view::npos && month < day)
        return "%A, %B %-d, %Y";
    const bool dotted = day != std::string_view::npos && day + 1 < shortDate.size() && shortDate[day + 1] == '.';
    return dotted ? "%A, %-d. %B %Y" : "%A, %-d %B %Y";
}

// Hours and minutes on a 24-hour clock with what the locale's time puts between them (":", "."); the hours without
// a leading zero where the locale's own hours are on a 12-hour clock, as they are read there.
std::string hoursAndMinutesFormat() {
    std::string_view time = nl_langinfo(T_FMT);
    if (time == "%r")
        time = nl_langinfo(T_FMT_AMPM);
    if (time == "%T" || time == "%R")
        return "%H:%M";
    const std::size_t hour = time.find_first_of("HIkl");
    const std::size_t minute = time.find("%M");
    if (hour == std::string_view::npos || minute == std::string_view::npos || minute <= hour)
        return "%H:%M";
    const bool twelveHours = time[hour] == 'I' || time[hour] == 'l';
    return std::string(twelveHours ? "%-H" : "%H") + std::string(time.substr(hour + 1, minute - hour - 1)) + "%M";
}

// Whether the loaded locale has one of its own for the category; a category left at C stays English.
bool ownLocaleFor(int category) {
    return userLocaleLoaded() && !isPlainC(std::setlocale(category, nullptr));
}

} // namespace

LocalePlatform::LocalePlatform()
    : localizedDates_(ownLocaleFor(LC_TIME)), localizedNumbers_(ownLocaleFor(LC_NUMERIC)) {}

std::u16string LocalePlatform::longDate(const DateValue& value) const {
    if (value.month < 1 || value.month > 12)
        return {};
    return formatted(localizedDates_ ? longDateFormat().c_str() : "%A, %-d %B %Y", value);
}

std::u16string LocalePlatform::shortTime(const DateValue& value) const {
    return formatted(localizedDates_ ? hoursAndMinutesFormat().c_str() : "%H:%M", value);
}

std::string LocalePlatform::number(std::int64_t value) const {
    // The locale's separator and the size of its first group, which its other groups share in every locale in use.
    const lconv* numbers = localizedNumbers_ ? std::localeconv() : nullptr;
    const std::string separator = numbers ? numbers->thousands_sep : ",";
    const int group = numbers ? numbers->grouping[0] : 3;
    std::string grouped = std::to_string(value);
    if (separator.empty() || group <= 0 || group == CHAR_MAX)
        return grouped;
    const std::size_t digitsFrom = value < 0 ? 1 : 0;
    for (std::size_t at = grouped.size(); at > digitsFrom + std::size_t(group); at -= std::size_t(group))
        grouped.insert(at - std::size_t(group), separator);
    return grouped;
}

} // namespace hushlattice::cli
