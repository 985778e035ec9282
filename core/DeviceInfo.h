#pragma once
// What the initialisation read from the instrument. One program-wide record, owned by the
// main window; all fields zero, empty or false at start. Project files save and restore
// standstillSpeed, serialNumber, the calibration date and calibrated.

#include <cstdint>
#include <string>

namespace tarvik {

struct DeviceInfo {
    uint16_t standstillSpeed = 0; // standstill speed, mm/s
    std::string serialNumber;     // 14 upper-case hexadecimal digits
    uint16_t lastCalibrationYear = 0;
    uint8_t lastCalibrationMonth = 0;
    uint8_t lastCalibrationDay = 0;
    bool calibrated = false;            // the calibration period has not run out
    uint32_t calibrationMultiplier = 0; // calibration multiplier of measured counts
    uint32_t calibrationDivisor = 0;    // calibration divisor of measured counts
    uint32_t startCount = 0;            // the instrument's start counter
    uint8_t firmwareMainVersion = 0;
    uint8_t firmwareSubVersion = 0;
    bool connected = false; // a device is open and initialised

    bool operator==(const DeviceInfo&) const = default;
};

} // namespace tarvik
