#pragma once
// Everything the device link does to, and reads from, the main window, in one interface.
// Tests and tarvik-cli implement it without a window. The device link calls these only from
// inside its own entry points (the poll step, the start and demo handlers,
// acceptStopTime), on the thread that calls those.
//
// Wiring in the main window: the cycle runs on a device thread of its own (ui/DeviceWorker.h),
// whose implementation of this view sends every effect to the window thread as a queued call
// and takes the inputs from the start request.
//   - The poll timer (objectName Timer1): a QTimer of 1000 ms, started last in the window's
//     show step. Its slot pollDevice() stops the timer and asks the device thread for one
//     MeasurementCycle::pollStep(); the timer starts again when the step has ended, so polls
//     never overlap, and not while a calibration warning waits for the user.
//   - SB_Start clicked -> MeasurementCycle::startMeasurement() on the device thread, with the
//     window's inputs of that moment. Measured values come back as numbers, which the window
//     appends to its series; the demo button and the import of values append there directly.
//   - At start-up the window disables SB_Start itself; the first poll step does the rest.

#include <string>
#include <vector>

namespace tarvik {

class DeviceLinkView {
public:
    virtual ~DeviceLinkView() = default;

    // --- Effects -------------------------------------------------------------------------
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
    // The modal confirmation box askConfirmation (OK / Cancel); the answer is not used. Returns
    // when the user has closed it.
    virtual void showWarning(const std::string& text) = 0;
    // Rebuild the values list LW_data from the series, then recompute the indicators.
    virtual void refreshValues() = 0;
    // Play a WAV file asynchronously, without a fallback sound; failures are ignored.
    virtual void playSound(const std::string& file) = 0;

    // --- Inputs read when a measurement is started or a value enters -----------------------
    virtual std::string releaseDistanceText() const = 0; // Edit_Distance
    virtual bool releaseByDistance() const = 0;          // CheckBox_Distance
    virtual bool releaseBySpeed() const = 0;             // CheckBox_Speed
    virtual void clearReleaseByDistance() = 0;           // uncheck CheckBox_Distance
    virtual bool directionChangeDetection() const = 0;   // ProgramSettings.DirectionChangeDetection
    virtual bool soundEnabled() const = 0;               // ProgramSettings.SoundEnable
    virtual std::string soundFile() const = 0;           // ProgramSettings.SoundFile
};

} // namespace tarvik
