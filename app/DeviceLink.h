#pragma once
// The device link as the program runs it: the device thread with its worker (backend,
// transport, measurement cycle; see DeviceWorker.h) and the poll timer that asks it for one
// poll step a second. The worker's effects reach the window thread as the signals below; the
// measured values and what the instrument reported go into the measurement.

#include "app/DeviceWorker.h"
#include "device/Clock.h"
#include "device/DeviceLinkTexts.h"
#include "device/RandomSource.h"
#include "device/SerialBackend.h"

#include <QObject>
#include <QStringList>

#include <chrono>
#include <memory>

class QThread;
class QTimer;

namespace tarvik {

class Measurement;

class DeviceLink final : public QObject {
    Q_OBJECT
public:
    // `simulated` marks a backend that is the simulated instrument: the status line then says
    // so, so that simulated values are never taken for measurements. Clock and random source
    // must outlive the link and be safe to use from the device thread. The device thread starts
    // at once; `poll timer` is the 1000 ms timer (objectName Timer1) whose tick asks for a poll.
    DeviceLink(tarvik::Measurement& measurement, QTimer& pollTimer, std::unique_ptr<tarvik::SerialBackend> backend,
        bool simulated, tarvik::Clock& clock, tarvik::RandomSource& random);
    // Stops the device thread (see stop()).
    ~DeviceLink() override;

    bool simulated() const { return m_simulated; }

    // One poll step on the device thread; pollFinished follows its effects. The timer stays
    // stopped until then, so polls never overlap.
    void poll();
    // The start button, with the inputs as the window shows them now.
    void start(const StartRequest& request);
    // The messages the cycle shows; set from the language catalogue after each load.
    void setTexts(const tarvik::DeviceLinkTexts& texts);
    // The user reads the calibration warning: no poll until warningClosed().
    void warningOpened();
    void warningClosed();

    // Waits until the device thread has done everything asked of it so far and the window has
    // taken in what it reported. False when that took longer than `limit` (for tests, which
    // must not sleep).
    bool waitUntilIdle(std::chrono::milliseconds limit = std::chrono::seconds(10));

    // Ends the device thread and the polling: exchanges fail at once from now on, and the
    // thread is waited for a bounded time. Closing never hangs on the instrument: a thread that
    // does not end in time is left to the end of the process. Later requests are ignored.
    void stop();

signals:
    // Beacon state 0..4 (device/Beacon.h).
    void beaconShown(int state);
    void statusTextShown(const QString& text);
    void startEnabled(bool enabled);
    // The start panel and the release settings.
    void measurementControlsEnabled(bool enabled);
    // The instrument's lines for the about window.
    void deviceLinesShown(const QStringList& lines);
    void releaseByDistanceCleared();
    // The calibration warning, for a modal box; the link polls again when it is closed.
    void warningRequested(const QString& text);
    // A poll step on the device thread has ended and its effects are shown.
    void pollFinished();

private:
    void resumePolling();

    tarvik::Measurement& m_measurement;
    QTimer& m_pollTimer;
    bool m_simulated;
    // Beside what the simulated instrument shows, in the program's language.
    QString m_simulatedMark = QStringLiteral("  [simulated instrument]");
    std::unique_ptr<QThread> m_thread;
    std::unique_ptr<DeviceWorker> m_worker;
    bool m_pollRunning = false;
    bool m_warningOpen = false;
    bool m_stopped = false;
};

} // namespace tarvik
