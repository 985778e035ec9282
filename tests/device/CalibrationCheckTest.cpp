/*
 * Checks how the age of a calibration is counted in whole days and how that age, together with the
 * firmware version, decides whether the calibration is current. The tests pass a fixed "now"
 * instead of reading a clock, so the day limits can be hit exactly. The last test follows the
 * result into the device record and the warning shown to the user.
 */
#include "device/CalibrationCheck.h"
#include "DeviceTestSupport.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

LocalDateTime daysBefore(const LocalDateTime& now, int64_t days)
{
    // Going through a day number lets the subtraction cross months and leap years; a negative
    // count gives a date in the future.
    return civilFromDays(daysFromCivil(now.year, now.month, now.day) - days);
}

struct CalibrationCase {
    const char* name;
    int64_t daysAgo;
    uint8_t firmware;
    bool calibrated;
};

TEST(CalibrationCheck, PeriodsByFirmware)
{
    // The time of day matters: a date stands for its midnight, so ten days ahead is 9 days and
    // 13.5 hours away and counts as 9. For the same reason 731 days ahead counts as 730 and
    // reaches the limit of firmware 5.
    const LocalDateTime now { 2026, 12, 15, 10, 30, 0 };
    const CalibrationCase cases[] = {
        { "firmware 5, 729 days", 729, 5, true },
        { "firmware 5, 730 days", 730, 5, false },
        { "firmware 4, 364 days", 364, 4, true },
        { "firmware 4, 365 days", 365, 4, false },
        { "firmware 3, today", 0, 3, false },
        { "firmware 6, today", 0, 6, false },
        { "ten days ahead counts as nine", -10, 4, true },
        { "firmware 5, 730 days ahead: 729 whole days", -730, 5, true },
        { "firmware 5, 731 days ahead", -731, 5, false },
    };
    for (const CalibrationCase& c : cases) {
        SCOPED_TRACE(c.name);
        const LocalDateTime date = daysBefore(now, c.daysAgo);
        EXPECT_EQ(isCalibrationCurrent(date.year, date.month, date.day, c.firmware, now), c.calibrated);
    }
    const LocalDateTime ahead = daysBefore(now, -10);
    EXPECT_EQ(wholeDaysSince(ahead.year, ahead.month, ahead.day, now), 9);
}

TEST(CalibrationCheck, AtMidnightAFutureDateCountsWholeDays)
{
    const LocalDateTime midnight { 2026, 12, 15, 0, 0, 0 };
    EXPECT_EQ(wholeDaysSince(2026, 12, 25, midnight), 10);
    EXPECT_EQ(wholeDaysSince(2026, 12, 5, midnight), 10);
    EXPECT_EQ(wholeDaysSince(2024, 12, 15, midnight), 730);
}

TEST(CalibrationCheck, InvalidDatesAreNotCalibrated)
{
    const LocalDateTime now { 2026, 12, 15, 10, 30, 0 };
    const int dates[][3]
        = { { 2026, 13, 1 }, { 2026, 0, 1 }, { 2026, 1, 0 }, { 2026, 2, 29 }, { 0, 1, 1 }, { 2026, 4, 31 } };
    for (const auto& date : dates) {
        SCOPED_TRACE(std::to_string(date[0]) + "-" + std::to_string(date[1]) + "-" + std::to_string(date[2]));
        EXPECT_FALSE(wholeDaysSince(date[0], date[1], date[2], now));
        EXPECT_FALSE(isCalibrationCurrent(date[0], date[1], date[2], 5, now));
    }
    // 730 days lead to 28 February 2026 and 290 more to 15 December.
    EXPECT_EQ(wholeDaysSince(2024, 2, 29, now), 1020); // a leap day is a date
}

TEST(CalibrationCheck, WarnsOnlyWhenNotCalibrated)
{
    const LocalDateTime now { 2026, 12, 15, 10, 30, 0 };
    DeviceLinkTexts texts;
    texts.deviceShouldBeCalibrated = "Kalibrieren!";
    test::RecordingView view;
    DeviceInfo info;

    // This date is 348 days old, inside the 730 of firmware 5. Running the good case first leaves
    // the flag true, so the second call has to clear it.
    checkCalibrationExpiry(2026, 1, 1, 5, 1, now, info, texts, view);
    EXPECT_TRUE(info.calibrated);
    EXPECT_TRUE(view.warnings.empty());

    checkCalibrationExpiry(2026, 13, 1, 5, 1, now, info, texts, view);
    EXPECT_FALSE(info.calibrated);
    EXPECT_EQ(view.warnings, std::vector<std::string> { "Kalibrieren!" });
}

} // namespace
} // namespace tarvik
