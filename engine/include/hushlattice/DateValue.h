#pragma once

namespace hushlattice::engine {

// A point in local time as the message information block records it: a calendar date, or none (the zero date),
// plus a time of day. The default value, no date at midnight, is the date value 0.
struct DateValue {
    int year = 0; // 0: no date; then month and day are 0 too
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool operator==(const DateValue&) const = default;
};

// True for exactly the real dates of the proleptic Gregorian calendar, years 1 to 9999.
bool isValidDate(int year, int month, int day);

} // namespace hushlattice::engine
