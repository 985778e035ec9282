#pragma once
// What the measurement cycle shows: each effect of the device link is one call, and a measured
// stopping time is handed over as a number. The cycle reads nothing from its view; the start
// button's inputs come with the start (MeasurementStart).
//
// Implemented by the application's device thread (app/DeviceWorker.h, which sends every effect
// to the window thread as a Qt signal), by tarvik-cli (tools/cli/CommandDevice.cpp) and by the
// tests. The cycle calls these only from inside its own entry points (the poll step, the start
// and demo handlers, acceptStopTime), on the thread that calls those.

#include <string>
#include <vector>

namespace tarvik {

// What the start button sends with the start command, as the window shows it when clicked.
struct MeasurementStart {
    std::string releaseDistanceText; // Edit_Distance
    bool releaseByDistance = false;  // CheckBox_Distance
    bool releaseBySpeed = false;     // CheckBox_Speed
    bool directionChangeDetection = false;
};

class DeviceLinkView {
public:
    virtual ~DeviceLinkView() = default;

    // Beacon Image_Semafor: 0 all lamps dark (no device), 1 green (ready / value arrived),
    // 2 green and amber (measurement started), 3 all three (never used by the device link),
    // 4 red alone (the instrument answers with invalid data).
    virtual void showBeacon(int state) = 0;
    // Status bar StatusBar1 (simple text).
    virtual void showStatusText(const std::string& text) = 0;
    // The start button SB_Start alone.
    virtual void setStartButtonEnabled(bool enabled) = 0;
    // The start panel Panel2 and the group GroupBox1 "Automatic Actuator Release" together:
    // disabled while a measurement runs.
    virtual void setMeasurementControlsEnabled(bool enabled) = 0;
    // The device information box of the about window: replace its lines by these.
    virtual void showDeviceInformation(const std::vector<std::string>& lines) = 0;
    // The calibration warning, for a modal confirmation box; the cycle does not wait for it.
    virtual void showWarning(const std::string& text) = 0;
    // The release distance was no whole number: CheckBox_Distance is unticked.
    virtual void releaseByDistanceCleared() = 0;
    // A stopping time in ms, measured or made by the demo button, for the series.
    virtual void valueMeasured(double stoptime) = 0;
};

} // namespace tarvik
