#pragma once
// The device link's own thread: the serial backend, the transport, the measurement cycle and
// what the initialisation read all live here, so a slow, silent or flooding instrument never
// holds up the window. The window asks for work with the queued requests below and learns what
// happened from the signals, which reach it as queued calls on its own thread. Nothing here
// touches a widget or the window's series.

#include "core/DeviceInfo.h"
#include "core/NumberFormat.h"
#include "core/StopTimeSeries.h"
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

// What the start button takes from the window when it is clicked.
struct StartRequest {
    std::string releaseDistanceText; // Edit_Distance
    bool releaseByDistance = false;  // CheckBox_Distance
    bool releaseBySpeed = false;     // CheckBox_Speed
    bool directionChangeDetection = false;
    tarvik::NumberLocale numberLocale;
};

Q_DECLARE_METATYPE(tarvik::DeviceInfo)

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
    void releaseByDistanceCleared();
    // A stopping time in ms for the window's series.
    void valueMeasured(double stoptime);
    // What the initialisation read, after each change.
    void deviceInfoChanged(const tarvik::DeviceInfo& info);
    // A poll step has ended; every effect of it was signalled before.
    void pollFinished();

private:
    void poll();
    void start(const StartRequest& request);
    void publishDeviceInfo();

    // DeviceLinkView: effects become signals; inputs come from the start request.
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

    std::unique_ptr<tarvik::SerialBackend> m_backend;
    tarvik::DeviceTransport m_transport;
    tarvik::DeviceInfo m_info;
    std::optional<tarvik::DeviceInfo> m_publishedInfo;
    // The cycle appends here; refreshValues() hands the values over to the window at once.
    tarvik::StopTimeSeries m_outbox;
    tarvik::DeviceLinkTexts m_texts;
    StartRequest m_request;
    tarvik::MeasurementCycle m_cycle;
};
