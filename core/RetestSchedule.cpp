/*
 * Works out when the next test is due by adding whole months to a calendar date, then grades the
 * days left as overdue, due soon or fine. Months are added on the calendar, while distances
 * between dates go through day numbers, so month lengths and leap years need no care in the
 * grading. Times in seconds become local dates first, and nothing here keeps state.
 */
#include "core/RetestSchedule.h"

#include "core/NumberFormat.h"

#include <QDateTime>

#include <algorithm>

namespace tarvik {

namespace {

constexpr CalendarDate kLastDate { 9999, 12, 31 };

long long dayNumber(CalendarDate date)
{
    return daysFromCivil(date.year, date.month, date.day);
}

int urgency(DueState state)
{
    // The enum lists its most pressing state first, so its own numbers would rank the wrong way
    // round; this gives the higher number to the more urgent state.
    switch (state) {
    case DueState::Overdue:
        return 2;
    case DueState::DueSoon:
        return 1;
    case DueState::Fine:
        break;
    }
    return 0;
}

} // namespace

bool isValid(CalendarDate date)
{
    return isValidDate(date.year, date.month, date.day);
}

CalendarDate addMonths(CalendarDate date, int months)
{
    // Months counted from year 0 with January as 0, so carrying into the year is plain division.
    // 2024-01-31 plus 1 gives 24289, which is year 2024, remainder 1, so February, and the day
    // drops to 29. The sum is 64-bit so that a huge interval cannot overflow, and a negative one
    // counts as 0.
    const long long monthIndex = static_cast<long long>(date.year) * 12 + (date.month - 1) + std::max(months, 0);
    if (monthIndex / 12 > kLastDate.year)
        return kLastDate;
    const int year = static_cast<int>(monthIndex / 12);
    const int month = static_cast<int>(monthIndex % 12) + 1;
    return { year, month, std::min(date.day, daysInMonth(year, month)) };
}

long long daysBetween(CalendarDate from, CalendarDate to)
{
    return dayNumber(to) - dayNumber(from);
}

RetestStatus retestStatus(CalendarDate lastTest, CalendarDate today, const RetestRule& rule)
{
    RetestStatus status;
    status.lastTest = lastTest;
    status.lastTestInFuture = lastTest > today;
    status.nextDue = addMonths(status.lastTestInFuture ? today : lastTest, rule.intervalMonths);
    // Zero on the due day itself, which therefore counts as due soon even when the rule's due-soon
    // days are 0.
    const long long daysLeft = daysBetween(today, status.nextDue);
    if (daysLeft < 0)
        status.state = DueState::Overdue;
    else if (daysLeft <= std::max(rule.dueSoonDays, 0))
        status.state = DueState::DueSoon;
    else
        status.state = DueState::Fine;
    return status;
}

DueState mostDue(DueState a, DueState b)
{
    return urgency(a) >= urgency(b) ? a : b;
}

CalendarDate localDateOf(long long secondsSince1970)
{
    const QDate date = QDateTime::fromSecsSinceEpoch(secondsSince1970).date();
    return { date.year(), date.month(), date.day() };
}

std::string isoDate(CalendarDate date)
{
    return formatInteger(date.year, 0, 4) + "-" + formatInteger(date.month, 0, 2) + "-" + formatInteger(date.day, 0, 2);
}

} // namespace tarvik
