/*
 * Checks that a year, month and day name a real Gregorian date, with years 1 to 9999.
 */
#include "hushlattice/DateValue.h"

namespace hushlattice::engine {

bool isValidDate(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1)
        return false;
    static constexpr int kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leapYear = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // February gains a day in leap years, so February 1900 has 28 days and February 2000 has 29.
    const int days = kDaysInMonth[month - 1] + (month == 2 && leapYear ? 1 : 0);
    return day <= days;
}

} // namespace hushlattice::engine
