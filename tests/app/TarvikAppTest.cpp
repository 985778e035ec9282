// The application object without a window (QCoreApplication): it starts, measures ten values on
// the simulated instrument, saves them, opens the file again and writes the report.

#include "app/TarvikApp.h"
#include "app/DeviceLink.h"
#include "device/SimulatorBackend.h"
#include "project/MeasurementProject.h"
#include "project/ProjectFile.h"
#include "tests/device/DeviceTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <deque>

using namespace tarvik;

namespace {

// Answers every question with OK and every file dialog with the next path of its queue.
class ScriptedPrompts final : public UserPrompts, private FileDialogs {
public:
    // Paths for open and save dialogs alike, handed out front first and used once; a test queues
    // one for each dialog it expects.
    std::deque<QString> files;
    // Takes questions, errors, information and warnings in the order they come, but no progress. A
    // question counts even though confirm() answers it with true.
    QStringList messages;

    bool confirm(const QString& text) override
    {
        messages << text;
        return true;
    }
    void showError(const QString& text) override { messages << text; }
    void showInformation(const QString& text) override { messages << text; }
    void showWarning(const QString& text) override { messages << text; }
    void showProgress(const QString&, int) override { }
    void endProgress() override { }
    FileDialogs& fileDialogs() override { return *this; }

private:
    std::optional<QString> openFileName(const FileDialogRequest&) override { return next(); }
    std::optional<QString> saveFileName(const FileDialogRequest&) override { return next(); }
    std::optional<QString> next()
    {
        // front() and pop_front() are undefined on an empty deque, so an unexpected dialog gets
        // nullopt instead.
        if (files.empty())
            return std::nullopt;
        QString file = files.front();
        files.pop_front();
        return file;
    }
};

} // namespace

// Qt Test runs the private slots in order on one object, so the folder, clock, random source and
// prompts carry over from slot to slot. A slot ending in _data supplies the rows for the slot of
// the same name.
class TarvikAppTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;
    test::ManualClock m_clock;
    test::FixedRandom m_random;
    ScriptedPrompts m_prompts;

    // One tick of the poll timer, a second after the last, and everything it reported taken in.
    void tick(TarvikApp& app)
    {
        // The clock has to move before the poll, or the poll would still see the previous tick's
        // time.
        m_clock.advance(std::chrono::milliseconds(1000));
        app.pollDevice();
        // A failing QVERIFY returns from tick() only; the failure is recorded, but the calling
        // slot carries on.
        QVERIFY(app.deviceLink()->waitUntilIdle());
    }

private slots:
    void measureSaveReopenReport()
    {
        QVERIFY(m_folder.isValid());
        InstrumentSetup setup;
        setup.multiplier = setup.divisor = 1; // counts as they are: 1250 counts a millisecond
        // Value i comes to 200 + i milliseconds: 250000 / 1250 = 200 for the first and 261250 /
        // 1250 = 209 for the last, the two ends compared below.
        for (int i = 0; i < 10; ++i)
            setup.counts.push_back(static_cast<uint32_t>(250'000 + 1'250 * i));

        // The program's folder: settings are written beside an executable that is there.
        const QString executable = m_folder.filePath(QStringLiteral("tarvik"));
        // Opening for writing creates the file, and its existence is all that is needed: it stays
        // empty and is not run.
        QFile program(executable);
        QVERIFY(program.open(QIODevice::WriteOnly));
        program.close();

        TarvikApp app;
        app.setExecutablePath(executable);
        app.setPrompts(&m_prompts);
        // The backend and the app are given the same clock, the one tick() advances. The setup is
        // moved away here and must not be used afterwards.
        app.setDeviceBackend(std::make_unique<SimulatorBackend>(std::move(setup), m_clock), true, m_clock, m_random);
        // A spy counts only signals sent after it is made, so it stands before the start-up calls;
        // the count of 1 below covers all of them.
        QSignalSpy texts(&app, &TarvikApp::textsLoaded);
        app.readSettings();
        app.startUnderSettingsStandard();
        app.connectDevice();
        app.loadTexts();
        app.resetForStart();
        app.startWithoutProjectFile();
        QCOMPARE(texts.count(), 1);
        QVERIFY(app.deviceLink()->simulated());

        QSignalSpy startEnabled(app.deviceLink(), &DeviceLink::startEnabled);
        // The last signal decides, so an enable that was withdrawn again does not count as ready.
        // The isEmpty() test comes first because last() needs an entry.
        const auto ready = [&startEnabled] { return !startEnabled.isEmpty() && startEnabled.last().at(0).toBool(); };
        // Five ticks at most, so a link that never enables the start fails the check below instead
        // of looping for ever.
        for (int i = 0; i < 5 && !ready(); ++i)
            tick(app);
        QVERIFY(ready());
        QVERIFY(app.measurement().deviceInfo().connected);

        StartRequest start;
        start.releaseDistanceText = "0";
        for (int i = 0; i < 10; ++i) {
            app.startMeasurement(start);
            // Lets the link finish with the start before the clock moves on; the tick then polls
            // for the result. The count after each round shows that one start adds exactly one
            // value.
            QVERIFY(app.deviceLink()->waitUntilIdle());
            tick(app);
            QCOMPARE(app.measurement().series().count(), size_t(i + 1));
        }
        // A copy, because clearValues() empties the series before the comparison with the reopened
        // file.
        const std::vector<double> measured(
            app.measurement().series().values().begin(), app.measurement().series().values().end());
        QCOMPARE(measured.front(), 200.0);
        QCOMPARE(measured.back(), 209.0);
        QVERIFY(app.hasUnsavedChanges());

        const QString project = m_folder.filePath(QStringLiteral("ten.tPRJ"));
        m_prompts.files = { project };
        QVERIFY(app.fileCommands().saveProjectAs());
        QCOMPARE(app.projectFile(), project);
        QVERIFY(!app.hasUnsavedChanges());

        app.clearValues();
        QVERIFY(!app.hasUnsavedChanges()); // no values: nothing to lose
        // Saving took the only path from the queue, so opening needs it queued again.
        m_prompts.files = { project };
        QCOMPARE(app.fileCommands().openProject(), ProjectActions::OpenResult::Opened);
        const std::vector<double> reopened(
            app.measurement().series().values().begin(), app.measurement().series().values().end());
        // Vectors compare element by element with ==, so the values must come back from the file
        // exactly, without the tolerance QCOMPARE gives single doubles.
        QCOMPARE(reopened, measured);
        QVERIFY(!app.hasUnsavedChanges());

        const QString report = m_folder.filePath(QStringLiteral("ten.pdf"));
        QVERIFY(app.writeReport(report, { 2026, 12, 16, 9, 30 }));
        QFile pdf(report);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // Checks the signature a PDF file starts with, not the content of the report.
        QVERIFY(pdf.read(5) == "%PDF-");

        app.stopDevice();
        QVERIFY(app.writeSettings());
        QVERIFY(QFileInfo::exists(m_folder.filePath(QStringLiteral("tarvik.ini"))));
        // Nothing in the whole run, from start-up to writing the settings, may have asked or
        // reported anything.
        QVERIFY(m_prompts.messages.isEmpty());
    }

    // The report's language is the project's, whatever the window's: its texts come from that
    // language's file, its dates from that language's locale.
    void reportLanguageWhateverTheWindows_data()
    {
        // Also the base name of the language file: "Deutsch" goes with Deutsch.ini.
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("reportLanguage");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("datesIn");
        QTest::newRow("German report, English window")
            << "English" << int(ReportLanguage::German) << "Protokoll der Nachlaufzeitmessung"
            << "de";
        QTest::newRow("English report, German window")
            << "Deutsch" << int(ReportLanguage::English) << "Stop time measurement protocol"
            << "en";
        // With AsWindow the window's language decides, so the German window gives the German title
        // and dates.
        QTest::newRow("as the German window")
            << "Deutsch" << int(ReportLanguage::AsWindow) << "Protokoll der Nachlaufzeitmessung"
            << "de";
    }

    void reportLanguageWhateverTheWindows()
    {
        QFETCH(QString, window);
        QFETCH(int, reportLanguage);
        QFETCH(QString, title);
        QFETCH(QString, datesIn);
        // A fresh folder for each row, so settings written by the first test or an earlier row are
        // not picked up.
        QTemporaryDir folder;
        // QFile::copy() does not create missing folders, so this one has to exist first.
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("Languages")));
        for (const char* file : { "English.ini", "Deutsch.ini" })
            QVERIFY(QFile::copy(QStringLiteral(TARVIK_LANGUAGES_SOURCE_DIR "/") + QString::fromLatin1(file),
                folder.filePath(QStringLiteral("Languages/")) + QString::fromLatin1(file)));

        MeasurementData data;
        data.series.replaceAll({ 100, 110, 120 });
        data.test.reportLanguage = static_cast<ReportLanguage>(reportLanguage);
        data.test.testerName = "Jana";
        const QString project = folder.filePath(QStringLiteral("p.tPRJ"));
        ProjectRecord record;
        // Written directly, without the app, so the report language is already in the file when
        // the app opens it.
        QVERIFY(writeMeasurementProject(project.toStdString(), data, record).ok());

        TarvikApp app;
        app.setExecutablePath(folder.filePath(QStringLiteral("tarvik")));
        app.setPrompts(&m_prompts);
        app.readSettings();
        // The window language has to be set before loadTexts(). The user name differs from the
        // tester's so that the check below can tell which one was taken.
        app.changeSettings([&](ProgramSettings& settings) {
            settings.language = window.toStdString();
            settings.userName = "Settings User";
        });
        app.loadTexts();
        QCOMPARE(app.fileCommands().openProjectFile(project), ProjectActions::OpenResult::Opened);
        QCOMPARE(QString::fromStdString(app.reportTexts().title), title);
        const TestReportInput input = app.reportInput();
        // Only the start is compared, so "de" also accepts a locale with a country such as
        // "de_DE"; a failure prints the actual locale.
        QVERIFY2(QString::fromStdString(input.dateLocale).startsWith(datesIn), input.dateLocale.c_str());
        QCOMPARE(input.userName, std::string("Jana")); // the test's tester before the settings' user
        QVERIFY(input.signOff.has_value());
        // Nothing above sets an interval, so 12 is the default.
        QCOMPARE(input.retestIntervalMonths, std::optional<int>(12));
    }
};

// The .moc include below is needed because a class with Q_OBJECT is defined in this .cpp; without
// it the meta-object code would be missing at link time.
QTEST_GUILESS_MAIN(TarvikAppTest)
#include "TarvikAppTest.moc"
