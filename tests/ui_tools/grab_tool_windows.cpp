// Writes pictures of the tool windows with typical inputs, for the documentation:
//   grab_tool_windows OUTPUT_FOLDER [LANGUAGE_FILE]
// Not a test; run it offscreen (QT_QPA_PLATFORM=offscreen) after a change of a window's layout.
// With a language file the windows show its texts, to check that they fit.

#include "core/SafetyDevice.h"
#include "language/TextCatalogue.h"
#include "project/MeasurementProject.h"
#include "project/ProjectFile.h"
#include "settings/ProgramSettings.h"
#include "ui/AboutDialog.h"
#include "ui/CalculatorWindow.h"
#include "ui/DeviceSelectionDialog.h"
#include "ui/MachineHistoryWindow.h"
#include "ui/SafetyAdvisorWindow.h"
#include "ui/SettingsDialog.h"
#include "ui/StandardFields.h"
#include "ui/TextApplier.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdio>

using namespace tarvik;

namespace {

// Shows `window`, writes its picture to `name` in `folder` and hides it again. False means the
// picture was not written; the reason is on stderr and the window stays shown. Nothing here makes
// the folder, so it must exist.
bool save(QWidget& window, const QDir& folder, const char* name)
{
    // A widget gets its final layout only when it is shown and its pending events have run; a
    // picture taken earlier could show the fields unplaced.
    window.show();
    QApplication::processEvents();
    const QString path = folder.filePath(QString::fromLatin1(name));
    // The suffix of the path picks the image format, so each name has to end in one Qt can write,
    // such as .png.
    if (!window.grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    // Hidden so that the caller can change the same window and save it again, as main() does for
    // each page of the calculator.
    window.hide();
    return true;
}

// Ten stop times around `testTime` (ms), the largest at it.
std::vector<double> valuesAround(double testTime)
{
    std::vector<double> values;
    // i * 7 % 10 gives 0, 7, 4, 1, 8, 5, 2, 9, 6, 3: each digit once, in mixed order. For a test
    // time of 120 the values start 120, 115.8, 117.6, 119.4 and the smallest is 114.6. Nothing is
    // random, so the pictures stay the same from run to run.
    for (int i = 0; i < 10; ++i)
        values.push_back(testTime - (i * 7 % 10) * 0.6);
    return values;
}

// A test of a two-hand control on `date` (UTC), as this program saves it.
bool saveTest(const QDir& folder, const char* name, const char* machine, double testTime, const char* date,
    std::optional<double> mounted, const tarvik::TestDetails& details = {})
{
    tarvik::MeasurementData data;
    data.test = details;
    data.machineId = machine;
    data.series.replaceAll(valuesAround(testTime));
    data.device.setup.kindNumber = tarvik::storedNumber(tarvik::SafetyDeviceKind::TwoHand);
    // Without a value the test is saved with no mounted distance, as for the robot cell.
    data.device.mountedDistanceMm = mounted;
    // The date has to be valid ISO text ending in Z. Without the Z Qt would read it as local time,
    // and the saved moment would change with the computer's time zone.
    data.measuredAt = QDateTime::fromString(QString::fromLatin1(date), Qt::ISODate).toSecsSinceEpoch();
    tarvik::ProjectRecord record;
    // `name` may hold a subfolder, such as 2024/PL-3.tPRJ; the caller makes that folder first. The
    // record is only needed for the call and is dropped afterwards.
    return tarvik::writeMeasurementProject(folder.filePath(QString::fromLatin1(name)).toStdString(), data, record).ok();
}

// A test saved by a program that records no time of measurement: its date is the file's.
bool saveOldTest(const QDir& folder, const char* name, const char* machine, double testTime, const char* date)
{
    // Only the machine and the kind of device are filled in, and the file is written with
    // writeProjectFile() instead of writeMeasurementProject(), so that no time of measurement is
    // handed over.
    tarvik::ProjectRecordFields fields;
    fields.machineId = machine;
    fields.kindNumber = tarvik::storedNumber(tarvik::SafetyDeviceKind::TwoHand);
    tarvik::ProjectRecord record;
    record.store(fields);
    const QString path = folder.filePath(QString::fromLatin1(name));
    if (!tarvik::writeProjectFile(path.toStdString(), valuesAround(testTime), record, {}))
        return false;
    // The time is set last, since writing the file sets it anew. setFileTime() needs an open file,
    // and ReadWrite opens it without emptying it, which WriteOnly alone would do.
    QFile file(path);
    return file.open(QIODevice::ReadWrite)
        && file.setFileTime(
            QDateTime::fromString(QString::fromLatin1(date), Qt::ISODate), QFileDevice::FileModificationTime);
}

// The machine history of three machines; the brake press' stop time rises enough to warn.
bool saveMachineHistory(const QDir& output, const tarvik::TextCatalogue& texts, const tarvik::NumberLocale& locale)
{
    // Qt replaces the X's by random characters and removes the folder with its files at the end of
    // the function. The window is declared later, so it is gone before its folder is.
    QTemporaryDir projects(QDir::temp().filePath(QStringLiteral("Projects-XXXXXX")));
    const QDir folder(projects.path());
    // The year folders have to be there before the first saveTest(). After a failure `written`
    // stays false and the && chains below skip the remaining files.
    bool written = folder.mkpath(QStringLiteral("2024")) && folder.mkpath(QStringLiteral("2025"))
        && folder.mkpath(QStringLiteral("2026"));
    // The brake press climbs from 120 to 152 ms, about 27 % above its first test. The others stay
    // nearly level, the press line between 184 and 186 ms and the robot cell between 95 and 98 ms
    // with its old test, so the rise stands out against them.
    const struct {
        const char* name;
        const char* machine;
        double testTime;
        const char* date;
        std::optional<double> mounted;
    } tests[] = {
        { "2024/BP-12_commissioning.tPRJ", "Brake press BP-12", 120, "2024-02-12T09:30:00Z", 520.0 },
        { "2025/BP-12_annual.tPRJ", "Brake press BP-12", 128, "2025-02-10T10:05:00Z", 520.0 },
        { "2025/BP-12_after_repair.tPRJ", "Brake press BP-12", 131, "2025-09-22T14:40:00Z", 520.0 },
        { "2026/BP-12_annual.tPRJ", "Brake press BP-12", 152, "2026-02-09T08:55:00Z", 520.0 },
        { "2024/PL-3.tPRJ", "Press line 3 / PL-3", 184, "2024-05-06T11:00:00Z", 600.0 },
        { "2025/PL-3.tPRJ", "Press line 3 / PL-3", 186, "2025-05-05T11:20:00Z", 600.0 },
        { "2026/PL-3.tPRJ", "Press line 3 / PL-3", 185, "2026-05-04T10:45:00Z", 600.0 },
        { "2025/RC-2.tPRJ", "Robot cell RC-2", 96, "2025-11-03T13:15:00Z", std::nullopt },
        { "2026/RC-2.tPRJ", "Robot cell RC-2", 98, "2026-03-16T09:10:00Z", std::nullopt },
    };
    for (const auto& test : tests)
        written = written && saveTest(folder, test.name, test.machine, test.testTime, test.date, test.mounted);
    // The robot cell's only test of 2024, so its history starts with a date taken from the file.
    written = written && saveOldTest(folder, "2024/RC-2_old.tPRJ", "Robot cell RC-2", 95, "2024-10-28T16:00:00Z");
    if (!written) {
        std::fprintf(stderr, "cannot write the projects of the machine history\n");
        return false;
    }
    MachineHistoryWindow history;
    history.setNumberLocale(locale);
    history.applyTexts(texts);
    // A fixed size keeps the picture the same whatever size the window would choose itself.
    history.resize(1560, 760);
    history.show();
    history.scanFolder(projects.path());
    // scanFolder() returns while the scan may still run, so events are handled here, at most 20 ms
    // a turn, until it is over. There is no time limit.
    while (history.isScanning())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    // Chosen only after the scan, when the list of machines is complete.
    history.selectMachine(0);
    return save(history, output, "machine_history.png");
}

// Due dates: machines overdue, due soon and fine, the brake press with two positions, dated
// from today so that the states are the same whenever the picture is made.
bool saveMachineHistoryDue(const QDir& output, const tarvik::TextCatalogue& texts, const tarvik::NumberLocale& locale)
{
    // As in saveMachineHistory(), the folder goes with its files at the end of the function. The
    // names below have no subfolder, so no mkpath() is needed.
    QTemporaryDir projects(QDir::temp().filePath(QStringLiteral("Projects-XXXXXX")));
    const QDir folder(projects.path());
    const QDate today = QDate::currentDate();
    // Gives 10:00 UTC on that day as ISO text ending in Z, the form saveTest() reads. With today
    // at 2026-03-10, 90 days ago is 2025-12-10T10:00:00Z. Ten o'clock falls on the same calendar
    // day in the time zones from UTC-10 to UTC+13, so a date shown in local time does not slip by
    // a day.
    const auto daysAgo = [&](int days) {
        return today.addDays(-days).startOfDay(Qt::UTC).addSecs(10 * 3600).toString(Qt::ISODate).toStdString();
    };
    // An empty position is for machines whose tests name none.
    const auto details = [](const char* position, tarvik::TestReason reason) {
        tarvik::TestDetails test;
        test.position = position;
        test.reason = reason;
        return test;
    };
    // The age of the newest test sets the rows apart: 400 days for the front light curtain, 120
    // for the two-hand control, 345 for the press line, 90 for the robot cell and 380 for the saw.
    // Changing one of these ages can change the state the picture shows. The two-hand control also
    // rises from 150 to 182 ms and falls to 148 after its repair.
    const struct {
        const char* name;
        const char* machine;
        double testTime;
        int daysAgo;
        std::optional<double> mounted;
        tarvik::TestDetails test;
    } tests[] = {
        { "BP-12_front_1.tPRJ", "Brake press BP-12", 120, 790, 520.0,
            details("Front light curtain", tarvik::TestReason::FirstUse) },
        { "BP-12_front_2.tPRJ", "Brake press BP-12", 126, 400, 520.0,
            details("Front light curtain", tarvik::TestReason::Periodic) },
        { "BP-12_twohand_1.tPRJ", "Brake press BP-12", 150, 700, 560.0,
            details("Two-hand control", tarvik::TestReason::FirstUse) },
        { "BP-12_twohand_2.tPRJ", "Brake press BP-12", 182, 330, 560.0,
            details("Two-hand control", tarvik::TestReason::Periodic) },
        { "BP-12_twohand_3.tPRJ", "Brake press BP-12", 148, 120, 560.0,
            details("Two-hand control", tarvik::TestReason::AfterRepair) },
        { "PL-3_1.tPRJ", "Press line 3 / PL-3", 184, 720, 600.0, details("", tarvik::TestReason::Periodic) },
        { "PL-3_2.tPRJ", "Press line 3 / PL-3", 186, 345, 600.0, details("", tarvik::TestReason::Periodic) },
        { "RC-2_1.tPRJ", "Robot cell RC-2", 96, 380, std::nullopt, details("", tarvik::TestReason::FirstUse) },
        { "RC-2_2.tPRJ", "Robot cell RC-2", 98, 90, std::nullopt, details("", tarvik::TestReason::AfterChange) },
        { "S-7_1.tPRJ", "Saw S-7", 88, 380, 450.0, details("", tarvik::TestReason::Periodic) },
    };
    bool written = true;
    // The text made by daysAgo() is a temporary that lives until the whole expression is done, so
    // its c_str() stays valid throughout saveTest().
    for (const auto& test : tests)
        written = written
            && saveTest(
                folder, test.name, test.machine, test.testTime, daysAgo(test.daysAgo).c_str(), test.mounted, test.test);
    if (!written) {
        std::fprintf(stderr, "cannot write the projects of the due dates\n");
        return false;
    }
    MachineHistoryWindow history;
    history.setNumberLocale(locale);
    history.applyTexts(texts);
    history.resize(1560, 760);
    history.show();
    history.scanFolder(projects.path());
    while (history.isScanning())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    // Here a single position is selected, where the other picture selects a whole machine; again
    // only once the scan is over.
    history.selectPosition(0, 1);
    return save(history, output, "machine_history_due.png");
}

// Fills the line edit with the object name `field`, at any depth below `window`. The field must
// exist, since the result of the search is used unchecked. Both texts are read as Latin-1.
void setText(QWidget& window, const char* field, const char* text)
{
    window.findChild<QLineEdit*>(QString::fromLatin1(field))->setText(QString::fromLatin1(text));
}

} // namespace

// Exit code 0 means that every picture was written, 1 that at least one failed, 2 a wrong number
// of arguments.
int main(int argc, char** argv)
{
    // Made before the arguments are counted: QApplication takes Qt's own options, such as
    // -platform, out of argc and argv.
    QApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: grab_tool_windows OUTPUT_FOLDER [LANGUAGE_FILE]\n");
        return 2;
    }
    tarvik::TextCatalogue texts;
    tarvik::ProgramSettings languageSettings;
    // Without a language file the path is empty. The settings filled here serve only this call;
    // the settings dialog below gets its own.
    tarvik::loadTexts(argc == 3 ? std::filesystem::path(argv[2]) : std::filesystem::path(), texts, languageSettings);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // One number format for all windows, so that the pictures do not follow the system's.
    const tarvik::NumberLocale english { ".", "," };
    bool ok = true;

    CalculatorWindow calculator;
    calculator.setNumberLocale(english);
    setText(calculator, "Edit_VLC_t", "100");
    setText(calculator, "Edit_HLC_t", "100");
    setText(calculator, "Edit_Scanner_t", "100");
    setText(calculator, "Edit_Mat_t", "100");
    // In the order of the calculator's pages: the index is the page number, so a page added or
    // moved needs the same change here and in the loop's bound of 7.
    const char* const calculatorPages[] = { "calculator_vlc.png", "calculator_hlc.png", "calculator_scanner.png",
        "calculator_twohand.png", "calculator_estop.png", "calculator_door.png", "calculator_mat.png" };
    tarvik::applyTexts(&calculator, texts);
    calculator.setStandardTexts(texts.standardTexts());
    for (int page = 0; page < 7; ++page) {
        calculator.setCurrentPage(page);
        // save() stands before `ok`, so one failed picture does not stop the next ones, yet the
        // failure is kept for the exit code. The calls below do the same.
        ok = save(calculator, folder, calculatorPages[page]) && ok;
    }
    // The horizontal light curtain under ANSI, with a response time and a brake monitor.
    calculator.setCurrentPage(1);
    // The texts below are set through this widget instead of the window, so the search for the
    // line edits stays inside the fields of this page.
    auto* ansi = calculator.findChild<StandardFields*>(QStringLiteral("StandardFields_HLC"));
    ansi->setStandard(tarvik::SafetyStandard::AnsiB11);
    setText(*ansi, "Edit_ResponseTime", "10");
    setText(*ansi, "Edit_BrakeMonitorTime", "30");
    ok = save(calculator, folder, "calculator_hlc_ansi.png") && ok;

    SafetyAdvisorWindow advisor;
    advisor.setNumberLocale(english);
    tarvik::applyTexts(&advisor, texts);
    advisor.setStandardTexts(texts.standardTexts());
    ok = save(advisor, folder, "safety_advisor.png") && ok;

    // The device dialog under ANSI, with a mounted distance.
    DeviceSelectionDialog devices;
    devices.setNumberLocale(english);
    tarvik::applyTexts(&devices, texts);
    devices.setStandard(tarvik::SafetyStandard::AnsiB11);
    devices.setCurrentPage(1);
    setText(devices, "Edit_MountedDistance", "1500");
    setText(devices, "Edit_ResponseTime", "10");
    setText(devices, "Edit_BrakeMonitorTime", "30");
    ok = save(devices, folder, "device_select_ansi.png") && ok;

    AboutDialog about;
    // Made-up lines, so the picture needs no connected device.
    about.setDeviceLines({ QStringLiteral("Serial number: 21-0457"), QStringLiteral("Firmware version: 3.12"),
        QStringLiteral("Calibration date: 2026-03-02 (valid)"), QStringLiteral("Standstill speed: 10 mm/s"),
        QStringLiteral("Starts: 1284") });
    ok = save(about, folder, "about.png") && ok;

    // The dialog gets a pointer to these settings, so they are declared before it and outlive it.
    tarvik::ProgramSettings settings;
    settings.userName = "Jana Novakova";
    settings.companyName = "Tarvik Service";
    settings.language = "English";
    settings.standstillSpeed = 10;
    settings.soundEnabled = true;
    settings.soundFile = "Sounds/beep.wav";
    SettingsDialog settingsForm;
    tarvik::applyTexts(&settingsForm, texts);
    settingsForm.setNumberLocale(english);
    settingsForm.setProgramSettings(&settings);
    ok = save(settingsForm, folder, "settings.png") && ok;

    ok = saveMachineHistory(folder, texts, english) && ok;
    ok = saveMachineHistoryDue(folder, texts, english) && ok;
    return ok ? 0 : 1;
}
