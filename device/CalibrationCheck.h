#pragma once
// Whether the instrument's calibration period has run out: two years for firmware 5, one
// year for firmware 4, never valid for other firmware.

#include "core/DeviceInfo.h"
#include "core/LocalDate.h"
#include "device/DeviceLinkTexts.h"
#include "device/DeviceLinkView.h"

#include <cstdint>
#include <optional>

namespace tarvik {

// Whole days between now and midnight of the given date, as an absolute value (a date in
// the future counts the same way); nothing when the date is not a valid date.
std::optional<int64_t> wholeDaysSince(int year, int month, int day, const LocalDateTime& now);

// True when the period has not run out: firmware 5 and under 730 days, or firmware 4 and
// under 365 days. An invalid date is not calibrated.
bool isCalibrationCurrent(int year, int month, int day, uint8_t mainVersion, const LocalDateTime& now);

// Sets info.calibrated and, when it is false, shows the warning
// texts.deviceShouldBeCalibrated in the modal confirmation box. SubVer is not used.
void checkCalibrationExpiry(uint16_t year, uint8_t month, uint8_t day, uint8_t MainVer, uint8_t SubVer,
    const LocalDateTime& now, DeviceInfo& info, const DeviceLinkTexts& texts, DeviceLinkView& view);

} // namespace tarvik
