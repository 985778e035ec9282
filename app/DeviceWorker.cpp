/*
 * Hands work to the measurement cycle on the worker's own thread and turns what the cycle reports
 * into signals. The request methods queue a lambda to this object, so polls, starts and text
 * changes run there one after another. During a step the cycle calls back through the
 * DeviceLinkView overrides, which emit at once and so keep the order of its effects.
 */
#include "app/DeviceWorker.h"

#include <QMetaObject>

namespace tarvik {

// The cycle is handed the transport, info, texts and locale, so m_cycle must stay declared after
// them.
DeviceWorker::DeviceWorker(std::unique_ptr<SerialBackend> backend, Clock& clock, RandomSource& random)
    : m_backend(std::move(backend))
    , m_transport(*m_backend)
    , m_cycle(m_transport, m_info, *this, m_texts, clock, random, m_locale)
{
    qRegisterMetaType<DeviceInfo>();
}

DeviceWorker::~DeviceWorker() = default;

void DeviceWorker::requestPoll()
{
    QMetaObject::invokeMethod(
        this, [this] { poll(); }, Qt::QueuedConnection);
}

void DeviceWorker::requestStart(const StartRequest& request)
{
    // The lambda holds its own copy, as the caller's request may be gone when it runs.
    QMetaObject::invokeMethod(
        this, [this, request] { start(request); }, Qt::QueuedConnection);
}

void DeviceWorker::requestTexts(const DeviceLinkTexts& texts)
{
    QMetaObject::invokeMethod(
        this, [this, texts] { m_texts = texts; }, Qt::QueuedConnection);
}

void DeviceWorker::poll()
{
    m_cycle.pollStep();
    publishDeviceInfo();
    emit pollFinished();
}

void DeviceWorker::start(const StartRequest& request)
{
    m_locale = request.numberLocale;
    m_cycle.startMeasurement(request);
    publishDeviceInfo();
}

void DeviceWorker::publishDeviceInfo()
{
    // An empty optional equals no value, so the first call publishes even default information;
    // later calls publish only a change.
    if (m_publishedInfo == m_info)
        return;
    m_publishedInfo = m_info;
    emit deviceInfoChanged(m_info);
}

void DeviceWorker::showBeacon(int state)
{
    emit beaconShown(state);
}

void DeviceWorker::showStatusText(const std::string& text)
{
    emit statusTextShown(QString::fromStdString(text));
}

void DeviceWorker::setStartButtonEnabled(bool enabled)
{
    emit startButtonEnabled(enabled);
}

void DeviceWorker::setMeasurementControlsEnabled(bool enabled)
{
    emit measurementControlsEnabled(enabled);
}

void DeviceWorker::showDeviceInformation(const std::vector<std::string>& lines)
{
    QStringList text;
    for (const std::string& line : lines)
        text << QString::fromStdString(line);
    emit deviceInformationShown(text);
}

void DeviceWorker::showWarning(const std::string& text)
{
    emit warningRequested(QString::fromStdString(text));
}

void DeviceWorker::releaseByDistanceCleared()
{
    emit releaseByDistanceUnticked();
}

void DeviceWorker::valueMeasured(double stoptime)
{
    emit stopTimeMeasured(stoptime);
}

} // namespace tarvik
