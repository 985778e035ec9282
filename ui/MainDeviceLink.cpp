#include "ui/MainDeviceLink.h"

#include "core/Measurement.h"
#include "ui/DeviceWorker.h"
#include "ui/SoundPlayer.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QTimer>

using namespace tarvik;

namespace {

// Long enough for the exchange running when the window closes to end (one read time-out).
constexpr auto DeviceThreadShutdownLimit = std::chrono::milliseconds(3000);

} // namespace

MainDeviceLink::MainDeviceLink(DeviceLinkWindow& window, std::unique_ptr<SerialBackend> backend, bool simulated,
    Clock& clock, RandomSource& random)
    : m_window(window)
    , m_simulated(simulated)
    , m_thread(std::make_unique<QThread>())
    , m_worker(std::make_unique<DeviceWorker>(std::move(backend), clock, random))
{
    m_thread->setObjectName(QStringLiteral("device link"));
    m_worker->moveToThread(m_thread.get());

    // The worker's signals come from the device thread; with this object as the receiver they
    // run here, on the window thread, in the order they were sent.
    DeviceWorker* worker = m_worker.get();
    connect(worker, &DeviceWorker::beaconShown, this, [this](int state) { m_window.showBeacon(state); });
    connect(worker, &DeviceWorker::statusTextShown, this, &MainDeviceLink::showStatusText);
    connect(
        worker, &DeviceWorker::startButtonEnabled, this, [this](bool enabled) { m_window.setStartEnabled(enabled); });
    connect(worker, &DeviceWorker::measurementControlsEnabled, this,
        [this](bool enabled) { m_window.setMeasurementControlsEnabled(enabled); });
    connect(worker, &DeviceWorker::deviceInformationShown, this, [this](QStringList lines) {
        // The simulated instrument's serial number and calibration are made up: say so beside
        // the serial number (the first line when there is none).
        if (m_simulated && !lines.isEmpty()) {
            qsizetype at = 0;
            for (qsizetype i = 0; i < lines.size(); ++i) {
                if (lines[i].startsWith(QLatin1String("SN:")))
                    at = i;
            }
            lines[at] += QStringLiteral("  [simulated instrument]");
        }
        m_window.showDeviceLines(lines);
    });
    connect(worker, &DeviceWorker::warningRequested, this, &MainDeviceLink::showWarning);
    connect(worker, &DeviceWorker::releaseByDistanceCleared, this, [this] { m_window.clearReleaseByDistance(); });
    connect(worker, &DeviceWorker::valueMeasured, this,
        [this](double stoptime) { m_window.measurement().append(stoptime); });
    connect(worker, &DeviceWorker::deviceInfoChanged, this,
        [this](const DeviceInfo& info) { m_window.measurement().setDeviceInfo(info); });
    connect(worker, &DeviceWorker::pollFinished, this, &MainDeviceLink::pollFinished);
    m_thread->start();
}

MainDeviceLink::~MainDeviceLink()
{
    stop();
}

void MainDeviceLink::stop()
{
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

void MainDeviceLink::poll()
{
    if (m_worker)
        m_worker->requestPoll();
}

void MainDeviceLink::start()
{
    if (!m_worker)
        return;
    m_worker->requestStart(m_window.startRequest());
}

void MainDeviceLink::setTexts(const DeviceLinkTexts& texts)
{
    if (m_worker)
        m_worker->requestTexts(texts);
}

bool MainDeviceLink::waitUntilIdle(std::chrono::milliseconds limit)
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

void MainDeviceLink::showStatusText(const QString& text)
{
    QString status = text;
    if (m_simulated)
        status += QStringLiteral("  [simulated instrument]");
    m_window.setStatusText(status);
}

void MainDeviceLink::showWarning(const QString& text)
{
    m_window.showDeviceWarning(text);
}

void MainDeviceLink::playSound(const std::string& file)
{
    if (!m_sound)
        m_sound = new EffectSoundPlayer(m_window.soundOwner());
    // Asynchronous; a file that does not play is not reported.
    m_sound->play(QString::fromStdString(file));
}
