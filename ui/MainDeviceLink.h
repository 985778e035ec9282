#pragma once
// The device link as the main window runs it: the serial backend (instrument or simulator),
// the transport and the measurement cycle, and the main window's side of the cycle's view
// (beacon, status line, start button and panels, values list, sound, device information,
// calibration warning).

#include "device/Clock.h"
#include "device/DeviceLinkTexts.h"
#include "device/DeviceLinkView.h"
#include "device/DeviceTransport.h"
#include "device/MeasurementCycle.h"
#include "device/RandomSource.h"
#include "device/SerialBackend.h"

#include <memory>
#include <string>

class QSoundEffect;
class TMainForm;

class MainDeviceLink final : public tarvik::DeviceLinkView {
public:
    // `simulated` marks a backend that is the simulated instrument: the status line then says
    // so, so that simulated values are never taken for measurements. Clock and random source
    // must outlive the link.
    MainDeviceLink(TMainForm& form, std::unique_ptr<tarvik::SerialBackend> backend, bool simulated,
        tarvik::Clock& clock, tarvik::RandomSource& random);
    ~MainDeviceLink() override;

    tarvik::MeasurementCycle& cycle() { return m_cycle; }
    // The messages the cycle shows; filled from the language catalogue after each load.
    tarvik::DeviceLinkTexts& texts() { return m_texts; }
    bool simulated() const { return m_simulated; }
    tarvik::SerialBackend& backend() { return *m_backend; }

    // DeviceLinkView
    void showBeacon(int state) override;
    void showStatusText(const std::string& text) override;
    void setStartButtonEnabled(bool enabled) override;
    void setMeasurementControlsEnabled(bool enabled) override;
    void showDeviceInformation(const std::vector<std::string>& lines) override;
    void showWarning(const std::string& text) override;
    void refreshValues() override;
    void playSound(const std::string& file) override;
    std::string releaseDistanceText() const override;
    bool releaseByDistance() const override;
    bool releaseBySpeed() const override;
    void clearReleaseByDistance() override;
    bool directionChangeDetection() const override;
    bool soundEnabled() const override;
    std::string soundFile() const override;

private:
    TMainForm& m_form;
    std::unique_ptr<tarvik::SerialBackend> m_backend;
    bool m_simulated;
    tarvik::DeviceTransport m_transport;
    tarvik::DeviceLinkTexts m_texts;
    tarvik::MeasurementCycle m_cycle;
    QSoundEffect* m_sound = nullptr; // made at the first sound; owned by the main window
};
