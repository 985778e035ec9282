#pragma once
// When a machine's safety device is to be tested again: the last test's date plus the re-test
// interval in months, and whether that day is past, near or far. Calendar dates only: a test on
// any hour of a day counts for that day.

#include "core/LocalDate.h"

#include <compare>
#include <optional>
#include <string>

namespace tarvik {

struct CalendarDate {
    int year = 1970;
    int month = 1;
    int day = 1;

    auto operator<=>(const CalendarDate&) const = default;
};

inline constexpr int kDefaultRetestIntervalMonths = 12;
inline constexpr int kDefaultDueSoonDays = 30;
// The settings' ranges: an interval of 0 makes every test due on its own day.
inline constexpr int kHighestRetestIntervalMonths = 1200;
inline constexpr int kHighestDueSoonDays = 3650;

struct RetestRule {
    int intervalMonths = kDefaultRetestIntervalMonths;
    int dueSoonDays = kDefaultDueSoonDays;
};

enum class DueState {
    Overdue, // the due date has passed
    DueSoon, // due today or within the due-soon days
    Fine,
};

struct RetestStatus {
    CalendarDate lastTest;
    CalendarDate nextDue;
    DueState state = DueState::Fine;
    // The last test is dated after today (a wrong clock where it was measured): the interval runs
    // from today instead, so that such a date cannot put the next test off.
    bool lastTestInFuture = false;
};

// The date `months` months after `date`; a day the target month lacks becomes its last day
// (31 January + 1 month = 28 or 29 February). Saturates at 9999-12-31. `months` >= 0.
CalendarDate addMonths(CalendarDate date, int months);

// The days from `from` to `to` (negative when `to` is earlier).
long long daysBetween(CalendarDate from, CalendarDate to);

RetestStatus retestStatus(CalendarDate lastTest, CalendarDate today, const RetestRule& rule);

// Of two states the one that needs attention first: a machine is as due as its most due position.
DueState mostDue(DueState a, DueState b);

// The calendar date, in the user's time zone, of a time in seconds since 1970 UTC.
CalendarDate localDateOf(long long secondsSince1970);

// Whether `date` is a valid date (years 1 to 9999).
bool isValid(CalendarDate date);

// 2027-03-01: ISO 8601, for files and the command line.
std::string isoDate(CalendarDate date);

} // namespace tarvik
