#pragma once
// The translatable messages the device link shows. The main window fills them from the
// language catalogue's message texts (section HMI) after each load; the defaults are the
// built-in English ones.

#include <string>

namespace tarvik {

struct DeviceLinkTexts {
    std::string NoDeviceFound = "No Tarvik device found!";                      // HMI/NoDeviceFoundText
    std::string DeviceConnected = "Tarvik Device found...";                     // HMI/DeviceConnectedText
    std::string DeviceReady = "Tarvik Device ready.";                           // HMI/DeviceReadyText
    std::string DeviceShouldBeCalibrated = "Device should be calibrated!";      // HMI/DeviceShouldBeCalibratedText
    std::string InstrumentInvalidData = "Instrument answers with invalid data"; // HMI/InstrumentInvalidDataText
    std::string ZeroCountLeftOut
        = "The instrument reported a count of 0. It is not a measurement and was left out."; // HMI/ZeroCountText
};

} // namespace tarvik
