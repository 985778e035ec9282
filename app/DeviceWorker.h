#pragma once
// The device link's own thread: the serial backend, the transport, the measurement cycle and
// what the initialisation read all live here, so a slow, silent or flooding instrument never
// holds up the window. The window asks for work with the queued requests below and learns what
// happened from the signals, which reach it as queued calls on its own thread. Nothing here
// touches a widget or the measurement.

#include "core/DeviceInfo.h"
#include "core/NumberFormat.h"
#include "device/Clock.h"
#include "device/DeviceLinkTexts.h"
#include "device/DeviceLinkView.h"
#include "device/DeviceTransport.h"
#include "device/MeasurementCycle.h"
#include "device/RandomSource.h"
#include "device/SerialBackend.h"

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <string>

Q_DECLARE_METATYPE(tarvik::DeviceInfo)

namespace tarvik {

// What the start button takes from the window when it is clicked, with the number format the
// release distance is read in.
struct StartRequest : tarvik::MeasurementStart {
    tarvik::NumberLocale numberLocale;
};

class DeviceWorker final : public QObject, private tarvik::DeviceLinkView {
    Q_OBJECT
public:
    // Clock and random source must outlive the worker and be safe to use from its thread.
    DeviceWorker(std::unique_ptr<tarvik::SerialBackend> backend, tarvik::Clock& clock, tarvik::RandomSource& random);
    ~DeviceWorker() override;

    // Requests, each run on the worker's thread in the order they were made; safe from any thread.
    // One poll step (Timer1's tick); pollFinished follows its effects.
    void requestPoll();
    // The start button with the window's inputs.
    void requestStart(const StartRequest& request);
    // The messages to show from now on.
    void requestTexts(const tarvik::DeviceLinkTexts& texts);

    // Safe from any thread: every exchange from now on fails at once, so the thread can end
    // within one read time-out whatever the instrument does (the program is closing).
    void abandon() { m_transport.abandon(); }

signals:
    void beaconShown(int state);
    void statusTextShown(const QString& text);
    void startButtonEnabled(bool enabled);
    void measurementControlsEnabled(bool enabled);
    void deviceInformationShown(const QStringList& lines);
    // A modal box for the user; the worker does not wait for it.
    void warningRequested(const QString& text);
    void releaseByDistanceUnticked();
    // A stopping time in ms for the measurement.
    void stopTimeMeasured(double stoptime);
    // What the initialisation read, after each change.
    void deviceInfoChanged(const tarvik::DeviceInfo& info);
    // A poll step has ended; every effect of it was signalled before.
    void pollFinished();

private:
    void poll();
    void start(const StartRequest& request);
    void publishDeviceInfo();

    // DeviceLinkView: each effect becomes a signal.
    void showBeacon(int state) override;
    void showStatusText(const std::string& text) override;
    void setStartButtonEnabled(bool enabled) override;
    void setMeasurementControlsEnabled(bool enabled) override;
    void showDeviceInformation(const std::vector<std::string>& lines) override;
    void showWarning(const std::string& text) override;
    void releaseByDistanceCleared() override;
    void valueMeasured(double stoptime) override;

    std::unique_ptr<tarvik::SerialBackend> m_backend;
    tarvik::DeviceTransport m_transport;
    tarvik::DeviceInfo m_info;
    std::optional<tarvik::DeviceInfo> m_publishedInfo;
    tarvik::DeviceLinkTexts m_texts;
    tarvik::NumberLocale m_locale; // of the last start request
    tarvik::MeasurementCycle m_cycle;
};

} // namespace tarvik
