// The main window keeps answering whatever the instrument does: the device link's exchanges
// run on their own thread, so while it waits for a silent, slow, flooding or vanishing
// instrument, the window thread still handles its events within 0.2 s. Closing the window
// never waits for the instrument either. The instrument is the in-process simulator on the
// real clock, so its waits are real.

#include "app/DeviceLink.h"
#include "device/Clock.h"
#include "device/SimulatedInstrument.h"
#include "device/SimulatorBackend.h"
#include "tests/device/DeviceTestSupport.h"
#include "tests/ui_support/WindowTestSupport.h"
#include "ui/ConfirmationBox.h"
#include "ui/MainWindow.h"
#include "ui/StartUp.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <chrono>
#include <functional>
#include <memory>

using namespace tarvik;
using namespace tarvik::test;

namespace {

enum class Fault { NeverAnswers, SilentAfterHello, SlowBytes, Flood, ImplausibleIdentity, VanishMidFrame };

// The longest pause between the beats of a 20 ms timer on the window thread, and how many
// beats came while a poll step was running on the device thread.
struct Heartbeat {
    QTimer timer;
    QElapsedTimer sinceLast;
    qint64 worstGapMs = 0;
    int beatsWhileDeviceBusy = 0;
    std::function<bool()> deviceBusy;

    explicit Heartbeat(std::function<bool()> busy)
        : deviceBusy(std::move(busy))
    {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            worstGapMs = std::max(worstGapMs, sinceLast.restart());
            if (deviceBusy())
                ++beatsWhileDeviceBusy;
        });
        sinceLast.start();
        timer.start();
    }
};

} // namespace

Q_DECLARE_METATYPE(Fault)

class DeviceThreadTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_folder;
    SystemClock m_clock;
    FixedRandom m_random;
    std::unique_ptr<TarvikApp> m_app;
    std::unique_ptr<MainWindow> m_form;

    // A shown window on the simulated instrument with the fault.
    MainWindow& shownForm(Fault fault)
    {
        auto backend = std::make_unique<SimulatorBackend>(recentlyCalibratedInstrument(m_clock.localNow()), m_clock);
        SimulatedInstrument& instrument = backend->instrument();
        switch (fault) {
        case Fault::NeverAnswers:
            instrument.setSilentFrom(0);
            break;
        case Fault::SilentAfterHello:
            instrument.setSilentFrom(1);
            break;
        case Fault::SlowBytes:
            instrument.setByteInterval(std::chrono::milliseconds(40));
            break;
        case Fault::Flood:
            instrument.startFlood(m_clock.now());
            break;
        case Fault::ImplausibleIdentity: { // well-formed replies, a memory stuck at 0xAA
            InstrumentSetup setup = instrument.setup();
            setup.serialNumber.fill(0xAA);
            setup.calibrationYear = 2020; // out of date as well: no question about it either
            instrument = SimulatedInstrument(setup);
            break;
        }
        case Fault::VanishMidFrame:
            instrument.vanishMidNextValue(std::chrono::milliseconds(100));
            break;
        }
        m_form.reset();
        m_app = std::make_unique<TarvikApp>();
        m_form = createMainWindow(*m_app);
        m_form->app().setExecutablePath(m_folder->filePath(QStringLiteral("tarvik")));
        m_form->setCommandLineArguments({});
        m_form->app().setDeviceBackend(std::move(backend), true, m_clock, m_random);
        m_form->show();
        return *m_form;
    }

    // Starts a poll step whenever the previous one has ended (faster than the 1 s rhythm, so
    // the device thread is busy most of the time), until `done` or the time is up.
    static bool pollUntil(MainWindow& form, const std::function<bool()>& done, std::chrono::milliseconds limit)
    {
        QElapsedTimer elapsed;
        elapsed.start();
        while (!done()) {
            if (elapsed.elapsed() >= limit.count())
                return false;
            if (control<QTimer>(form.app(), "Timer1")->isActive())
                form.app().pollDevice();
            QTest::qWait(5);
        }
        return true;
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
        writeFile(m_folder->filePath(QStringLiteral("tarvik")), "program");
    }

    void cleanup()
    {
        m_form.reset();
        m_folder.reset();
    }

    void windowAnswersWhileTheInstrumentMisbehaves_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<bool>("deviceBlocks"); // poll steps wait for the instrument
        QTest::addColumn<QString>("status");    // the status line at the end
        QTest::newRow("never answers") << Fault::NeverAnswers << true << QStringLiteral("Tarvik Device found...");
        QTest::newRow("silent after the hello")
            << Fault::SilentAfterHello << true << QStringLiteral("Tarvik Device found...");
        QTest::newRow("40 ms between bytes") << Fault::SlowBytes << true << QStringLiteral("Tarvik Device found...");
        // Each reply follows its request's purge at once, so the link comes up and then
        // takes in (and drops) the junk with every poll step.
        QTest::newRow("a flood of bytes") << Fault::Flood << false << QStringLiteral("Tarvik Device ready.");
        // Every exchange passes, but the values cannot come from an instrument.
        QTest::newRow("an identity no instrument has")
            << Fault::ImplausibleIdentity << false << QStringLiteral("Instrument answers with invalid data");
        QTest::newRow("vanishes mid-frame")
            << Fault::VanishMidFrame << false << QStringLiteral("No Tarvik device found!");
    }

    void windowAnswersWhileTheInstrumentMisbehaves()
    {
        QFETCH(Fault, fault);
        QFETCH(bool, deviceBlocks);
        QFETCH(QString, status);
        MainWindow& form = shownForm(fault);
        Answerer ok(MessageDlgResult::OK);
        if (fault == Fault::VanishMidFrame) {
            // A healthy start: connected, then a measurement that is cut off.
            QVERIFY(pollUntil(
                form, [&form] { return control<QToolButton>(form, "SB_Start")->isEnabled(); },
                std::chrono::seconds(5)));
            QTest::mouseClick(control<QToolButton>(form, "SB_Start"), Qt::LeftButton);
        }
        Heartbeat heartbeat([&form] { return !control<QTimer>(form.app(), "Timer1")->isActive(); });
        pollUntil(
            form, [] { return false; }, std::chrono::milliseconds(2500));
        qInfo("worst gap on the window thread: %lld ms; beats while a poll step ran: %d", heartbeat.worstGapMs,
            heartbeat.beatsWhileDeviceBusy);
        QVERIFY2(heartbeat.worstGapMs <= 200, qPrintable(QStringLiteral("%1 ms").arg(heartbeat.worstGapMs)));
        if (deviceBlocks)
            QVERIFY(heartbeat.beatsWhileDeviceBusy >= 25); // half a second of waiting at least
        QTRY_VERIFY2_WITH_TIMEOUT(form.statusText().startsWith(status), qPrintable(form.statusText()), 3000);
        QCOMPARE(form.measurement().series().count(), size_t(0));
        if (fault == Fault::VanishMidFrame) { // as for an unplug
            QCOMPARE(control<QLabel>(form, "Image_Semafor")->property("beaconState").toInt(), 0);
            QVERIFY(!control<QToolButton>(form, "SB_Start")->isEnabled());
        }
        if (fault == Fault::ImplausibleIdentity) { // the red lamp; never ready, never calibrated
            QCOMPARE(control<QLabel>(form, "Image_Semafor")->property("beaconState").toInt(), 4);
            QVERIFY(!control<QToolButton>(form, "SB_Start")->isEnabled());
            QVERIFY2(ok.questions.isEmpty(), qPrintable(ok.questions.join(QLatin1Char('|'))));
            QVERIFY(!form.measurement().deviceInfo().calibrated);
            QVERIFY(form.measurement().deviceInfo().serialNumber.empty());
            // The window as the user sees it: TARVIK_SCREENSHOT_DIR=folder.
            if (const QString folder = qEnvironmentVariable("TARVIK_SCREENSHOT_DIR"); !folder.isEmpty())
                QVERIFY(form.grab().save(folder + QStringLiteral("/instrument-invalid-data.png")));
        }

        // Closing does not wait for the instrument either.
        form.app().pollDevice();
        QElapsedTimer closing;
        closing.start();
        QVERIFY(form.close());
        m_form.reset();
        QVERIFY2(closing.elapsed() < 1500, qPrintable(QStringLiteral("%1 ms").arg(closing.elapsed())));
    }
};

QTEST_MAIN(DeviceThreadTest)
#include "DeviceThreadTest.moc"
