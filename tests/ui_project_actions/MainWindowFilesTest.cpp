// The file commands through the real main window and its shared file dialogs: Save as, New
// and Open round trip, a damaged file leaves the measurement, import under a comma locale.

#include "device/SimulatorBackend.h"
#include "project/MeasurementProject.h"
#include "tests/device/DeviceTestSupport.h"
#include "tests/ui_support/WindowTestSupport.h"
#include "ui/ConfirmationBox.h"
#include "ui/DeviceSelectionDialog.h"
#include "ui/MachineHistoryWindow.h"
#include "ui/MainWindow.h"
#include "ui/ReportPicturesDialog.h"
#include "ui/StartArguments.h"
#include "ui/StartUp.h"
#include "ui/TerminationRequests.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <functional>
#include <memory>

using namespace tarvik;
using namespace tarvik::test;

namespace {

// Comma as the decimal sign and point between thousands, the reverse of the default that
// shownForm() uses.
const NumberLocale kCommaLocale { ",", "." };

} // namespace

// A test gets a fresh folder from init(), builds an application and window with shownForm(), and
// drives them through menu actions. Commands that open a dialog block until it is closed, so the
// reply (whenModal, chooseFile, answerMessageBox or an Answerer) has to be arranged before the
// command is given.
class MainWindowFilesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_folder;
    // Clock and random source are declared before m_app and m_form, so they are destroyed after
    // the application and window that were given them.
    test::ManualClock m_clock;
    test::FixedRandom m_random;
    // Declared before m_form because the window is built on the application: the window has to go
    // first.
    std::unique_ptr<TarvikApp> m_app;
    std::unique_ptr<MainWindow> m_form;

    // Builds a new application and window at each call, so a reference from an earlier call is no
    // longer valid. Locale and arguments have defaults, as most tests care about neither.
    MainWindow& shownForm(std::initializer_list<double> values, const NumberLocale& locale = { ".", "," },
        const QStringList& arguments = {})
    {
        // The old window goes before the application it was built on is replaced in the next line.
        m_form.reset();
        m_app = std::make_unique<TarvikApp>();
        m_form = createMainWindow(*m_app);
        // The settings file is kept beside this path (the termination test finds tarvik.ini
        // there), so a test neither reads nor changes the settings of an installed program.
        m_form->app().setExecutablePath(m_folder->filePath("tarvik"));
        m_form->setCommandLineArguments(arguments);
        // A simulated instrument on a hand-driven clock and a fixed random source: no hardware is
        // needed and runs are repeatable.
        m_form->app().setDeviceBackend(
            std::make_unique<SimulatorBackend>(InstrumentSetup {}, m_clock), true, m_clock, m_random);
        m_form->show();
        m_form->setNumberLocale(locale);
        // Values enter through the application, not the window, so the labels change only if the
        // window follows the measurement.
        for (double value : values)
            m_form->app().appendStopTime(value);
        return *m_form;
    }

    // The first call makes the dialog if it doesn't exist yet. A test about a dialog made late
    // therefore mustn't call this before its file is open. m_form must hold a window.
    DeviceSelectionDialog& dialog() { return *m_form->deviceSelectionDialog(); }

    // Chooses a File menu item, as the user does.
    static void choose(MainWindow& form, const char* item) { form.findChild<QAction*>(item)->trigger(); }

    // A file saved in another language with a horizontal light curtain at 500 mm, by a program
    // that writes no extension block: it holds only what the record's table holds.
    QString germanProject()
    {
        MeasurementData saved;
        // Ten values, the fewest that give a safety distance. As they are equal, sigma is 0 and
        // the stop time used is exactly 100 ms.
        saved.series.replaceAll(std::vector<double>(10, 100));
        // This kind of device is described by its height, so d holds -1.
        saved.device.selection
            = { .kindNumber = storedNumber(SafetyDeviceKind::Hlc), .name = "Lichtvorhang", .d = -1, .height = 500 };
        saved.device.displayedName = "Lichtvorhang horizontal";
        saved.device.displayedParams = "H=500 mm";
        saved.machineId = "Presse 2";
        saved.note = "nach Umbau";
        const QString path = m_folder->filePath("german.tPRJ");
        ProjectRecord record;
        // Just the fields of the record's table are stored. Parameters such as the door's C or the
        // scanner height have no place there, which is what the test of missing fields relies on.
        record.store(projectRecordFieldsOf(saved));
        // QVERIFY returns without a value and can't be used in a function that returns a QString,
        // so a failed write ends the program.
        if (!writeProjectFile(path.toStdString(), saved.series.values(), record, projectPictureSlotsOf(saved)))
            qFatal("cannot write the project");
        return path;
    }

    // The text the distance label should show for a stop time of 100 ms, which is what ten equal
    // values of 100 give. The time is passed in milliseconds.
    QString distanceText(int32_t kind, const SafetyDistanceInputs& inputs)
    {
        const std::optional<double> mm = safetyDistanceFor(kind, 100, inputs);
        return mm ? QString::fromStdString(formatNumber(*mm, 5, 0, {}) + " mm") : QString();
    }

private slots:
    // Runs before each test function and data row. A failed check here keeps the test from running
    // without a folder.
    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
        // Puts an ordinary file at the path that shownForm() names as the executable; it is never
        // started.
        writeFile(m_folder->filePath("tarvik"), "program");
    }

    void cleanup()
    {
        if (m_form) {
            // A test may end with unsaved values, and closing would then ask. OK lets the window
            // go.
            Answerer ok(MessageDlgResult::OK);
            m_form->close();
        }
        // The window is destroyed while the folder still exists, so whatever it writes on its way
        // out has a place to go. Resetting m_folder then deletes the folder and its files.
        m_form.reset();
        m_folder.reset();
    }

    void saveNewOpenRoundTrip()
    {
        MainWindow& form = shownForm({ 100, 110, 120, 130, 140, 150, 160, 170, 180, 190 });
        // A scanner mounted at 1000 mm.
        dialog().findChild<QLineEdit*>("Edit_ScannerHeight")->setText("1000");
        // Arranged before selectSafetyDevice(), which returns only after the dialog has closed. OK
        // is what carries the page, the height and the machine's name over to the measurement.
        whenModal([this](QWidget*) {
            dialog().setCurrentPage(storedNumber(SafetyDeviceKind::Scanner));
            dialog().findChild<QLineEdit*>("Edit_MachineID")->setText("Press 4");
            dialog().findChild<QPushButton*>("Button_OK")->click();
        });
        form.selectSafetyDevice();
        // The text is remembered and compared again at the end: the same values and device must
        // give the same distance after the file is read back.
        const QString distance = control<QLabel>(form, "Label_SafetyDistanceValue")->text();
        QCOMPARE(control<QLabel>(form, "Label_DeviceParams")->text(), QString("H=1000 mm"));

        const QString path = m_folder->filePath("round.tPRJ");
        QString proposed;
        // Measured and not saved: the title marks it.
        QCOMPARE(form.windowTitle(), QString("Tarvik - Tarvik v5.01 - Tarvik[*]"));
        // The title text contains [*] whether or not there are changes, because Qt turns the
        // placeholder into a star only for display. The modified flag is what tells the two states
        // apart.
        QVERIFY(form.isWindowModified());
        // Also records the name the dialog offered, which is checked separately from the name the
        // file is saved under.
        chooseFile(path, &proposed);
        choose(form, "submenu_SaveAs");
        QVERIFY(proposed.startsWith("Project_"));
        QCOMPARE(form.windowTitle(), QString("round.tPRJ[*] - Tarvik - Tarvik v5.01 - Tarvik"));
        QVERIFY(!form.isWindowModified());
        // A file without pictures takes 1132 bytes plus 8 for each value, here 1132 + 80 = 1212. A
        // change in the record's layout shows up here first.
        QCOMPARE(readFile(path).size(), 1132 + 8 * 10);
        // The folder is stored with the system's own separators and one at the end.
        QCOMPARE(QString::fromStdString(form.app().settings().lastDirectory),
            QDir::toNativeSeparators(m_folder->path() + "/"));

        {
            Answerer ok(MessageDlgResult::OK);
            // New ends in the device dialog; leave it with Cancel.
            whenModal([this](QWidget*) { dialog().findChild<QPushButton*>("Button_Cancel")->click(); });
            // New empties the series but keeps the machine's name, which is checked below.
            choose(form, "submenu_New");
            QCOMPARE(ok.questions.size(), 0); // just saved: nothing to lose
        }
        QVERIFY(form.measurement().series().empty());
        QCOMPARE(form.windowTitle(), QString("Tarvik - Tarvik v5.01 - Tarvik[*]"));
        QCOMPARE(control<QLabel>(form, "Label_MachineID")->text(), QString("Press 4"));

        // Changes Open must undo: another device and another height in the dialog.
        dialog().findChild<QLineEdit*>("Edit_ScannerHeight")->setText("50");
        // Works on a copy and hands it back through selectDevice(), so that the kind now differs
        // from the one in the file.
        SelectedSafetyDevice door = form.measurement().device();
        door.selection.kindNumber = storedNumber(SafetyDeviceKind::Door);
        form.app().selectDevice(door);
        // Overwritten by hand: if Open didn't write the label again, the old text would be found
        // below.
        control<QLabel>(form, "Label_DeviceParams")->setText("---");

        // No Answerer is installed: New has left the series empty, so Open should go straight to
        // the file.
        chooseFile(path);
        choose(form, "submenu_Open");
        QCOMPARE(form.measurement().series().count(), size_t(10));
        QCOMPARE(form.windowTitle(), QString("round.tPRJ[*] - Tarvik - Tarvik v5.01 - Tarvik"));
        QVERIFY(!form.isWindowModified());
        // Kind, height, label, dialog field and distance are checked one by one, since each was
        // changed or cleared and could be left behind on its own.
        QCOMPARE(form.measurement().selection().kindNumber, int32_t(storedNumber(SafetyDeviceKind::Scanner)));
        QCOMPARE(form.measurement().selection().height, 1000.0);
        QCOMPARE(control<QLabel>(form, "Label_DeviceParams")->text(), QString("H=1000 mm"));
        QCOMPARE(dialog().findChild<QLineEdit*>("Edit_ScannerHeight")->text(), QString("1000"));
        QCOMPARE(control<QLabel>(form, "Label_SafetyDistanceValue")->text(), distance);
    }

    void picturesOfThePicturesDialogTravelWithTheProject()
    {
        MainWindow& form = shownForm({ 100, 110, 120 });
        ReportPicturesDialog& images = *form.reportPicturesDialog();
        // The three last numbers are the colour of the whole picture. They differ from one
        // another, so a swapped order of components would be noticed.
        images.setPicture(0, Picture::filled(640, 480, 10, 200, 30));
        images.setNote(0, "Light curtain at the press");
        images.setIncludeInReport(0, true);

        const QString path = m_folder->filePath("pictures.tPRJ");
        chooseFile(path);
        choose(form, "submenu_SaveAs");
        // The base of 1132 bytes, 24 for three values, and 921,654 for the picture, which is 640 x
        // 480 x 3 + 54.
        QCOMPARE(readFile(path).size(), 1132 + 8 * 3 + 921654);

        // Picture, note and check mark are all made different from the file, so finding the old
        // ones later proves that they were read.
        images.setPicture(0, Picture {});
        images.setNote(0, "changed");
        images.setIncludeInReport(0, false);
        // Changed since the save: Open asks before it replaces them.
        Answerer ok(MessageDlgResult::OK);
        chooseFile(path);
        choose(form, "submenu_Open");
        // Exactly one question: the one before the replacement. Failures to open are reported
        // through the same Answerer, so a second entry would mean that the file wasn't read.
        QCOMPARE(ok.questions.size(), 1);
        QCOMPARE(images.picture(0).width, 640);
        // The second component of the first pixel, 200 in the fill colour above.
        QCOMPARE(int(images.picture(0).rgb[1]), 200);
        QCOMPARE(images.note(0), QString("Light curtain at the press"));
        QVERIFY(images.includeInReport(0));
    }

    void openShowsTheStoredTextsAndKeepsTheFieldsTheFileLacks()
    {
        MainWindow& form = shownForm({});
        // Gives the measurement door and scanner figures that the file below doesn't contain. Door
        // is confirmed, so the kind in the file differs as well.
        whenModal([this](QWidget*) {
            dialog().findChild<QLineEdit*>("Edit_Door_C")->setText("850");
            dialog().findChild<QLineEdit*>("Edit_ScannerHeight")->setText("700");
            dialog().setCurrentPage(storedNumber(SafetyDeviceKind::Door));
            dialog().findChild<QPushButton*>("Button_OK")->click();
        });
        form.selectSafetyDevice();
        chooseFile(germanProject());
        choose(form, "submenu_Open");

        // The labels as stored, not in the language of this window.
        QCOMPARE(control<QLabel>(form, "Label_SafetyDevice")->text(), QString("Lichtvorhang horizontal"));
        QCOMPARE(control<QLabel>(form, "Label_DeviceParams")->text(), QString("H=500 mm"));
        QCOMPARE(control<QLabel>(form, "Label_MachineID")->text(), QString("Presse 2"));
        QCOMPARE(control<QLabel>(form, "Label_Note")->text(), QString("nach Umbau"));
        // The file's height in the field of its kind; C and the scanner height stay.
        QCOMPARE(dialog().findChild<QLineEdit*>("Edit_HLC_H")->text(), QString("500"));
        QCOMPARE(dialog().findChild<QLineEdit*>("Edit_Door_C")->text(), QString("850"));
        QCOMPARE(dialog().findChild<QLineEdit*>("Edit_ScannerHeight")->text(), QString("700"));
        // Just the HLC height is set and the other inputs keep their defaults. The label must
        // match this, so the 850 and 700 left from before mustn't influence the distance.
        SafetyDistanceInputs saved;
        saved.hlcHeight = 500;
        QCOMPARE(control<QLabel>(form, "Label_SafetyDistanceValue")->text(),
            distanceText(storedNumber(SafetyDeviceKind::Hlc), saved));
        // The kept value is in the measurement too, not just in the field of the dialog.
        QCOMPARE(form.measurement().device().parameters.doorC, std::optional<double>(850));
    }

    // The device dialog is made when first opened: opened after a file, it shows the file's
    // fields, and OK without an edit leaves the distance as the file gave it.
    void aDeviceDialogMadeAfterAnOpenShowsTheFile()
    {
        MeasurementData saved;
        saved.series.replaceAll(std::vector<double>(10, 100));
        saved.device.selection
            = { .kindNumber = storedNumber(SafetyDeviceKind::Hlc), .name = "Light curtain", .d = -1, .height = 500 };
        // Unlike germanProject(), this file is written with the parameters, the standard and the
        // mounted distance, so the dialog has something to show for each of them.
        saved.device.parameters.hlcHeight = 500;
        saved.device.parameters.standard = SafetyStandard::AnsiB11;
        saved.device.parameters.ansi = { .responseMs = 12, .brakeMonitor = false, .brakeMonitorMs = 0 };
        saved.device.mountedDistanceMm = 1800;
        saved.measuredAt = 1'700'000'000;
        ProjectRecord record;
        const QString path = m_folder->filePath("hlc.tPRJ");
        QVERIFY(writeMeasurementProject(path.toStdString(), saved, record));

        MainWindow& form = shownForm({});
        // Settings and file name the same standard here. The case where they differ is tested in
        // settingsKeepTheProjectsStandard().
        form.app().changeSettings([&](ProgramSettings& settings) { settings.standard = SafetyStandard::AnsiB11; });
        // Asks whether the dialog exists without making it. If it did exist, the test would no
        // longer cover a dialog made after the file was opened.
        QVERIFY(!form.windows().made<DeviceSelectionDialog>());
        chooseFile(path);
        choose(form, "submenu_Open");
        // Read before the first call of dialog(), so that it holds what the file alone produced.
        // The inputs below are copied for the same reason.
        const QString distance = control<QLabel>(form, "Label_SafetyDistanceValue")->text();
        const SafetyDistanceInputs opened = form.measurement().device().parameters;

        QCOMPARE(dialog().findChild<QLineEdit*>("Edit_HLC_H")->text(), QString("500"));
        QCOMPARE(dialog().findChild<QLineEdit*>("Edit_MountedDistance")->text(), QString("1800"));
        QCOMPARE(dialog().findChild<QLineEdit*>("Edit_ResponseTime")->text(), QString("12"));
        // The box has the opposite sense to the field: brakeMonitor is false, so "no brake
        // monitor" is checked.
        QVERIFY(dialog().findChild<QCheckBox*>("CheckBox_NoBrakeMonitor")->isChecked());
        QCOMPARE(dialog().standard(), SafetyStandard::AnsiB11);
        // OK reads the fields back into the measurement. A field that the new dialog had filled
        // with a default would change the parameters or the distance here.
        whenModal([this](QWidget*) { dialog().findChild<QPushButton*>("Button_OK")->click(); });
        form.selectSafetyDevice();
        QCOMPARE(form.measurement().selection().kindNumber, storedNumber(SafetyDeviceKind::Hlc));
        QCOMPARE(form.measurement().device().parameters.hlcHeight, opened.hlcHeight);
        QCOMPARE(form.measurement().device().parameters.ansi, opened.ansi);
        QCOMPARE(form.measurement().device().mountedDistanceMm, std::optional<double>(1800));
        QCOMPARE(control<QLabel>(form, "Label_SafetyDistanceValue")->text(), distance);
    }

    void cancelInTheDeviceDialogKeepsTheSelectionAndItsFields()
    {
        MainWindow& form
            = shownForm(std::initializer_list<double>({ 100, 100, 100, 100, 100, 100, 100, 100, 100, 100 }));
        const QString distance = control<QLabel>(form, "Label_SafetyDistanceValue")->text();
        // A copy, not a reference, so that it can't change along with the measurement while the
        // dialog is open.
        const SafetyDistanceInputs before = form.measurement().device().parameters;
        // A number, a check box and a text are edited before Cancel, so the three sorts of field
        // are seen to go back.
        whenModal([this](QWidget*) {
            dialog().findChild<QLineEdit*>("Edit_VLC_d")->setText("30");
            dialog().findChild<QCheckBox*>("CheckBox_VLC_nonindustrial")->setChecked(true);
            dialog().findChild<QLineEdit*>("Edit_MachineID")->setText("typed, then cancelled");
            dialog().findChild<QPushButton*>("Button_Cancel")->click();
        });
        form.selectSafetyDevice();
        // The field itself is restored to 14 as well; otherwise the next OK would confirm what had
        // been cancelled.
        QCOMPARE(dialog().findChild<QLineEdit*>("Edit_VLC_d")->text(), QString("14"));
        QVERIFY(!dialog().findChild<QCheckBox*>("CheckBox_VLC_nonindustrial")->isChecked());
        QCOMPARE(control<QLabel>(form, "Label_SafetyDistanceValue")->text(), distance);
        QCOMPARE(control<QLabel>(form, "Label_MachineID")->text(), QString());
        QCOMPARE(form.measurement().device().parameters.d, before.d);
        QCOMPARE(form.measurement().device().parameters.nonIndustrial, before.nonIndustrial);

        // A value arriving later is computed with the confirmed parameters.
        form.app().appendStopTime(100);
        QCOMPARE(control<QLabel>(form, "Label_SafetyDistanceValue")->text(), distance);
    }

    void newKeepsTextsNotesAndDeviceInformation()
    {
        MainWindow& form = shownForm({ 100, 110 });
        // Takes a copy, changes the serial number and sets it again, leaving the other device
        // information as it was.
        DeviceInfo info = form.measurement().deviceInfo();
        info.serialNumber = "00000000000042";
        form.app().setDeviceInfo(info);
        form.app().setMachineTexts("Press 9", "left side");
        ReportPicturesDialog& images = *form.reportPicturesDialog();
        // Slot 1 gets a picture, a note and a check mark because New treats them differently: the
        // first and last are cleared, the note stays.
        images.setPicture(1, Picture::filled(640, 480, 1, 2, 3));
        images.setNote(1, "guard");
        images.setIncludeInReport(1, true);

        // The two values are unsaved, so New may not discard them unasked. OK lets it go on to the
        // device dialog.
        Answerer ok(MessageDlgResult::OK);
        whenModal([this](QWidget*) { dialog().findChild<QPushButton*>("Button_Cancel")->click(); });
        choose(form, "submenu_New");
        QVERIFY(form.measurement().series().empty());
        QCOMPARE(control<QLabel>(form, "Label_Count")->text(), QString("0"));
        QVERIFY(images.picture(1).isNull());
        QVERIFY(!images.includeInReport(1));
        QCOMPARE(images.note(1), QString("guard"));
        QCOMPARE(control<QLabel>(form, "Label_MachineID")->text(), QString("Press 9"));
        QCOMPARE(control<QLabel>(form, "Label_Note")->text(), QString("left side"));
        // The serial number is text and keeps its leading zeros.
        QCOMPARE(form.measurement().deviceInfo().serialNumber, std::string("00000000000042"));
    }

    void picturesDialogEditsTheMeasurement()
    {
        MainWindow& form = shownForm({});
        ReportPicturesDialog& images = *form.reportPicturesDialog();
        // Slots count from 0 and the names shown from 1, so slot 2 starts with the note Image 3
        // and belongs to CheckBox3.
        QCOMPARE(form.measurement().picture(2).note, std::string("Image 3"));
        images.setNote(2, "from the left");
        images.setPicture(2, Picture::filled(2, 2, 9, 9, 9));
        // Uses the check box itself instead of setIncludeInReport(), so the path from a user's
        // click to the measurement is tested too.
        images.findChild<QCheckBox*>("CheckBox3")->setChecked(true);
        // Nothing was confirmed in between: edits in this dialog reach the measurement at once.
        const MeasurementPicture& slot = form.measurement().picture(2);
        QCOMPARE(slot.note, std::string("from the left"));
        QCOMPARE(slot.picture.width, 2);
        QVERIFY(slot.include);
    }

    // Values changed outside the program after the save: the file opens with the block's
    // mounting and standard, and a warning says so.
    void alteredValuesOpenWithAWarning()
    {
        MainWindow& form = shownForm({});
        MeasurementData saved;
        saved.series.replaceAll(std::vector<double>(10, 100));
        saved.device.mountedDistanceMm = 850;
        const QString path = m_folder->filePath("altered.tPRJ");
        ProjectRecord record;
        QVERIFY(writeMeasurementProject(path.toStdString(), saved, record, 1'700'000'000));
        QFile file(path);
        // ReadWrite keeps the content. One byte is overwritten and the length stays the same, so
        // the file can still be read to its end.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(4));
        QVERIFY(file.write("\x01", 1) == 1);
        // Closing writes the buffered byte to disk; before that, the program could still read the
        // unaltered file.
        file.close();

        QString warning;
        int tries = 0;
        // Looks for the message box every 10 ms, up to 200 times, about two seconds. The function
        // is held in a std::function so that it can schedule itself again. The text is copied
        // before accept(), as the box may be gone afterwards.
        std::function<void()> answer = [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                warning = box->text();
                box->accept();
            } else if (++tries < 200) {
                QTimer::singleShot(10, answer);
            }
        };
        // Started before the file is opened, because the warning holds up openProjectFile() and
        // the timer runs inside the box's own event loop.
        QTimer::singleShot(0, answer);
        // Called directly instead of through the menu to get the result: a warning about altered
        // values still counts as opened.
        QCOMPARE(form.app().fileCommands().openProjectFile(path), ProjectActions::OpenResult::Opened);
        QVERIFY2(warning.contains("changed after it was saved"), qPrintable(warning));
        QVERIFY(form.measurement().data().valuesAlteredAfterSave);
        QCOMPARE(form.measurement().device().mountedDistanceMm, std::optional<double>(850));
    }

    // SIGTERM: nobody can answer the close question; the settings are written and the values
    // kept in a recovery file in the last project folder.
    void terminationKeepsTheValuesAndTheSettings()
    {
#ifdef _WIN32
        // raise(SIGTERM) would end the test program itself.
        QSKIP("Windows sends a windowed program no SIGTERM: it closes its window");
#endif
        MainWindow& form = shownForm({ 100, 110, 120 });
        // The recovery file is written to the last project folder, so this keeps it inside the
        // test's own folder.
        form.app().changeSettings(
            [&](ProgramSettings& settings) { settings.lastDirectory = m_folder->path().toStdString(); });
        // Has to exist before the signal is raised, because the default action of SIGTERM is to
        // end the process.
        TerminationRequests requests;
        connect(
            &requests, &TerminationRequests::terminationRequested, &form, [&form] { form.endOnTerminationRequest(); });
        // Connected after the window's handler. Both are called in the same emission and in that
        // order, so the handler has finished when wait() returns.
        QSignalSpy requested(&requests, &TerminationRequests::terminationRequested);
        ::raise(SIGTERM);
        QVERIFY(requested.wait(5000));
        // The name is asked of the window; the test fixes just its folder and ending.
        const QString kept = form.recoveryFile();
        QVERIFY2(kept.startsWith(m_folder->path()) && kept.endsWith("_unsaved.tPRJ"), qPrintable(kept));
        const auto read = readProjectFile(kept.toStdString());
        QVERIFY(read);
        // The file is read by the ordinary reader and not through a window, which shows that it is
        // a complete project and not a partial dump.
        QCOMPARE(read.value().values, (std::vector<double> { 100, 110, 120 }));
        QVERIFY(QFile::exists(m_folder->filePath("tarvik.ini")));
        // No Answerer is installed: the window must close without asking, even though three values
        // were unsaved.
        QVERIFY(!form.isVisible());
    }

    void failedOpenLeavesTheMeasurement()
    {
        MainWindow& form = shownForm({ 100, 200, 300 });
        const QString path = m_folder->filePath("broken.tPRJ");
        // 24 bytes in all, while a project without any values takes 1132, so reading must fail
        // before the content can be used.
        writeFile(path, QByteArray("\xff\xff\xff\x7f", 4) + QByteArray(20, '\0'));
        Answerer ok(MessageDlgResult::OK);
        chooseFile(path);
        choose(form, "submenu_Open");
        // The unsaved values are asked about first; then the file is named with what is wrong.
        QCOMPARE(ok.questions,
            (QStringList { "The measured values have not been saved. Are you sure you want to open another project? "
                           "They will be lost!",
                QString("The project file %1 cannot be opened.\n\nThe file ends too early: it is incomplete or not a "
                        "project file.")
                    .arg(QDir::toNativeSeparators(path)) }));
        // The question was answered with OK, so the values could have been dropped. They stay
        // because the file could not be read.
        QCOMPARE(form.measurement().series().count(), size_t(3));
        QCOMPARE(control<QLabel>(form, "Label_Count")->text(), QString("    3"));
    }

    // The demo counts only as the sole argument, so /demo beside a project gives no demo but still
    // the project. An empty argument is passed over, and of two projects the first is taken.
    void startArgumentsAreRead_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("demo");
        QTest::addColumn<QString>("project");
        QTest::newRow("none") << QStringList {} << false << QString();
        QTest::newRow("demo in capitals") << QStringList { "/DEMO" } << true << QString();
        QTest::newRow("a project") << QStringList { "a.tPRJ" } << false << QString("a.tPRJ");
        QTest::newRow("demo and a project") << QStringList { "/demo", "a.tPRJ" } << false << QString("a.tPRJ");
        QTest::newRow("two projects: the first")
            << QStringList { "", "a.tPRJ", "b.tPRJ" } << false << QString("a.tPRJ");
    }

    void startArgumentsAreRead()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, demo);
        QFETCH(QString, project);
        // Reads the list without a window and touches no file, so the names in the table needn't
        // exist.
        const StartArguments start = readStartArguments(arguments);
        QCOMPARE(start.demo, demo);
        QCOMPARE(start.projectPath, project);
    }

    // "tarvik PROJECT.tPRJ" (a double-clicked project file) opens the project once the window
    // is shown, as Open does: saved, titled, its folder the last folder. A relative path is
    // taken from the folder the program was started in.
    void projectNamedOnTheCommandLineOpens_data()
    {
        QTest::addColumn<bool>("relative");
        QTest::newRow("absolute path") << false;
        QTest::newRow("relative path") << true;
    }

    void projectNamedOnTheCommandLineOpens()
    {
        QFETCH(bool, relative);
        const QString path = germanProject();
        // Remembered because the current folder belongs to the whole process and would otherwise
        // stay changed for later tests.
        const QString startFolder = QDir::currentPath();
        if (relative)
            QVERIFY(QDir::setCurrent(m_folder->path()));
        MainWindow& form = shownForm({}, { ".", "," }, { relative ? QString("german.tPRJ") : path });
        // Set back before the event loop has had a chance to open the project. The relative name
        // still works only if it was resolved at start-up, not when the file is opened.
        QVERIFY(QDir::setCurrent(startFolder));
        // The file is opened after the window is shown, so the check is repeated while events run.
        // Once the values are there, the checks below needn't wait.
        QTRY_COMPARE(form.measurement().series().count(), size_t(10));
        QCOMPARE(form.measurement().selection().kindNumber, int32_t(storedNumber(SafetyDeviceKind::Hlc)));
        QCOMPARE(control<QLabel>(form, "Label_MachineID")->text(), QString("Presse 2"));
        QCOMPARE(form.windowTitle(), QString("german.tPRJ[*] - Tarvik - Tarvik v5.01 - Tarvik"));
        QVERIFY(!form.isWindowModified());
        QCOMPARE(QString::fromStdString(form.app().settings().lastDirectory),
            QDir::toNativeSeparators(m_folder->path()) + QDir::separator());
        // The project's name was the sole argument and must not be taken for the demo.
        QVERIFY(!control<QPushButton>(form, "Btn_Demo")->isVisible());
    }

    // A file that cannot be opened gets Open's warning; the window starts empty.
    void projectOnTheCommandLineThatCannotBeOpened_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        QTest::newRow("damaged") << QByteArray("\xff\xff\xff\x7f", 4) + QByteArray(20, '\0')
                                 << QString("The file ends too early: it is incomplete or not a project file.");
        // Empty content means that no file is written at all, which is how this row gets a missing
        // file and not an empty one.
        QTest::newRow("missing") << QByteArray() << QString("The file does not exist.");
    }

    void projectOnTheCommandLineThatCannotBeOpened()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        const QString path = m_folder->filePath("broken.tPRJ");
        if (!content.isEmpty())
            writeFile(path, content);
        // Installed before the window is made, because the warning comes by itself soon after
        // show().
        Answerer ok(MessageDlgResult::OK);
        MainWindow& form = shownForm({}, { ".", "," }, { path });
        // One message and no more: an empty window has no values to lose, so the question about
        // unsaved values must not come first.
        QTRY_COMPARE(ok.questions.size(), 1);
        QCOMPARE(ok.questions.front(),
            QString("The project file %1 cannot be opened.\n\n%2").arg(QDir::toNativeSeparators(path), reason));
        QVERIFY(form.measurement().series().empty());
        QCOMPARE(form.windowTitle(), QString("Tarvik - Tarvik v5.01 - Tarvik[*]"));
    }

    // Tools > Machine History reads the last project folder; a double-clicked test opens as
    // the project, asking Open's question first when the values shown would be lost.
    void machineHistoryOpensATest_data()
    {
        QTest::addColumn<bool>("valuesShown");
        QTest::addColumn<bool>("answerOk");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("countAfter");
        QTest::newRow("nothing to lose") << false << false << 0 << 12;
        QTest::newRow("values kept") << true << false << 1 << 3;
        QTest::newRow("values given up") << true << true << 1 << 12;
    }

    void machineHistoryOpensATest()
    {
        QFETCH(bool, valuesShown);
        QFETCH(bool, answerOk);
        QFETCH(int, questions);
        QFETCH(int, countAfter);
        MeasurementData saved;
        saved.series.replaceAll(std::vector<double>(12, 150));
        saved.machineId = "Press 9";
        saved.measuredAt = 1'700'000'000;
        ProjectRecord record;
        QVERIFY(writeMeasurementProject(m_folder->filePath("press9.tPRJ").toStdString(), saved, record));

        MainWindow& form = valuesShown ? shownForm({ 100, 200, 300 }) : shownForm({});
        // The history looks in the last project folder, so it has to be set before the window is
        // opened.
        form.app().changeSettings(
            [&](ProgramSettings& settings) { settings.lastDirectory = m_folder->path().toStdString(); });
        form.findChild<QAction*>("submenu_MachineHistory")->trigger();
        auto* history = form.findChild<MachineHistoryWindow*>();
        QVERIFY(history && history->isVisible());
        QCOMPARE(history->folder(), m_folder->path());
        // The folder is scanned in the background, so the table may still be empty when the window
        // appears.
        QTRY_VERIFY(!history->isScanning());
        auto* table = history->findChild<QTableView*>("Table_Tests");
        // The folder also holds the file that init() writes; only the project becomes a row.
        QCOMPARE(table->model()->rowCount(), 1);

        // Installed this late so that it records only what the double-click leads to.
        Answerer answer(answerOk ? MessageDlgResult::OK : MessageDlgResult::Cancel);
        // The rectangle is in viewport coordinates, which is why the mouse events are sent to the
        // viewport and not to the table.
        const QRect cell = table->visualRect(table->model()->index(0, 0));
        // A double-click is a click and a second press the system reports as double.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(answer.questions.size(), questions);
        if (questions)
            QVERIFY(answer.questions.front().startsWith("The measured values have not been saved."));
        // With Cancel the three values stay; otherwise the twelve from the file take their place.
        QCOMPARE(form.measurement().series().count(), size_t(countAfter));
        if (countAfter == 12)
            QCOMPARE(control<QLabel>(form, "Label_MachineID")->text(), QString("Press 9"));
    }

    // The standard belongs to the measurement. A project measured under ANSI that fails: Tools >
    // Settings shows ISO, OK without a change must leave it ANSI and FAIL; so must a change of
    // the setting. File > New then starts under the settings' standard. An HLC at 100 mm with
    // ten values of 100 ms requires 54.3 in (1,380 mm) under ANSI and 1,320 mm under ISO.
    void settingsKeepTheProjectsStandard()
    {
        MeasurementData saved;
        saved.series.replaceAll(std::vector<double>(10, 100));
        saved.device.selection = { .kindNumber = storedNumber(SafetyDeviceKind::Hlc),
            .name = "Horizontal Light Curtain",
            .d = -1,
            .height = 100 };
        saved.device.parameters.hlcHeight = 100;
        saved.device.parameters.standard = SafetyStandard::AnsiB11;
        // Chosen between the two requirements: 1350 is below 1380 and above 1320, so the verdict
        // turns from FAIL to PASS with the standard alone.
        saved.device.mountedDistanceMm = 1350;
        saved.device.displayedName = "Horizontal Light Curtain";
        saved.device.displayedParams = "H=100 mm";
        ProjectRecord record;
        const QString path = m_folder->filePath("ansi.tPRJ");
        QVERIFY(writeMeasurementProject(path.toStdString(), saved, record));

        MainWindow& form = shownForm({});
        // The default must differ from the file's standard, or the test would prove nothing.
        QCOMPARE(form.app().settings().standard, SafetyStandard::Iso13855);
        chooseFile(path);
        choose(form, "submenu_Open");
        // A failed check in here leaves only the lambda: it is recorded as a failure, and the test
        // goes on with its next line.
        const auto shows = [&form](const char* standard, const char* verdict) {
            QCOMPARE(form.measurement().device().parameters.standard, SafetyStandard::AnsiB11);
            QCOMPARE(control<QLabel>(form, "Label_SafetyDistanceStandard")->text(), QString(standard));
            QVERIFY2(control<QLabel>(form, "Label_Verdict")->text().startsWith(verdict),
                qPrintable(control<QLabel>(form, "Label_Verdict")->text()));
        };
        shows("ANSI B11.19 / OSHA", "FAIL: mounted 1,350 mm < required 1,380");
        QCOMPARE(control<QLabel>(form, "Label_SafetyDistanceValue")->text(), QString("54.3 in (1,380 mm)"));

        // The middle round really changes the setting and the last one sets it back. The settings
        // therefore end at ISO, which is checked after the loop.
        for (const int choice : { 0, 1, 0 }) {
            // 0: ISO as the settings show it, unchanged at first; 1: ANSI.
            whenModal([choice](QWidget* modal) {
                auto* standard = modal->findChild<QComboBox*>("ComboBox_Standard");
                QVERIFY(standard);
                standard->setCurrentIndex(choice);
                modal->findChild<QPushButton*>("Button3")->click();
            });
            form.openSettings();
            shows("ANSI B11.19 / OSHA", "FAIL: mounted 1,350 mm < required 1,380");
            // The device dialog shows the measurement's standard, not the setting.
            QCOMPARE(dialog().standard(), SafetyStandard::AnsiB11);
        }
        QCOMPARE(form.app().settings().standard, SafetyStandard::Iso13855);

        // Changed in the device dialog, the measurement's standard does change.
        whenModal([this](QWidget*) {
            dialog().findChild<QComboBox*>("ComboBox_Standard")->setCurrentIndex(0);
            dialog().findChild<QPushButton*>("Button_OK")->click();
        });
        form.selectSafetyDevice();
        QCOMPARE(form.measurement().device().parameters.standard, SafetyStandard::Iso13855);
        QVERIFY(control<QLabel>(form, "Label_Verdict")->text().startsWith("PASS"));

        // A new measurement takes the settings' standard.
        form.app().changeSettings([&](ProgramSettings& settings) { settings.standard = SafetyStandard::AnsiB11; });
        {
            Answerer ok(MessageDlgResult::OK);
            // New ends in the device dialog. OK is used here, so the dialog must already show the
            // new standard or it would write the old one back.
            whenModal([this](QWidget*) { dialog().findChild<QPushButton*>("Button_OK")->click(); });
            choose(form, "submenu_New");
        }
        QCOMPARE(form.measurement().series().count(), size_t(0));
        QCOMPARE(form.measurement().device().parameters.standard, SafetyStandard::AnsiB11);
        QCOMPARE(dialog().standard(), SafetyStandard::AnsiB11);
    }

    // Pictures of the real windows for the documentation, on a display with a window manager:
    //   TARVIK_DESKTOP_SHOTS=folder QT_QPA_PLATFORM=xcb test_ui_main_window_files desktopScreenshots
    // The open-file error over the main window, and the title with the file's name and the mark.
    void desktopScreenshots()
    {
        const QString folder = QString::fromLocal8Bit(qgetenv("TARVIK_DESKTOP_SHOTS"));
        if (folder.isEmpty())
            QSKIP("set TARVIK_DESKTOP_SHOTS to write the pictures");
        MainWindow& form = shownForm({ 212.4, 215.0, 209.8, 218.2, 214.6, 211.1, 216.9, 213.3, 210.7, 217.5 });
        form.app().setMachineTexts("Press 4", "Light curtain, front");
        form.move(40, 40);
        const QString saved = m_folder->filePath("Press 4 - 2026-12-15.tPRJ");
        chooseFile(saved);
        choose(form, "submenu_SaveAs");
        // The wait gives the window manager time to draw. Window 0 stands for the whole screen, so
        // title bars and the box above the main window are in the picture, which a grab of the
        // widget would leave out.
        const auto grabScreen = [](const QString& path) {
            QTest::qWait(400);
            QVERIFY(QGuiApplication::primaryScreen()->grabWindow(0).save(path));
        };

        const QString broken = m_folder->filePath("Press 4 - damaged.tPRJ");
        // 44 bytes are too few for a project, so Open shows its error.
        writeFile(broken, QByteArray("\x10\x00\x00\x00", 4) + QByteArray(40, '\0'));
        chooseFile(broken);
        // Started before the command, which blocks while the box is open. Return closes the box
        // after the picture is taken, and only then does choose() come back.
        QTimer::singleShot(800, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            grabScreen(folder + "/desktop_open_error.png");
            QTest::keyClick(box, Qt::Key_Return);
        });
        choose(form, "submenu_Open");

        form.app().appendStopTime(219.0); // a value since the save: the title marks it
        QVERIFY(form.isWindowModified());
        grabScreen(folder + "/desktop_title.png");
    }

    void importUnderCommaLocale()
    {
        MainWindow& form = shownForm({ 1, 2, 3, 4, 5 }, kCommaLocale);
        // Switched on so that the check after the import can tell whether the import left the
        // setting alone.
        form.app().changeSettings([&](ProgramSettings& settings) { settings.soundEnabled = true; });
        const QString path = m_folder->filePath("values.txt");
        // One line counts: 12,5. In 12.5 the point isn't a decimal sign under this locale, 1.234,5
        // has a thousands separator, which isn't accepted even where it is correct, and -3 is out
        // of range.
        writeFile(path, "12,5\r\n12.5\r\n1.234,5\r\n-3\r\n");
        chooseFile(path);
        // One message after the import says what it did.
        QString message;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // Arranged before the import, whose closing message blocks. Text and icon are copied while
        // the box still exists.
        answerMessageBox([&](QMessageBox* box) {
            message = box->text();
            icon = box->icon();
        });
        choose(form, "Import1");
        // Five values from before and one added: an import appends and does not replace.
        QCOMPARE(form.measurement().series().count(), size_t(6));
        QCOMPARE(form.measurement().series().at(5), 12.5);
        QVERIFY(form.app().settings().soundEnabled);
        QCOMPARE(control<QLabel>(form, "Label_Count")->text(), QString("    6"));
        QCOMPARE(icon, QMessageBox::Information);
        // Skipped lines are named by their numbers in the file, counted from 1, and the upper
        // limit is written in the user's locale. fromUtf8 is needed for the ≤ sign.
        QCOMPARE(message,
            QDir::toNativeSeparators(path)
                + QString::fromUtf8("\n\nValues added: 1\nLines skipped: 3 (line numbers: 2, 3, 4)\nA line counts "
                                    "when it holds one stop time in the range 0 < t ≤ 13.421,772 ms."));
    }
};

// Supplies main() with a QApplication; the generated moc code is included here because the class
// isn't declared in a header.
QTEST_MAIN(MainWindowFilesTest)
#include "MainWindowFilesTest.moc"
