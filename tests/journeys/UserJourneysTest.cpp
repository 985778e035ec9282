// What users do from start to end, through the real windows on the simulated instrument: each
// journey starts in a program folder laid out as installed (languages, manual, sounds, driver
// installer) without a settings file, and ends by closing the program.

#include "app/DeviceLink.h"
#include "core/NumberFormat.h"
#include "core/SafetyDevice.h"
#include "device/SimulatorBackend.h"
#include "settings/IniDocument.h"
#include "settings/ProgramSettings.h"
#include "tests/device/DeviceTestSupport.h"
#include "tests/ui_support/WindowTestSupport.h"
#include "ui/AboutDialog.h"
#include "ui/CalculatorWindow.h"
#include "ui/ConfirmationBox.h"
#include "ui/DeviceSelectionDialog.h"
#include "ui/MainWindow.h"
#include "ui/ReportPicturesDialog.h"
#include "ui/SafetyAdvisorWindow.h"
#include "ui/SettingsDialog.h"
#include "ui/ShellActions.h"
#include "ui/StartUp.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

using namespace tarvik;
using namespace tarvik::test;

namespace {

// The first string is the decimal mark: under kCommaLocale the import reads "198,25" as 198.25.
const NumberLocale kPointLocale { ".", "," };
const NumberLocale kCommaLocale { ",", "." };

// Copies depth first and gives up at the first failure, leaving what was already copied in place.
// A missing source counts as a failure, so a runtime folder that was not laid out stops the test
// in init(). Hidden files are not listed and so not copied.
bool copyFolder(const QString& from, const QString& to)
{
    const QDir source(from);
    if (!source.exists() || !QDir().mkpath(to))
        return false;
    for (const QFileInfo& entry : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        // Both branches yield true on failure. QFile::copy refuses to overwrite, so a target that
        // already exists also ends the copy.
        if (entry.isDir() ? !copyFolder(entry.filePath(), target) : !QFile::copy(entry.filePath(), target))
            return false;
    }
    return true;
}

// Finds a descendant at any depth by object name and type. A missing widget ends the whole test
// program through qFatal, so the returned reference is never null and callers need no check.
template <typename Widget> Widget& child(QWidget& parent, const char* name)
{
    auto* widget = parent.findChild<Widget*>(QLatin1String(name));
    if (!widget)
        qFatal("no %s in %s", name, qPrintable(parent.objectName()));
    return *widget;
}

// Keeps what the desktop was asked to open instead of opening it.
struct RecordingShell final : ShellOpener {
    QList<QUrl> opened;
    QStringList started;
    bool canOpen = true; // false: a desktop without a program for the file
    bool openUrl(const QUrl& url) override
    {
        // Recorded before the answer is given, so a refused request shows up too;
        // reportWithoutPdfViewer relies on that.
        opened << url;
        return canOpen;
    }
    bool startDetached(const QString& program, const QString&) override
    {
        // Keeps the program path only; the second argument is dropped, so tests cannot check it
        // here.
        started << program;
        return true;
    }
};

// What the main window shows about a measurement: the figures a user reads and the device.
QStringList shownResults(const MainWindow& form)
{
    // The order is fixed because two of these lists are compared entry by entry, one taken before
    // saving and one after opening.
    return { control<QLabel>(form, "Label_Count")->text(), control<QLabel>(form, "Label_Mean")->text(),
        control<QLabel>(form, "Label_Sigma")->text(), control<QLabel>(form, "Label_3Sigma")->text(),
        control<QLabel>(form, "Label_Maximum")->text(), control<QLabel>(form, "Label_SafetyDistanceValue")->text(),
        control<QLabel>(form, "Label_SafetyDevice")->text(), control<QLabel>(form, "Label_DeviceParams")->text(),
        control<QLabel>(form, "Label_MachineID")->text(), control<QLabel>(form, "Label_Note")->text() };
}

// Runs a tool to its end and returns its standard output; error output is not part of the result.
// An exit code of -1 stands for every run without a normal exit: not started, crashed, or still
// running after a minute.
QString runTool(const QString& program, const QStringList& arguments, int* exitCode)
{
    QProcess process;
    process.start(program, arguments);
    // False also when the program could not be started, not only after 60,000 ms. The QProcess
    // destructor then kills a tool that is still running.
    if (!process.waitForFinished(60000)) {
        *exitCode = -1;
        return {};
    }
    *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

// One object serves all the test functions, so init() has to renew whatever a test leaves behind.
// Members are destroyed in reverse order: m_form stands last so that the window goes before the
// app, shell, clock and random source it was set up with.
class UserJourneysTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_folder;
    test::ManualClock m_clock;
    test::FixedRandom m_random;
    RecordingShell m_shell;
    // Not owned: the app takes the backend over in startProgram(), which also sets this pointer
    // anew at each start. It lets a test unplug the instrument while the program runs.
    SimulatorBackend* m_backend = nullptr;
    std::unique_ptr<TarvikApp> m_app;
    std::unique_ptr<MainWindow> m_form;

    QString executable() const { return m_folder->filePath(QStringLiteral("tarvik")); }
    QString settingsFile() const { return executable() + QStringLiteral(".ini"); }

    // The program as started from its folder on the simulated instrument; each count becomes
    // one stopping time.
    MainWindow& startProgram(const NumberLocale& locale, std::deque<uint32_t> counts = {})
    {
        // An empty list of counts is enough for journeys that never press Start.
        InstrumentSetup setup;
        setup.counts = std::move(counts);
        // The old window has to go first, since the next line destroys the app it was created on.
        m_form.reset();
        m_app = std::make_unique<TarvikApp>();
        m_form = createMainWindow(*m_app);
        // The path comes before show(), because the program looks beside its executable for the
        // settings file, manual and banner. Pointing it into the temporary folder keeps each test
        // away from a real installation.
        m_form->app().setExecutablePath(executable());
        m_form->setCommandLineArguments({});
        m_form->setShellOpener(m_shell);
        auto backend = std::make_unique<SimulatorBackend>(std::move(setup), m_clock);
        // Taken before the move, after which the local pointer no longer holds the backend.
        m_backend = backend.get();
        m_form->app().setDeviceBackend(std::move(backend), true, m_clock, m_random);
        m_form->show();
        m_form->setNumberLocale(locale);
        return *m_form;
    }

    // One tick of the polling timer, a second after the previous one.
    void tick()
    {
        // The manual clock moves first, so that the poll already sees the second as elapsed. No
        // real time is spent waiting for it.
        m_clock.advance(std::chrono::milliseconds(1000));
        m_form->app().pollDevice();
        waitForDevice();
    }

    // Until the device thread has done what it was asked and the window shows its effects.
    void waitForDevice() { QVERIFY(m_form->app().deviceLink()->waitUntilIdle()); }

    // Ticks until Start is enabled, for at most five simulated seconds, and not at all if it is
    // enabled already. It serves both the first connection and the one after plugging in again.
    void waitUntilReady()
    {
        for (int i = 0; i < 5 && !control<QToolButton>(*m_form, "SB_Start")->isEnabled(); ++i)
            tick();
        // A failed check leaves only this helper. Qt Test marks the test as failed, but the
        // calling function carries on with its next line.
        QVERIFY(control<QToolButton>(*m_form, "SB_Start")->isEnabled());
    }

    // Takes complete measurements one by one: press Start, let the device thread act, then tick so
    // that the result is collected. The window must be ready beforehand, see waitUntilReady().
    void measure(int times)
    {
        for (int i = 0; i < times; ++i) {
            const size_t before = m_form->measurement().series().count();
            QTest::mouseClick(control<QToolButton>(*m_form, "SB_Start"), Qt::LeftButton);
            // Without this wait the clock could advance before the device thread has handled the
            // click.
            waitForDevice();
            tick();
            // Exactly one more: a lost measurement fails here, and so does one that is entered
            // twice.
            QCOMPARE(m_form->measurement().series().count(), before + 1);
        }
    }

    // Confirms closing; returns whether the window closed.
    bool closeProgram()
    {
        // Must exist before close(), which asks its question while it runs.
        Answerer ok(MessageDlgResult::OK);
        const bool closed = m_form->close();
        // The window is destroyed whether or not it agreed to close, so a reference obtained from
        // startProgram() must not be used after this call. The app stays until the next start.
        m_form.reset();
        return closed;
    }

    // Goes through the settings dialog as a user would. The handler is registered before the
    // click, because the click returns only once the modal dialog is closed.
    void chooseLanguage(const QString& language)
    {
        whenModal([language](QWidget* dialog) {
            auto& box = child<QComboBox>(*dialog, "ComboBox_Language");
            // The text must match an entry exactly as listed; for an unknown language findText
            // gives -1, which clears the selection.
            box.setCurrentIndex(box.findText(language));
            QTest::mouseClick(&child<QPushButton>(*dialog, "Button3"), Qt::LeftButton);
        });
        QTest::mouseClick(control<QToolButton>(*m_form, "SB_Settings"), Qt::LeftButton);
    }

private slots:
    // Qt Test calls this before each test function. The new folder has no settings file, so each
    // journey begins as a first start.
    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
        // A placeholder at the executable's path; it is never run.
        writeFile(executable(), "program");
        for (const char* folder : { "Languages", "Docs", "Sounds", "Drivers" })
            QVERIFY(copyFolder(QStringLiteral(TARVIK_RUNTIME_DIR "/") + folder, m_folder->filePath(folder)));
        // Forgets the requests of the previous test and sets canOpen back to true, which
        // reportWithoutPdfViewer turns off.
        m_shell = {};
    }

    // Runs after each test function, also after a failed or skipped one. The window is closed
    // before the folder is removed, since closing writes the settings file into it.
    void cleanup()
    {
        if (m_form)
            closeProgram();
        m_folder.reset();
    }

    // First start, ten measurements, a scanner at 1000 mm, Save as, New, Open: all is back.
    void measureSaveNewOpen()
    {
        // Precondition for the position check below: a stored position would replace the
        // first-start one.
        QVERIFY(!QFile::exists(settingsFile()));
        std::deque<uint32_t> counts;
        // The factor i % 3 makes the times uneven: i = 0, 3, 6 and 9 give 250,000, i = 5 gives
        // 281,250 and i = 8 gives the largest, 300,000. With 250,000 for 200 ms, that is 240 ms at
        // most.
        for (uint32_t i = 0; i < 10; ++i)
            counts.push_back(250'000 + 3'125 * i * (i % 3)); // 200 ms and up, before calibration
        MainWindow& form = startProgram(kPointLocale, counts);
        QCOMPARE(form.pos(), firstStartPosition(form));
        waitUntilReady();
        measure(10);
        QCOMPARE(control<QTableView>(form, "LW_data")->model()->rowCount(), 10);

        DeviceSelectionDialog& devices = *form.deviceSelectionDialog();
        // Fills in the dialog while it is open; the click on SB_DeviceSelect further down starts
        // it and returns after Button_OK. The tab buttons are numbered one higher than the stored
        // kind number.
        whenModal([&devices](QWidget*) {
            QTest::mouseClick(&child<QToolButton>(devices,
                                  QString("TabSheet%1").arg(storedNumber(SafetyDeviceKind::Scanner) + 1).toLatin1()),
                Qt::LeftButton);
            child<QLineEdit>(devices, "Edit_ScannerHeight").setText(QStringLiteral("1000"));
            child<QLineEdit>(devices, "Edit_MachineID").setText(QStringLiteral("Press 4 / PL-3"));
            child<QLineEdit>(devices, "Edit_Note").setText(QStringLiteral("Scanner at the feed table"));
            QTest::mouseClick(&child<QPushButton>(devices, "Button_OK"), Qt::LeftButton);
        });
        QTest::mouseClick(control<QToolButton>(form, "SB_DeviceSelect"), Qt::LeftButton);
        QCOMPARE(form.measurement().selection().kindNumber, int32_t(storedNumber(SafetyDeviceKind::Scanner)));
        QCOMPARE(control<QLabel>(form, "Label_DeviceParams")->text(), QStringLiteral("H=1000 mm"));
        QVERIFY(form.measurement().lastSafetyDistance().millimetres > 0);
        // A copy, because New empties the series before the comparison takes place.
        const std::vector<double> measured(
            form.measurement().series().values().begin(), form.measurement().series().values().end());
        const QStringList results = shownResults(form);

        const QString project = m_folder->filePath(QStringLiteral("press4.tPRJ"));
        // The answer to the file dialog is prepared first, as trigger() does not return while that
        // dialog is open.
        chooseFile(project);
        control<QAction>(form, "submenu_SaveAs")->trigger();
        QVERIFY(QFile::exists(project));

        {
            // Here it serves as a detector: a question about unsaved values would be answered and
            // recorded, and the count below would no longer be 0.
            Answerer ok(MessageDlgResult::OK);
            // New brings up the device selection, which is cancelled so that no device is chosen
            // before the project is opened.
            whenModal([&devices](QWidget*) {
                QTest::mouseClick(&child<QPushButton>(devices, "Button_Cancel"), Qt::LeftButton);
            });
            control<QAction>(form, "submenu_New")->trigger();
            QCOMPARE(ok.questions.size(), 0); // just saved: nothing would be lost
        }
        QVERIFY(form.measurement().series().empty());
        QCOMPARE(control<QLabel>(form, "Label_SafetyDistanceValue")->text(), QStringLiteral("-- --- mm"));

        chooseFile(project);
        control<QAction>(form, "submenu_Open")->trigger();
        const std::vector<double> opened(
            form.measurement().series().values().begin(), form.measurement().series().values().end());
        // Compared with ==, without tolerance: the project file has to keep the values in full
        // precision, not as displayed.
        QCOMPARE(opened, measured);
        QCOMPARE(shownResults(form), results);
        QCOMPARE(form.measurement().selection().height, 1000.0);
        // The dialog's own field is checked besides the selection, so that reopening the dialog
        // shows what the project holds.
        QCOMPARE(child<QLineEdit>(devices, "Edit_ScannerHeight").text(), QStringLiteral("1000"));
        QCOMPARE(control<QTableView>(form, "LW_data")->model()->rowCount(), 10);

        QVERIFY(closeProgram());
        // Read only after closing, which is when the session is written. The last folder is stored
        // with native separators and one at its end.
        const IniDocument settings = IniDocument::fromBytes(readFile(settingsFile()).toStdString());
        QCOMPARE(QString::fromStdString(settings.readString("Settings", "LastDir", "")),
            QDir::toNativeSeparators(m_folder->path() + "/"));
        QCOMPARE(QString::fromStdString(settings.readString("Settings", "LastMachineID", "")),
            QStringLiteral("Press 4 / PL-3"));
    }

    // Values imported under a comma locale, four pictures, the report: a valid PDF that holds
    // the values as the user's locale writes them.
    void importPicturesReport()
    {
        MainWindow& form = startProgram(kCommaLocale);
        const QString values = m_folder->filePath(QStringLiteral("values.txt"));
        const QList<QByteArray> lines = { "212,5", "198,25", "230", "205,75", "219,5", "201", "226,25", "208,5", "215",
            "222,75", "199,5", "213,25" };
        // Windows line ends, also after the last value; that last one must not count as a
        // thirteenth line with a value.
        writeFile(values, lines.join("\r\n") + "\r\n");
        chooseFile(values);
        QString summary;
        answerMessageBox([&summary](QMessageBox* box) { summary = box->text(); });
        control<QAction>(form, "Import1")->trigger();
        QVERIFY(summary.endsWith(QStringLiteral("Values added: 12")));
        QCOMPARE(form.measurement().series().count(), size_t(lines.size()));
        // The second line, "198,25", shows that the comma was taken as the decimal mark.
        QCOMPARE(form.measurement().series().at(1), 198.25);
        // Runs of spaces are reduced to one, so the text can be searched for in the report later.
        const QString distance = control<QLabel>(form, "Label_SafetyDistanceValue")->text().simplified();
        // Without a result the label reads "-- --- mm", which also ends in " mm"; the leading dash
        // tells the two apart.
        QVERIFY(distance.endsWith(QStringLiteral(" mm")) && !distance.startsWith(QLatin1Char('-')));

        // Four pictures in four formats, each loaded into its slot through the dialog.
        const char* formats[] = { "BMP", "PNG", "JPG", "BMP" };
        QStringList pictures;
        for (int slot = 0; slot < 4; ++slot) {
            // Widths of 800, 700, 600 and 500 at the same height give each slot a picture with
            // other proportions, and the hue differs too.
            QImage image(800 - 100 * slot, 600, QImage::Format_RGB32);
            image.fill(QColor::fromHsv(90 * slot, 200, 220));
            pictures << m_folder->filePath(QString("picture%1.%2").arg(slot).arg(QString(formats[slot]).toLower()));
            QVERIFY(image.save(pictures.back(), formats[slot]));
        }
        ReportPicturesDialog& images = *form.reportPicturesDialog();
        whenModal([&](QWidget*) {
            for (int slot = 0; slot < 4; ++slot) {
                // Slots count from 0, the caption fields from 1: slot 0 goes with Edit1 and "Guard
                // view 1".
                QVERIFY(images.loadPictureFile(slot, pictures[slot]));
                child<QLineEdit>(images, QString("Edit%1").arg(slot + 1).toLatin1())
                    .setText(QString("Guard view %1").arg(slot + 1));
            }
            QTest::mouseClick(&child<QPushButton>(images, "Button1"), Qt::LeftButton);
        });
        QTest::mouseClick(control<QToolButton>(form, "SB_Images"), Qt::LeftButton);
        for (int slot = 0; slot < 4; ++slot)
            QVERIFY(images.includeInReport(slot));

        const QString report = m_folder->filePath(QStringLiteral("report.pdf"));
        chooseFile(report);
        control<QAction>(form, "submenu_Report")->trigger();
        // The whole list is compared, so the report must be opened once and nothing else with it.
        QCOMPARE(m_shell.opened, QList<QUrl> { QUrl::fromLocalFile(report) });

        const QString pdfToText = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        const QString qpdf = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
        // The skip comes this late on purpose of order: import, pictures and writing the report
        // are checked even where the tools are missing.
        if (pdfToText.isEmpty() || qpdf.isEmpty())
            QSKIP("reading the report back needs qpdf and pdftotext (setup.sh installs them; not on Windows)");
        int exitCode = -1;
        // qpdf ends with 0 only if it finds neither errors nor warnings, so a file it merely warns
        // about fails as well.
        runTool(qpdf, { QStringLiteral("--check"), report }, &exitCode);
        QCOMPARE(exitCode, 0);
        // The "-" sends the text to standard output, where runTool() picks it up; -layout keeps
        // what stands on one line together.
        const QString text = runTool(pdfToText, { QStringLiteral("-layout"), report, QStringLiteral("-") }, &exitCode);
        QCOMPARE(exitCode, 0);
        // The expected text is built with formatNumber and the comma locale, then trimmed, so that
        // padding does not spoil the search.
        for (double value : form.measurement().series().values())
            QVERIFY2(text.contains(QString::fromStdString(formatNumber(value, 5, 1, kCommaLocale)).trimmed()),
                qPrintable(QString::number(value)));
        QVERIFY2(text.contains(distance), qPrintable(distance));
        for (int slot = 1; slot <= 4; ++slot)
            QVERIFY(text.contains(QString("Guard view %1").arg(slot)));
    }

    // The banner beside the program fills the band's width in its proportions; without one the
    // band stays empty.
    void bannerBesideTheProgram()
    {
        // A banner in the working folder could make the next check ambiguous, so its absence is
        // established first.
        QVERIFY(!QFileInfo::exists(QStringLiteral("logo.jpg"))); // none in the working folder
        startProgram(kPointLocale);
        QVERIFY(control<QLabel>(*m_form, "Image1")->pixmap().isNull());
        QVERIFY(closeProgram());
        // The copy is made between two starts and the picture is expected in the second.
        // QFile::copy needs a free target, which init() leaves, as it copies only four folders.
        QVERIFY(QFile::copy(
            QStringLiteral(TARVIK_RUNTIME_DIR "/logo.jpg"), m_folder->filePath(QStringLiteral("logo.jpg"))));
        startProgram(kPointLocale);
        const QLabel* band = control<QLabel>(*m_form, "Image1");
        // Larger than the band, it is decoded at the size shown; smaller, it is enlarged. Either
        // way it fills the band's width with the picture's proportions.
        QCOMPARE(band->pixmap().size(),
            QImageReader(m_folder->filePath(QStringLiteral("logo.jpg")))
                .size()
                .scaled(band->size(), Qt::KeepAspectRatio));
        QVERIFY(closeProgram());
        // Saving replaces the large banner. At 200 by 24, a band 400 wide and at least 48 high
        // should show it as 400 by 48.
        QImage small(200, 24, QImage::Format_RGB32);
        small.fill(QColor(30, 60, 90));
        QVERIFY(small.save(m_folder->filePath(QStringLiteral("logo.jpg")), "JPG"));
        startProgram(kPointLocale);
        const QLabel* enlarged = control<QLabel>(*m_form, "Image1");
        QCOMPARE(enlarged->pixmap().size(), QSize(200, 24).scaled(enlarged->size(), Qt::KeepAspectRatio));
    }

    // Without a program for PDF files the report is still written, and a notice, not an error,
    // names the file.
    void reportWithoutPdfViewer()
    {
        MainWindow& form = startProgram(kPointLocale);
        m_shell.canOpen = false;
        const QString report = m_folder->filePath(QStringLiteral("report.pdf"));
        QString notice;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // Two modal windows follow each other: the file dialog, then the notice. The handler for
        // the second is registered from within the first.
        whenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            dialog->selectFile(report);
            // Queued, so the dialog is accepted only after this handler has returned and the one
            // for the notice is in place.
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            whenModal([&](QWidget* next) {
                auto* box = qobject_cast<QMessageBox*>(next);
                QVERIFY(box);
                notice = box->text();
                icon = box->icon();
                box->accept();
            });
        });
        control<QAction>(form, "submenu_Report")->trigger();
        // The attempt is recorded although the shell refused it, which shows that the notice
        // follows a real try.
        QCOMPARE(m_shell.opened, QList<QUrl> { QUrl::fromLocalFile(report) });
        QVERIFY(QFileInfo(report).size() > 0);
        QVERIFY2(notice.contains(QDir::toNativeSeparators(report)), qPrintable(notice));
        QCOMPARE(icon, QMessageBox::Information);
    }

    // Deutsch and back in the settings dialog; after closing, the settings file holds the
    // session, and the next start comes back to it.
    void languageRoundTripAndSettingsFile()
    {
        MainWindow& form = startProgram(kPointLocale);
        // Taken from the running window, so the way back to English is compared with the text at
        // the start, not with a literal.
        const QString statistics = control<QGroupBox>(form, "GroupBox2")->title();
        chooseLanguage(QStringLiteral("Deutsch"));
        QCOMPARE(control<QGroupBox>(form, "GroupBox2")->title(), QStringLiteral("Statistik"));
        QCOMPARE(form.app().settings().language, std::string("Deutsch"));
        chooseLanguage(QStringLiteral("English"));
        QCOMPARE(control<QGroupBox>(form, "GroupBox2")->title(), statistics);

        form.move(60, 90); // wholly on the test's 800-pixel screen
        control<QLineEdit>(form, "Edit_Distance")->setText(QStringLiteral("250"));
        control<QCheckBox>(form, "CheckBox_Speed")->setChecked(true);
        QVERIFY(closeProgram());

        const QByteArray bytes = readFile(settingsFile());
        const IniDocument ini = IniDocument::fromBytes(bytes.toStdString());
        // The fallback makes an absent key fail visibly as "<missing>" instead of passing for an
        // empty value.
        const auto value = [&ini](const char* section, const char* key) {
            return QString::fromStdString(ini.readString(section, key, "<missing>"));
        };
        QCOMPARE(value("Settings", "Language"), QStringLiteral("English"));
        // This test never changes the speed value, so the check shows that untouched settings are
        // written out too.
        QCOMPARE(value("Settings", "SSSpeed"), QStringLiteral("10"));
        QCOMPARE(value("Settings", "DirectionChangeDetection"), QStringLiteral("0"));
        QCOMPARE(value("Settings", "AutoReleaseDistance"), QStringLiteral("250"));
        QCOMPARE(value("Settings", "AutoReleaseByDistance"), QStringLiteral("0"));
        QCOMPARE(value("Settings", "AutoReleaseBySpeed"), QStringLiteral("1"));
        QCOMPARE(value("Settings", "DriversFileName"), QString::fromLatin1(kDefaultDriversFileName));
        QCOMPARE(value("Windows Positions", "MainWindowLeft"), QStringLiteral("60"));
        QCOMPARE(value("Windows Positions", "MainWindowTop"), QStringLiteral("90"));
        // A missing key fails here as well, since toInt() turns "<missing>" into 0.
        QCOMPARE(value("ListView", "NumberColumnWidth").toInt() > 0, true);
        // Written in the saving order: positions, settings, list columns.
        const qsizetype positions = bytes.indexOf("[Windows Positions]");
        const qsizetype settings = bytes.indexOf("[Settings]");
        const qsizetype columns = bytes.indexOf("[ListView]");
        // indexOf gives -1 for a missing section, which breaks this chain, so it checks presence
        // along with order.
        QVERIFY(positions == 0 && positions < settings && settings < columns);

        // A new app and window are built, so what they show of the last session can only come from
        // the settings file.
        MainWindow& again = startProgram(kPointLocale);
        QCOMPARE(again.pos(), QPoint(60, 90));
        QCOMPARE(control<QLineEdit>(again, "Edit_Distance")->text(), QStringLiteral("250"));
        QVERIFY(control<QCheckBox>(again, "CheckBox_Speed")->isChecked());
        QCOMPARE(control<QGroupBox>(again, "GroupBox2")->title(), statistics);
    }

    // Every window in German, as pictures for checking that no text is cut off:
    // TARVIK_SCREENSHOT_DIR=folder.
    void germanWindowsScreenshots()
    {
        // Checked before the program starts, so an ordinary run spends no time here.
        const QString folder = qEnvironmentVariable("TARVIK_SCREENSHOT_DIR");
        if (folder.isEmpty())
            QSKIP("set TARVIK_SCREENSHOT_DIR to write the German windows' pictures");
        MainWindow& form = startProgram(kPointLocale);
        chooseLanguage(QStringLiteral("Deutsch"));
        const std::pair<QWidget*, const char*> shots[]
            = { { &form, "main" }, { form.deviceSelectionDialog(), "devselect" }, { form.settingsDialog(), "settings" },
                  { form.reportPicturesDialog(), "images" }, { form.calculatorWindow(), "calculator" },
                  { form.safetyAdvisorWindow(), "advisor" }, { form.aboutDialog(), "about" } };
        for (const auto& [window, name] : shots) {
            // Shown without a modal loop, so no handler has to close the window. Pending events
            // are processed before the grab to let it take its layout.
            window->show();
            QCoreApplication::processEvents();
            // The folder must exist already, since saving does not create it. The main window, for
            // example, becomes de-main.png.
            QVERIFY(window->grab().save(QStringLiteral("%1/de-%2.png").arg(folder, QLatin1String(name))));
            // The main window stays visible for cleanup(), which closes it in the normal way.
            if (window != &form)
                window->hide();
        }
    }

    // Help opens the manual beside the program; Drivers Installation asks, then starts the
    // script that gives the user access to the instrument.
    void helpAndDriverInstaller()
    {
        MainWindow& form = startProgram(kPointLocale);
        control<QAction>(form, "submenu_help")->trigger();
        QCOMPARE(m_shell.opened,
            QList<QUrl> { QUrl::fromLocalFile(m_folder->filePath(QStringLiteral("Docs/user_manual_en.pdf"))) });

        const QString installer
            = m_folder->filePath(QStringLiteral("Drivers/Install/") + QString::fromLatin1(kDefaultDriversFileName));
        // The help check above has already run by then, so only the installer half is skipped.
        if (!QFileInfo::exists(installer))
            QSKIP("the program folder ships no driver installer on this system");
        Answerer ok(MessageDlgResult::OK);
        control<QAction>(form, "submenu_Driversinstall")->trigger();
        // Exactly one question must come before the script is started.
        QCOMPARE(ok.questions.size(), 1);
        QCOMPARE(m_shell.started, QStringList { installer });
    }

    // The cable is pulled while the machine is stopping and put back: the values measured
    // before stay, the program keeps answering, and measuring goes on after re-initialising.
    void unplugAndReplugDuringAMeasurement()
    {
        MainWindow& form = startProgram(kPointLocale, { 250'000, 262'500, 275'000, 287'500 });
        waitUntilReady();
        measure(3);
        // Copied so that the list stays as it was, whatever happens to the series while the
        // instrument is away.
        const std::vector<double> before(
            form.measurement().series().values().begin(), form.measurement().series().values().end());

        // Pressed directly instead of through measure(), whose tick would complete the
        // measurement.
        QTest::mouseClick(control<QToolButton>(form, "SB_Start"), Qt::LeftButton);
        waitForDevice(); // the machine is stopping
        // The wait before this makes sure the start request has reached the instrument; otherwise
        // the cable could be pulled before the measurement began.
        m_backend->unplug();
        for (int i = 0; i < 3; ++i)
            tick();
        QVERIFY(form.statusText().startsWith(QStringLiteral("No Tarvik device found!")));
        QVERIFY(!control<QToolButton>(form, "SB_Start")->isEnabled());
        QCOMPARE(control<QLabel>(form, "Image_Semafor")->property("beaconState").toInt(), 0);
        // The interrupted measurement must leave no entry, not even a partial one.
        QCOMPARE(form.measurement().series().count(), size_t(3));

        // Meanwhile the user works on: the values can be saved.
        const QString project = m_folder->filePath(QStringLiteral("while-unplugged.tPRJ"));
        chooseFile(project);
        control<QAction>(form, "submenu_SaveAs")->trigger();
        // Each value takes 8 bytes on top of 1132 for the rest, so three values make 1156. A
        // change to the project file's layout has to be followed here.
        QCOMPARE(readFile(project).size(), 1132 + 8 * 3);

        // The same backend object returns, so waitUntilReady() covers finding the instrument and
        // initialising it again within five ticks.
        m_backend->plugIn();
        waitUntilReady();
        QVERIFY(form.measurement().deviceInfo().connected);
        QVERIFY(control<QFrame>(form, "Panel2")->isEnabled() && control<QGroupBox>(form, "GroupBox1")->isEnabled());
        measure(1);
        const std::vector<double> after(
            form.measurement().series().values().begin(), form.measurement().series().values().end());
        // The fourth value is new; only the first three have to equal those from before the
        // interruption.
        QCOMPARE(std::vector<double>(after.begin(), after.begin() + 3), before);
    }
};

// Supplies main() with an application object and runs the private slots as tests. The moc file is
// included after it because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(UserJourneysTest)
#include "UserJourneysTest.moc"
