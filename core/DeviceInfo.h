#pragma once
// What the initialisation read from the instrument. One program-wide record, owned by the
// main window; all fields zero, empty or false at start. Project files save and restore
// SS_Speed, SN, the calibration date and Calibrated.

#include <cstdint>
#include <string>

namespace tarvik {

struct DeviceInfo {
    uint16_t SS_Speed = 0; // standstill speed, mm/s
    std::string SN;        // 14 upper-case hexadecimal digits
    uint16_t LastCalib_Year = 0;
    uint8_t LastCalib_Month = 0;
    uint8_t LastCalib_day = 0;
    bool Calibrated = false;            // the calibration period has not run out
    uint32_t calibrationMultiplier = 0; // calibration multiplier of measured counts
    uint32_t calibrationDivisor = 0;    // calibration divisor of measured counts
    uint32_t startCount = 0;            // the instrument's start counter
    uint8_t Firmware_MainVersion = 0;
    uint8_t Firmware_SubVersion = 0;
    bool connected = false; // a device is open and initialised

    bool operator==(const DeviceInfo&) const = default;
};

} // namespace tarvik
