#pragma once
// Whether what the initialisation read can have come from a real instrument. A bridge that
// floods one byte, a line stuck at one level or an instrument whose memory was never written
// can answer every register read with frames that pass the frame checks; such an identity is
// refused before the instrument is called ready or calibrated.

#include "core/DeviceInfo.h"
#include "core/LocalDate.h"

#include <cstdint>
#include <string>

namespace tarvik {

// The band of the calibration factors' ratio (multiplier / divisor) that a calibration can
// give. The factors correct the instrument's quartz time base, which is off by well under
// 0.1 %; a correction of more than 5 % either way is a broken instrument or not a calibration
// at all, and would move every stopping time by as much.
inline constexpr double MinimumCalibrationRatio = 0.95;
inline constexpr double MaximumCalibrationRatio = 1.05;

// Firmware main versions an instrument can have. Versions 4 and 5 set the calibration period,
// older ones exist and are never calibrated; the band leaves room for later single-digit
// versions. 0 is a memory that was never written.
inline constexpr uint8_t MinimumFirmwareMainVersion = 1;
inline constexpr uint8_t MaximumFirmwareMainVersion = 9;

// How far the calibration date may lie ahead of the local time: the calibration bench and the
// user's computer may keep different time zones and clocks.
inline constexpr int64_t CalibrationDateLeadSeconds = 86400;

// Empty when every value is plausible; otherwise what is wrong, in English, for messages and
// logs ("calibration date 85/85/21845 is not a date"). Checks, in this order:
//   - the serial number is 14 upper-case hexadecimal digits and not one byte repeated seven
//     times (an unwritten memory reads 00 or FF throughout, a flooding line its junk byte);
//   - the firmware main version is within the band above;
//   - the calibration date is a real date, at midnight no more than a day after `now`;
//   - both calibration factors are non-zero and their ratio is within the band above.
std::string implausibleIdentity(const DeviceInfo& info, const LocalDateTime& now);

} // namespace tarvik
