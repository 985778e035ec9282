#include "app/DeviceLink.h"

#include "core/Measurement.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QTimer>

namespace tarvik {

namespace {

// Long enough for the exchange running at the close to end (one read time-out).
constexpr auto DeviceThreadShutdownLimit = std::chrono::milliseconds(3000);

} // namespace

DeviceLink::DeviceLink(Measurement& measurement, QTimer& pollTimer, std::unique_ptr<SerialBackend> backend,
    bool simulated, Clock& clock, RandomSource& random)
    : m_measurement(measurement)
    , m_pollTimer(pollTimer)
    , m_simulated(simulated)
    , m_thread(std::make_unique<QThread>())
    , m_worker(std::make_unique<DeviceWorker>(std::move(backend), clock, random))
{
    m_thread->setObjectName(QStringLiteral("device link"));
    m_worker->moveToThread(m_thread.get());

    // The worker's signals come from the device thread; with this object as the receiver they
    // run here, on the window thread, in the order they were sent.
    DeviceWorker* worker = m_worker.get();
    connect(worker, &DeviceWorker::beaconShown, this, &DeviceLink::beaconShown);
    connect(worker, &DeviceWorker::statusTextShown, this,
        [this](const QString& text) { emit statusTextShown(m_simulated ? text + m_simulatedMark : text); });
    connect(worker, &DeviceWorker::startButtonEnabled, this, &DeviceLink::startEnabled);
    connect(worker, &DeviceWorker::measurementControlsEnabled, this, &DeviceLink::measurementControlsEnabled);
    connect(worker, &DeviceWorker::deviceInformationShown, this, [this](QStringList lines) {
        // The simulated instrument's serial number and calibration are made up: say so beside
        // the serial number (the first line when there is none).
        if (m_simulated && !lines.isEmpty()) {
            qsizetype at = 0;
            for (qsizetype i = 0; i < lines.size(); ++i) {
                if (lines[i].startsWith(QLatin1String("SN:")))
                    at = i;
            }
            lines[at] += m_simulatedMark;
        }
        emit deviceLinesShown(lines);
    });
    connect(worker, &DeviceWorker::warningRequested, this, &DeviceLink::warningRequested);
    connect(worker, &DeviceWorker::releaseByDistanceUnticked, this, &DeviceLink::releaseByDistanceCleared);
    connect(worker, &DeviceWorker::stopTimeMeasured, this, [this](double stoptime) { m_measurement.append(stoptime); });
    connect(worker, &DeviceWorker::deviceInfoChanged, this,
        [this](const DeviceInfo& info) { m_measurement.setDeviceInfo(info); });
    connect(worker, &DeviceWorker::pollFinished, this, [this] {
        m_pollRunning = false;
        if (!m_warningOpen)
            resumePolling();
        emit pollFinished();
    });
    m_thread->start();
}

DeviceLink::~DeviceLink()
{
    stop();
}

void DeviceLink::stop()
{
    m_stopped = true;
    m_pollTimer.stop();
    if (!m_worker)
        return;
    m_worker->abandon();
    m_thread->quit();
    if (m_thread->wait(QDeadlineTimer(DeviceThreadShutdownLimit))) {
        m_worker.reset();
        m_thread.reset();
        return;
    }
    // The backend is stuck in a call that ignores its time-outs. Waiting longer would hang
    // the window, and deleting what the thread still uses would be worse.
    qWarning("device link: the device thread did not end; left to the end of the program");
    Q_UNUSED(m_worker.release());
    Q_UNUSED(m_thread.release());
}

void DeviceLink::poll()
{
    // Ticks never overlap: the timer stays stopped while the device thread runs one poll step,
    // and while a calibration warning waits for the user.
    m_pollTimer.stop();
    if (!m_worker)
        return;
    m_pollRunning = true;
    m_worker->requestPoll();
}

void DeviceLink::start(const StartRequest& request)
{
    if (m_worker)
        m_worker->requestStart(request);
}

void DeviceLink::setTexts(const DeviceLinkTexts& texts)
{
    m_simulatedMark = QStringLiteral("  ") + QString::fromStdString(texts.simulatedInstrument);
    if (m_worker)
        m_worker->requestTexts(texts);
}

void DeviceLink::warningOpened()
{
    // No poll while the user reads it, as when the box stood inside the tick.
    m_warningOpen = true;
    m_pollTimer.stop();
}

void DeviceLink::warningClosed()
{
    m_warningOpen = false;
    if (!m_pollRunning)
        resumePolling();
}

void DeviceLink::resumePolling()
{
    if (!m_stopped)
        m_pollTimer.start();
}

bool DeviceLink::waitUntilIdle(std::chrono::milliseconds limit)
{
    if (!m_worker)
        return true;
    QEventLoop loop;
    auto idle = std::make_shared<bool>(false);
    // The echo is queued behind everything asked of the worker so far, and its answer behind
    // everything the worker reported meanwhile. It may come after this wait has given up.
    QMetaObject::invokeMethod(
        m_worker.get(),
        [this, idle, waiting = QPointer<QEventLoop>(&loop)] {
            QMetaObject::invokeMethod(
                this,
                [idle, waiting] {
                    *idle = true;
                    if (waiting)
                        waiting->quit();
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    loop.exec();
    return *idle;
}

} // namespace tarvik
