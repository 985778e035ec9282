#pragma once
// The translatable messages the device link shows. The main window fills them from the
// language catalogue's message texts (section HMI) after each load; the defaults are the
// built-in English ones.

#include <string>

namespace tarvik {

struct DeviceLinkTexts {
    std::string noDeviceFound = "No Tarvik device found!";                      // HMI/NoDeviceFoundText
    std::string deviceConnected = "Tarvik Device found...";                     // HMI/DeviceConnectedText
    std::string deviceReady = "Tarvik Device ready.";                           // HMI/DeviceReadyText
    std::string deviceShouldBeCalibrated = "Device should be calibrated!";      // HMI/DeviceShouldBeCalibratedText
    std::string instrumentInvalidData = "Instrument answers with invalid data"; // HMI/InstrumentInvalidDataText
    std::string zeroCountLeftOut
        = "The instrument reported a count of 0. It is not a measurement and was left out."; // HMI/ZeroCountText
    std::string lastCalibration = "Last Calibration:";                                       // HMI/LastCalibrationText
    std::string simulatedInstrument = "[simulated instrument]"; // HMI/SimulatedInstrumentText
};

} // namespace tarvik
