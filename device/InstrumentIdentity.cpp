/*
 * Judges a device record by a chain of checks, each returning a text that is empty when nothing is
 * wrong. implausibleIdentity runs them in a fixed order and returns the first fault, so a record
 * with several faults reports just one. Nothing is stored between calls, and the current time is
 * passed in by the caller.
 */
#include "device/InstrumentIdentity.h"

#include "device/DeviceFrames.h"

#include <algorithm>

namespace tarvik {

namespace {

bool isUpperHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

std::string serialNumberFault(const std::string& sn)
{
    // The length is settled here, so the loop below can rely on complete pairs of digits.
    if (sn.size() != 2 * SerialNumberBytes || !std::all_of(sn.begin(), sn.end(), isUpperHexDigit))
        return "serial number \"" + sn + "\" is not 14 hexadecimal digits";
    bool oneByteRepeated = true;
    // Compares each later pair with the first: "FFFFFFFFFFFFFF" stays true to the end, while a
    // single differing pair makes it false for good.
    for (size_t i = 2; i < sn.size(); i += 2)
        oneByteRepeated = oneByteRepeated && sn.compare(i, 2, sn, 0, 2) == 0;
    if (oneByteRepeated)
        return "serial number " + sn + " is one byte repeated";
    return {};
}

std::string calibrationDateFault(const DeviceInfo& info, const LocalDateTime& now)
{
    const std::string date = std::to_string(info.lastCalibrationDay) + "/" + std::to_string(info.lastCalibrationMonth)
        + "/" + std::to_string(info.lastCalibrationYear);
    if (!isValidDate(info.lastCalibrationYear, info.lastCalibrationMonth, info.lastCalibrationDay))
        return "calibration date " + date + " is not a date";
    if (!isValidDate(now.year, now.month, now.day))
        return {}; // without a date of its own the computer cannot tell the future
    const int64_t secondsOfDay = int64_t { now.hour } * 3600 + int64_t { now.minute } * 60 + now.second;
    // Seconds from now to midnight at the start of the calibration day. At 10:00, a date of
    // tomorrow gives 86400 - 36000 = 50400 and passes; the day after gives 136800 and is refused.
    const int64_t ahead = (daysFromCivil(info.lastCalibrationYear, info.lastCalibrationMonth, info.lastCalibrationDay)
                              - daysFromCivil(now.year, now.month, now.day))
            * 86400
        - secondsOfDay;
    if (ahead > CalibrationDateLeadSeconds)
        return "calibration date " + date + " lies in the future";
    return {};
}

std::string calibrationFactorFault(const DeviceInfo& info)
{
    const std::string factors
        = std::to_string(info.calibrationMultiplier) + "/" + std::to_string(info.calibrationDivisor);
    // Has to come before the ratio, which would otherwise divide by 0.
    if (info.calibrationMultiplier == 0 || info.calibrationDivisor == 0)
        return "calibration factor of 0 (" + factors + ")";
    // Factors 1000000/1040000 give about 0.96 and pass; 940000/1000000 gives 0.94 and is refused.
    const double ratio = double(info.calibrationMultiplier) / double(info.calibrationDivisor);
    if (ratio < MinimumCalibrationRatio || ratio > MaximumCalibrationRatio)
        return "calibration factors " + factors + " are outside the band a calibration gives";
    return {};
}

} // namespace

std::string implausibleIdentity(const DeviceInfo& info, const LocalDateTime& now)
{
    if (auto fault = serialNumberFault(info.serialNumber); !fault.empty())
        return fault;
    // Only the main version is judged; the sub version just completes the message.
    if (info.firmwareMainVersion < MinimumFirmwareMainVersion || info.firmwareMainVersion > MaximumFirmwareMainVersion)
        return "firmware version " + std::to_string(info.firmwareMainVersion) + "."
            + std::to_string(info.firmwareSubVersion) + " does not exist";
    if (auto fault = calibrationDateFault(info, now); !fault.empty())
        return fault;
    return calibrationFactorFault(info);
}

} // namespace tarvik
