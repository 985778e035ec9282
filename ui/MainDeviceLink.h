#pragma once
// The device link as the main window runs it: the device thread with its worker (backend,
// transport, measurement cycle; see DeviceWorker.h), and the window's side of it, which takes
// the worker's effects in on the window thread (beacon, status line, start button and panels,
// device information, release-by-distance box, calibration warning, measured values).

#include "device/Clock.h"
#include "device/DeviceLinkTexts.h"
#include "device/RandomSource.h"
#include "device/SerialBackend.h"

#include <QObject>
#include <QStringList>

#include <chrono>
#include <memory>

class DeviceWorker;

class QThread;
struct StartRequest;

namespace tarvik {
class EffectSoundPlayer;
class Measurement;
} // namespace tarvik

// What the device link shows and reads on the main window. All on the window thread.
class DeviceLinkWindow {
public:
    // The measurement that takes the measured values and the instrument's information.
    virtual tarvik::Measurement& measurement() = 0;
    // Beacon state 0..3.
    virtual void showBeacon(int state) = 0;
    virtual void setStartEnabled(bool enabled) = 0;
    // The start panel and the release settings.
    virtual void setMeasurementControlsEnabled(bool enabled) = 0;
    // The instrument's lines in the about window.
    virtual void showDeviceLines(const QStringList& lines) = 0;
    virtual void clearReleaseByDistance() = 0;
    // The start inputs as the window shows them now.
    virtual StartRequest startRequest() const = 0;
    virtual void setStatusText(const QString& text) = 0;
    // The calibration warning, modal.
    virtual void showDeviceWarning(const QString& text) = 0;
    // The object that owns the sound output.
    virtual QObject* soundOwner() = 0;

protected:
    ~DeviceLinkWindow() = default;
};

class MainDeviceLink final : public QObject {
    Q_OBJECT
public:
    // `simulated` marks a backend that is the simulated instrument: the status line then says
    // so, so that simulated values are never taken for measurements. Clock and random source
    // must outlive the link and be safe to use from the device thread. The device thread starts
    // at once.
    MainDeviceLink(DeviceLinkWindow& window, std::unique_ptr<tarvik::SerialBackend> backend, bool simulated,
        tarvik::Clock& clock, tarvik::RandomSource& random);
    // Stops the device thread (see stop()).
    ~MainDeviceLink() override;

    bool simulated() const { return m_simulated; }

    // One poll step on the device thread; pollFinished follows its effects.
    void poll();
    // The start button, with the inputs as the window shows them now.
    void start();
    // The messages the cycle shows; set from the language catalogue after each load.
    void setTexts(const tarvik::DeviceLinkTexts& texts);
    // Plays a WAV file asynchronously, without a fallback sound; failures are ignored.
    void playSound(const std::string& file);

    // Waits until the device thread has done everything asked of it so far and the window has
    // taken in what it reported. False when that took longer than `limit` (for tests, which
    // must not sleep).
    bool waitUntilIdle(std::chrono::milliseconds limit = std::chrono::seconds(10));

    // Ends the device thread: exchanges fail at once from now on, and the thread is waited for
    // a bounded time. Closing the window never hangs on the instrument: a thread that does not
    // end in time is left to the end of the process. Later requests are ignored.
    void stop();

signals:
    // A poll step on the device thread has ended and its effects are shown.
    void pollFinished();

private:
    void showStatusText(const QString& text);
    void showWarning(const QString& text);

    DeviceLinkWindow& m_window;
    bool m_simulated;
    std::unique_ptr<QThread> m_thread;
    std::unique_ptr<DeviceWorker> m_worker;
    tarvik::EffectSoundPlayer* m_sound = nullptr; // made at the first sound; owned by the main window
};
