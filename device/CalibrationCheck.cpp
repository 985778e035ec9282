/*
 * Works out the age of a calibration in whole days, compares it with the limit for the firmware's
 * main version, and stores the result in the device info, with a warning when it isn't current.
 */
#include "device/CalibrationCheck.h"

namespace tarvik {

std::optional<int64_t> wholeDaysSince(int year, int month, int day, const LocalDateTime& now)
{
    if (!isValidDate(year, month, day) || !isValidDate(now.year, now.month, now.day))
        return std::nullopt;
    constexpr int64_t secondsPerDay = 86400;
    const int64_t secondsOfDay = int64_t { now.hour } * 3600 + int64_t { now.minute } * 60 + now.second;
    const int64_t difference
        = (daysFromCivil(now.year, now.month, now.day) - daysFromCivil(year, month, day)) * secondsPerDay
        + secondsOfDay;
    // The sign is dropped before dividing, so part days round toward zero: at 18:00, tomorrow's
    // date is 6 hours away and counts as 0 days.
    return (difference < 0 ? -difference : difference) / secondsPerDay;
}

bool isCalibrationCurrent(int year, int month, int day, uint8_t mainVersion, const LocalDateTime& now)
{
    const auto days = wholeDaysSince(year, month, day, now);
    if (!days)
        return false;
    // The limits are exclusive: day 729 still passes for version 5, day 730 doesn't.
    if (mainVersion == 5)
        return *days < 730;
    if (mainVersion == 4)
        return *days < 365;
    return false;
}

void checkCalibrationExpiry(uint16_t year, uint8_t month, uint8_t day, uint8_t MainVer, uint8_t /*SubVer*/,
    const LocalDateTime& now, DeviceInfo& info, const DeviceLinkTexts& texts, DeviceLinkView& view)
{
    info.calibrated = isCalibrationCurrent(year, month, day, MainVer, now);
    if (!info.calibrated)
        view.showWarning(texts.deviceShouldBeCalibrated);
}

} // namespace tarvik
