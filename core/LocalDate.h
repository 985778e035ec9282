#pragma once
// Calendar arithmetic on dates (proleptic Gregorian), without time zones: the calibration
// check counts days as a wall calendar does, and UTC times (core/UtcTime.h) are days and seconds.

#include <cstdint>

namespace tarvik {

struct LocalDateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Years 1 to 9999, months 1 to 12, days within the month.
bool isValidDate(int year, int month, int day);

// 28 to 31; `month` 1 to 12.
int daysInMonth(int year, int month);

// Days since 1970-01-01 of a valid date (negative before).
int64_t daysFromCivil(int year, int month, int day);

// The date of a day number from daysFromCivil; the time of day is midnight.
LocalDateTime civilFromDays(int64_t days);

} // namespace tarvik
