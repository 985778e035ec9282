#include "core/RetestSchedule.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(RetestScheduleTest, AddsCalendarMonthsKeepingTheDayOrTheMonthsLastDay)
{
    const struct {
        CalendarDate from;
        int months;
        CalendarDate due;
    } cases[] = {
        { { 2026, 3, 15 }, 12, { 2027, 3, 15 } },
        { { 2026, 1, 31 }, 1, { 2026, 2, 28 } },    // month end: the shorter month's last day
        { { 2028, 1, 31 }, 1, { 2028, 2, 29 } },    // into a leap February
        { { 2028, 2, 29 }, 12, { 2029, 2, 28 } },   // 29 February, next year has none
        { { 2028, 2, 29 }, 48, { 2032, 2, 29 } },   // four years on it has one again
        { { 2026, 8, 31 }, 6, { 2027, 2, 28 } },    // across the year end
        { { 2026, 12, 15 }, 1, { 2027, 1, 15 } },   // December + 1
        { { 2026, 5, 20 }, 0, { 2026, 5, 20 } },    // interval 0: due on the test's day
        { { 2026, 5, 20 }, 150, { 2038, 11, 20 } }, // longer than ten years
        { { 2100, 1, 31 }, 1, { 2100, 2, 28 } },    // 2100 is no leap year
        { { 9999, 6, 1 }, 12, { 9999, 12, 31 } },   // saturates at the last date there is
        { { 9990, 6, 1 }, 1200, { 9999, 12, 31 } },
    };
    for (const auto& c : cases) {
        const CalendarDate due = addMonths(c.from, c.months);
        EXPECT_EQ(due, c.due) << isoDate(c.from) << " + " << c.months << " = " << isoDate(due);
        EXPECT_TRUE(isValid(due)) << isoDate(due);
    }
}

TEST(RetestScheduleTest, StateCountsDaysToTheDueDate)
{
    const RetestRule rule { 12, 30 };
    const CalendarDate lastTest { 2025, 12, 16 }; // due 2026-12-16
    const struct {
        CalendarDate today;
        DueState state;
    } cases[] = {
        { { 2026, 11, 15 }, DueState::Fine },    // 31 days left
        { { 2026, 11, 16 }, DueState::DueSoon }, // 30 days left
        { { 2026, 12, 16 }, DueState::DueSoon }, // due today is not yet overdue
        { { 2026, 12, 17 }, DueState::Overdue },
        { { 2030, 1, 1 }, DueState::Overdue },
    };
    for (const auto& c : cases) {
        const RetestStatus status = retestStatus(lastTest, c.today, rule);
        EXPECT_EQ(status.nextDue, (CalendarDate { 2026, 12, 16 }));
        EXPECT_EQ(status.state, c.state) << isoDate(c.today);
        EXPECT_FALSE(status.lastTestInFuture);
    }
}

TEST(RetestScheduleTest, EdgeIntervals)
{
    const CalendarDate today { 2026, 12, 16 };
    // Interval 0: due on the test's own day, overdue from the next.
    EXPECT_EQ(retestStatus(today, today, { 0, 30 }).state, DueState::DueSoon);
    EXPECT_EQ(retestStatus({ 2026, 12, 15 }, today, { 0, 30 }).state, DueState::Overdue);
    // No due-soon days: only the due day itself is "due soon".
    EXPECT_EQ(retestStatus({ 2025, 12, 17 }, today, { 12, 0 }).state, DueState::Fine);
    EXPECT_EQ(retestStatus({ 2025, 12, 16 }, today, { 12, 0 }).state, DueState::DueSoon);
    // An interval longer than ten years.
    const RetestStatus longOne = retestStatus({ 2016, 3, 1 }, today, { 132, 30 });
    EXPECT_EQ(longOne.nextDue, (CalendarDate { 2027, 3, 1 }));
    EXPECT_EQ(longOne.state, DueState::Fine);
}

TEST(RetestScheduleTest, ATestDatedInTheFutureCannotPutTheNextTestOff)
{
    const CalendarDate today { 2026, 12, 16 };
    const RetestStatus status = retestStatus({ 2031, 1, 1 }, today, { 12, 30 });
    EXPECT_TRUE(status.lastTestInFuture);
    EXPECT_EQ(status.lastTest, (CalendarDate { 2031, 1, 1 }));
    EXPECT_EQ(status.nextDue, (CalendarDate { 2027, 12, 16 })); // counted from today
    EXPECT_EQ(status.state, DueState::Fine);
}

TEST(RetestScheduleTest, AMachineIsAsDueAsItsMostDuePosition)
{
    EXPECT_EQ(mostDue(DueState::Fine, DueState::Overdue), DueState::Overdue);
    EXPECT_EQ(mostDue(DueState::DueSoon, DueState::Fine), DueState::DueSoon);
    EXPECT_EQ(mostDue(DueState::Overdue, DueState::DueSoon), DueState::Overdue);
}

} // namespace
} // namespace tarvik
