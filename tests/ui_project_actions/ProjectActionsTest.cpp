// New, Open, Save as, Import Values and Generate VLC table against a recorded main window.

#include "app/ProjectActions.h"
#include "core/FileSystemCalls.h"
#include "project/ProjectFile.h"
#include "tests/core/FaultyFileSystemCalls.h"
#include "tests/ui_support/WindowTestSupport.h"
#include "ui/DeviceSelectionDialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <deque>

using namespace tarvik;

using tarvik::test::readFile;
using tarvik::test::writeFile;

namespace {

// The first string is the decimal separator and the second the grouping one, so 13421.772 reads
// 13,421.772 under the point locale and 13.421,772 under the comma locale.
const tarvik::NumberLocale kPointLocale { ".", "," };
const tarvik::NumberLocale kCommaLocale { ",", "." };

// Answers the file dialogs from a queue and keeps what was asked.
class ScriptedDialogs : public FileDialogs {
public:
    // Open and save dialogs draw from this one queue, so answers must stand in the order in which
    // the dialogs appear. An entry of nullopt plays a user who cancels.
    std::deque<std::optional<QString>> answers;
    std::vector<FileDialogRequest> openRequests, saveRequests;

    std::optional<QString> openFileName(const FileDialogRequest& request) override
    {
        openRequests.push_back(request);
        return next();
    }
    std::optional<QString> saveFileName(const FileDialogRequest& request) override
    {
        saveRequests.push_back(request);
        return next();
    }

private:
    // An empty queue also answers as a cancelled dialog, so a dialog that a test did not expect
    // ends the command, and the recorded request still shows that it was asked for.
    std::optional<QString> next()
    {
        if (answers.empty())
            return std::nullopt;
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// The main window as plain members: the measurement, and what a window would show of it.
class FakeWindow : public ProjectWindow {
public:
    // This must stay declared ahead of the three references below: members are initialised in
    // declaration order, and each of them is bound to a part of this measurement.
    tarvik::Measurement shown;
    const tarvik::StopTimeSeries& values = shown.series();
    const tarvik::SafetyDeviceSetup& selection = shown.deviceSetup();
    const tarvik::DeviceInfo& info = shown.deviceInfo();
    tarvik::NumberLocale locale = kPointLocale;
    QString lastDir = "/start/";
    bool sound = true;
    // Starts as true so that an import which never reaches show() cannot pass for one that
    // appended silently.
    bool soundDuringAppend = true;
    QString deviceText, paramsText, machineId, note;
    DeviceSelectionDialog dialog;
    bool confirmAnswer = true;
    QStringList confirmations, errors, informations, warnings;
    QString projectFile;
    bool changedSinceSave = false;
    int listRefreshes = 0, indicatorRefreshes = 0, deviceSelections = 0, stopTimeCalls = 0;
    // The value -100 means that no change of the selection has been reported since the start. A
    // failed Open has to leave it so.
    int picturesKind = -100;

    // The observer keeps the address of this window, so the window must not be moved or copied
    // while its measurement can still report changes.
    FakeWindow()
    {
        dialog.setNumberLocale(locale);
        shown.addObserver([this](unsigned changes) { show(changes); });
    }

    // A measurement to start from, not counted as refreshes.
    void startWith(const tarvik::MeasurementData& data)
    {
        // Replacing the data runs show(), so the counters are cleared afterwards. What show() also
        // sets is kept: the measurement counts as unsaved, and m_shownCount holds the new number
        // of values, against which a later import is compared.
        shown.replace(data);
        listRefreshes = indicatorRefreshes = stopTimeCalls = 0;
        picturesKind = -100;
    }

    tarvik::Measurement& measurement() override { return shown; }
    tarvik::NumberLocale numberLocale() const override { return locale; }
    QString lastDirectory() const override { return lastDir; }
    std::string testerName() const override { return "Anna Weber"; }
    void setLastDirectory(const QString& directory) override { lastDir = directory; }
    // Handing back the default text keeps the expected messages in the tests independent of any
    // translation.
    QString text(const char*, const char*, const char* defaultText) const override { return defaultText; }
    // Opening a project passes its device parameters on to the dialog, which is how the round trip
    // test finds 14.5 in the dialog's edit field.
    void showSavedDeviceParameters(const tarvik::SafetyDeviceSetup& setup) override
    {
        dialog.takeSavedParameters(setup);
    }

    // Null stands for an empty slot. The pointer leads into the measurement, so a caller that
    // compares before and after must copy the picture, as failedOpenLeavesTheMeasurement does.
    const tarvik::Picture* picture(int slot) const
    {
        const tarvik::Picture& picture = shown.picture(slot).picture;
        return picture.isNull() ? nullptr : &picture;
    }
    void setPicture(int slot, const tarvik::Picture& picture)
    {
        // The slot is copied and written back whole, so its note and its include flag survive the
        // new picture.
        tarvik::MeasurementPicture changed = shown.picture(slot);
        changed.picture = picture;
        shown.setPicture(slot, changed);
    }
    std::array<QString, 4> notes() const
    {
        std::array<QString, 4> notes;
        for (int slot = 0; slot < 4; ++slot)
            notes[size_t(slot)] = QString::fromStdString(shown.picture(slot).note);
        return notes;
    }
    std::array<bool, 4> includes() const
    {
        std::array<bool, 4> includes;
        for (int slot = 0; slot < 4; ++slot)
            includes[size_t(slot)] = shown.picture(slot).include;
        return includes;
    }
    void selectDeviceForNewMeasurement() override { ++deviceSelections; }
    void showInformation(const QString& text) override { informations << text; }
    // The question is recorded whatever the answer, and the same answer is given to each question
    // until the test changes confirmAnswer.
    bool confirm(const QString& text) override
    {
        confirmations << text;
        return confirmAnswer;
    }
    void showError(const QString& text) override { errors << text; }
    void showWarning(const QString& text) override { warnings << text; }
    // Clears the unsaved mark, so it has to come after the changes to the measurement that belong
    // to the same command. If Open called it first, show() would set the mark again and the
    // project just opened would count as unsaved.
    void projectFileChanged(const QString& path) override
    {
        projectFile = path;
        changedSinceSave = false;
    }
    // A measurement without values has nothing to lose. After New, the round trip test selects a
    // door, which sets changedSinceSave, and yet Open must ask nothing because the series is
    // empty.
    bool hasUnsavedChanges() const override { return changedSinceSave && !shown.series().empty(); }
    void showProgress(const QString&, int) override { }
    void endProgress() override { }

private:
    // Receives one set of flags for each notification, and a notification may carry several. The
    // counters therefore count notifications and not values: an import of thousands of values
    // reported at once raises each of them by one.
    void show(unsigned changes)
    {
        // Only these four kinds of change mark the measurement as unsaved; a notification with
        // none of them leaves the mark alone.
        if (changes
            & (tarvik::ValuesChanged | tarvik::SelectionChanged | tarvik::TextsChanged | tarvik::PicturesChanged))
            changedSinceSave = true;
        if (changes & tarvik::ValuesChanged) {
            // True when no flag other than these two is set. A new measurement that also changes
            // texts or the selection fails this test, even if it brings more values than the
            // earlier one.
            ++listRefreshes;
            // Values that arrived, not a whole measurement that replaced the earlier one.
            const bool onlyValues = (changes & ~(tarvik::ValuesChanged | tarvik::ValueAnnounced)) == 0;
            // Compares with the count from the previous notification, so m_shownCount may be
            // updated only after this block. Growing from 5 to 7 values counts as one call; a
            // series that shrinks or is cleared counts as none.
            if (onlyValues && shown.series().count() > m_shownCount) {
                ++stopTimeCalls;
                soundDuringAppend = sound && (changes & tarvik::ValueAnnounced);
            }
            m_shownCount = shown.series().count();
        }
        if (changes & tarvik::SelectionChanged)
            picturesKind = shown.deviceSetup().kindNumber;
        if (changes & tarvik::TextsChanged) {
            deviceText = QString::fromStdString(shown.device().displayedName);
            paramsText = QString::fromStdString(shown.device().displayedParams);
            machineId = QString::fromStdString(shown.machineId());
            note = QString::fromStdString(shown.note());
        }
        // One notification with both flags refreshes the indicators once, which the import test
        // relies on when it expects exactly 1.
        if (changes & (tarvik::ValuesChanged | tarvik::SelectionChanged))
            ++indicatorRefreshes;
    }

    size_t m_shownCount = 0;
};

// Copies the series into a plain vector, so that it can be compared with a list of expected values
// in one step.
std::vector<double> seriesValues(const tarvik::StopTimeSeries& series)
{
    return { series.values().begin(), series.values().end() };
}

// A measurement with everything a project file keeps.
void fillMeasurement(FakeWindow& window)
{
    // The data is built completely and handed over in one replacement, so that the window sees a
    // single whole measurement and the counters start from zero afterwards.
    tarvik::MeasurementData data;
    data.series.replaceAll({ 101.5, 99.25, 120.0 });
    data.deviceInfo.serialNumber = "0123456789ABCD";
    data.deviceInfo.standstillSpeed = 10;
    data.deviceInfo.lastCalibrationYear = 2026;
    data.deviceInfo.lastCalibrationMonth = 3;
    data.deviceInfo.lastCalibrationDay = 14;
    data.deviceInfo.calibrated = true;
    data.device.setup.kindNumber = tarvik::storedNumber(tarvik::SafetyDeviceKind::Vlc);
    data.device.setup.d = 14.5;
    data.device.displayedName = "Vertical Light Curtain";
    data.device.displayedParams = "d=14.5 mm";
    data.machineId = "Press 4";
    data.note = "after repair";
    // The slots differ on purpose: 0 and 2 hold pictures, 1 is entirely empty, and 3 has a note
    // and a flag but no picture. A reader that filled the slots one after the other would put the
    // second picture into slot 1. Widths 4 and 5 cover rows without and with padding: 12 bytes
    // stay 12, while 15 become 16.
    data.pictures[0] = { tarvik::Picture::filled(4, 3, 200, 10, 10), "front", true };
    data.pictures[1] = { {}, "", false };
    data.pictures[2] = { tarvik::Picture::filled(5, 2, 10, 200, 10), "side", true };
    data.pictures[3] = { {}, "top", true };
    window.startWith(data);
}

} // namespace

// Qt Test runs the private slots in the order of their declaration and calls a test once for each
// row of the slot with the same name and the ending _data. Each test builds its own FakeWindow and
// ScriptedDialogs, so no state passes from one test to the next. The usual course is to fill the
// window, queue the dialog answers, run a command of ProjectActions, and then check the window,
// the recorded requests and the files on disk.
class ProjectActionsTest : public QObject {
    Q_OBJECT
private slots:
    void saveNewOpenRoundTrip();
    void unsavedValuesAreAskedAbout_data();
    void unsavedValuesAreAskedAbout();
    void newCancelledChangesNothing();
    void failedOpenLeavesTheMeasurement_data();
    void failedOpenLeavesTheMeasurement();
    void saveAsAsksBeforeOverwriting();
    void saveOnFullDiskKeepsTheOldFile_data();
    void saveOnFullDiskKeepsTheOldFile();
    void importUnderLocale_data();
    void importUnderLocale();
    void importOfMissingFileRestoresSound();
    void importOfLargeFile();
    void vlcTable();
};

void ProjectActionsTest::saveNewOpenRoundTrip()
{
    QTemporaryDir dir;
    FakeWindow window;
    ScriptedDialogs dialogs;
    ProjectActions actions(window, dialogs);
    // A fixed clock makes the proposed file name predictable: 2019-07-10 at 15:07:42 gives
    // Project_20190710_1507_, without the seconds.
    actions.setClock([] { return QDateTime(QDate(2019, 7, 10), QTime(15, 7, 42)); });
    fillMeasurement(window);

    const QString first = dir.filePath("first.tPRJ");
    dialogs.answers = { first };
    QVERIFY(actions.saveProjectAs());
    // This refers to an element of a vector that grows with the second save below, which may move
    // its elements. Read it only before that save.
    const FileDialogRequest& asked = dialogs.saveRequests.at(0);
    QCOMPARE(asked.directory, QString("/start/"));
    QCOMPARE(asked.proposedName, std::optional<QString>("Project_20190710_1507_"));
    QCOMPARE(asked.defaultSuffix, QString("tPRJ"));
    QCOMPARE(asked.nameFilters.value(asked.selectedFilter), QString("Tarvik Project Files (*.tPRJ)"));
    QCOMPARE(window.lastDir, QDir::toNativeSeparators(dir.path() + "/"));
    // Each picture takes 54 bytes of header and then its rows: 3 rows of 12 bytes for the first
    // and 2 rows of 16 for the second, which makes 108 + 36 + 32 = 176 bytes.
    const qsizetype pictureBytes = 2 * 54 + 12 * 3 + 16 * 2; // rows padded to 4 bytes
    // The fixed part of 1132 bytes is the 4-byte count and the 1128-byte record. With three values
    // of 8 bytes and 176 bytes of pictures the file has 1332 bytes.
    QCOMPARE(readFile(first).size(), 1132 + 8 * 3 + pictureBytes);

    QCOMPARE(window.projectFile, first);
    QVERIFY(!window.hasUnsavedChanges());

    // Just saved: New loses nothing and asks nothing.
    actions.newProject();
    QVERIFY(window.confirmations.isEmpty());
    // New drops the file name, the values, the pictures and the include flags, but keeps the notes
    // and the machine, and then asks for a device once.
    QCOMPARE(window.projectFile, QString());
    QVERIFY(window.values.empty());
    QVERIFY(!window.picture(0) && !window.picture(2));
    QCOMPARE(window.includes(), (std::array<bool, 4> {}));
    QCOMPARE(window.notes()[2], QString("side"));
    QCOMPARE(window.machineId, QString("Press 4"));
    QCOMPARE(window.deviceSelections, 1);

    // Something else in between, which Open replaces.
    tarvik::SelectedSafetyDevice door;
    // Device, machine, device information and the dialog's field are all changed first. Without
    // this, the checks after Open could pass on what was left over from before New.
    door.setup.kindNumber = tarvik::storedNumber(tarvik::SafetyDeviceKind::Door);
    door.displayedName = "Door";
    door.displayedParams = "---";
    window.shown.select(door, "other", window.shown.note());
    window.shown.setDeviceInfo({});
    window.dialog.findChild<QLineEdit*>("Edit_VLC_d")->setText("30");
    const int refreshes = window.indicatorRefreshes;

    dialogs.answers = { first };
    QCOMPARE(actions.openProject(), ProjectActions::OpenResult::Opened);
    QCOMPARE(dialogs.openRequests.at(0).defaultSuffix, QString("tPRJ"));
    QVERIFY(window.confirmations.isEmpty()); // no values to lose
    QCOMPARE(window.projectFile, first);
    QVERIFY(!window.hasUnsavedChanges());
    QCOMPARE(seriesValues(window.values), (std::vector<double> { 101.5, 99.25, 120.0 }));
    QCOMPARE(window.selection.kindNumber, int32_t(tarvik::storedNumber(tarvik::SafetyDeviceKind::Vlc)));
    QCOMPARE(window.selection.d, std::optional<double>(14.5));
    // The setup was filled with a diameter only; a field that was not set reads as -1 and has to
    // do so after the round trip as well.
    QCOMPARE(tarvik::recordFieldValue(window.selection, tarvik::RecordField::Height), -1.0);
    QCOMPARE(window.picturesKind, int(tarvik::storedNumber(tarvik::SafetyDeviceKind::Vlc)));
    QCOMPARE(window.deviceText, QString("Vertical Light Curtain"));
    QCOMPARE(window.paramsText, QString("d=14.5 mm"));
    QCOMPARE(window.machineId, QString("Press 4"));
    QCOMPARE(window.note, QString("after repair"));
    // The save named the tester of the settings, as the measurement named nobody.
    QCOMPARE(window.shown.testDetails().testerName, std::string("Anna Weber"));
    QCOMPARE(window.info.serialNumber, std::string("0123456789ABCD"));
    QCOMPARE(window.info.lastCalibrationYear, uint16_t(2026));
    QVERIFY(window.info.calibrated);
    // Pictures come back in their own slots (the file's extension block names them), with
    // their notes and flags.
    QVERIFY(window.picture(0) && window.picture(0)->width == 4);
    QVERIFY(window.picture(2) && window.picture(2)->width == 5
        && window.picture(2)->rgb == tarvik::Picture::filled(5, 2, 10, 200, 10).rgb);
    QVERIFY(!window.picture(1) && !window.picture(3));
    QCOMPARE(window.notes(), (std::array<QString, 4> { "front", "", "side", "top" }));
    QCOMPARE(window.includes(), (std::array<bool, 4> { true, false, true, true }));
    QCOMPARE(window.dialog.findChild<QLineEdit*>("Edit_VLC_d")->text(), QString("14.5"));
    QVERIFY(window.indicatorRefreshes > refreshes);

    // Open + Save as with nothing changed gives the same bytes, the block included: it keeps
    // the time of the first save as the time of measurement.
    const QString second = dir.filePath("second.tPRJ");
    dialogs.answers = { second };
    QVERIFY(actions.saveProjectAs());
    QCOMPARE(readFile(second), readFile(first));
}

void ProjectActionsTest::unsavedValuesAreAskedAbout_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<bool>("replaced");
    const QString openQuestion = "The measured values have not been saved. Are you sure you want to open another "
                                 "project? They will be lost!";
    const QString newQuestion = "Are you sure you want to start a new measurement? All data will be lost!";
    QTest::newRow("Open, unsaved, OK") << "open" << false << true << QStringList { openQuestion } << true;
    QTest::newRow("Open, unsaved, Cancel") << "open" << false << false << QStringList { openQuestion } << false;
    // The answer is false although no question is expected: if one were asked, it would be
    // declined and the measurement would stay, so the row would fail on the last column too.
    QTest::newRow("Open, saved") << "open" << true << false << QStringList {} << true;
    QTest::newRow("history, unsaved, Cancel") << "file" << false << false << QStringList { openQuestion } << false;
    QTest::newRow("history, saved") << "file" << true << false << QStringList {} << true;
    QTest::newRow("New, unsaved, Cancel") << "new" << false << false << QStringList { newQuestion } << false;
    QTest::newRow("New, saved") << "new" << true << false << QStringList {} << true;
}

void ProjectActionsTest::unsavedValuesAreAskedAbout()
{
    QFETCH(QString, command);
    QFETCH(bool, saved);
    QFETCH(bool, answer);
    QFETCH(QStringList, questions);
    QFETCH(bool, replaced);
    QTemporaryDir dir;
    FakeWindow window;
    ScriptedDialogs dialogs;
    ProjectActions actions(window, dialogs);
    const QString other = dir.filePath("other.tPRJ");
    // The other project holds a single value, so its count cannot be confused with the three
    // values that fillMeasurement provides.
    QVERIFY(tarvik::writeProjectFile(QFile::encodeName(other).toStdString(), std::vector<double> { 50.0 }, {}, {}));
    fillMeasurement(window);
    // Has to follow fillMeasurement, which marks the measurement as unsaved. No file of this name
    // is written, because only the cleared mark matters here.
    if (saved)
        window.projectFileChanged(dir.filePath("this.tPRJ"));
    window.confirmAnswer = answer;
    dialogs.answers = { other };
    if (command == "open")
        actions.openProject();
    else if (command == "file")
        actions.openProjectFile(other);
    else
        actions.newProject();
    QCOMPARE(window.confirmations, questions);
    // Declined: the file dialog is not even shown, and nothing changes.
    QCOMPARE(dialogs.openRequests.size(), size_t(command == "open" && replaced ? 1 : 0));
    // Three values mean that the old measurement is still there. A successful Open leaves one and
    // New leaves none, so both count as replaced.
    QCOMPARE(window.values.count() != 3, replaced);
}

void ProjectActionsTest::newCancelledChangesNothing()
{
    FakeWindow window;
    ScriptedDialogs dialogs;
    ProjectActions actions(window, dialogs);
    fillMeasurement(window);
    window.confirmAnswer = false;
    actions.newProject();
    QCOMPARE(window.values.count(), size_t(3));
    QVERIFY(window.picture(0));
    QCOMPARE(window.includes()[0], true);
    QCOMPARE(window.deviceSelections, 0);
    // startWith cleared the counter, so any notification about values or the selection during the
    // declined New would show here.
    QCOMPARE(window.indicatorRefreshes, 0);
}

void ProjectActionsTest::failedOpenLeavesTheMeasurement_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    // A record of zeros serves as the base: each row damages one thing, so the reason reported can
    // be traced to that thing.
    QByteArray record(1128, '\0');
    auto withCount = [](qint32 n, QByteArray rest) {
        QByteArray bytes(4, '\0');
        // Writes the count as four bytes, lowest first: 2147483647 becomes ff ff ff 7f and -1
        // becomes four times ff. The cast to unsigned keeps the shifts well defined for negative
        // counts.
        for (int i = 0; i < 4; ++i)
            bytes[i] = char((quint32(n) >> (8 * i)) & 0xff);
        return bytes + rest;
    };
    QByteArray badLength = record;
    badLength[2] = char(200); // the serial number claims more characters than its field holds
    // These eight bytes, lowest first, are a double that is not a number. The explicit length is
    // needed because the literal starts with zero bytes, at which a plain C string would end.
    QByteArray notANumber = withCount(1, QByteArray("\0\0\0\0\0\0\xf8\x7f", 8) + record);
    const QString incomplete = "The file ends too early: it is incomplete or not a project file.";
    QTest::newRow("3 bytes") << QByteArray("abc") << incomplete;
    QTest::newRow("N = -1") << withCount(-1, record) << "The file is not a project file, or it is damaged.";
    // The count promises almost 17.2 GB of values at 8 bytes each, while only 20 bytes follow. The
    // expected answer is the ordinary message about a file that ends too early.
    QTest::newRow("N = 2147483647") << withCount(2147483647, QByteArray(20, '\0')) << incomplete;
    QTest::newRow("record cut short") << withCount(0, record.left(1000)) << incomplete;
    QTest::newRow("value not a number") << notANumber << "A stored stopping time is damaged.";
    QTest::newRow("record field too long") << withCount(0, badLength) << "The project's data is damaged.";
    // Enough bytes follow to cover a 54-byte header, so it is the wrong marker and not the length
    // that makes the picture unreadable.
    QTest::newRow("picture not BM") << withCount(0, record + QByteArray("XM") + QByteArray(60, '\0'))
                                    << "A stored picture is damaged.";
    // Two rows carry no file content: empty bytes tell the test to write no file at all, and the
    // word folder tells it to create a directory under that name.
    QTest::newRow("missing file") << QByteArray() << "The file does not exist.";
    QTest::newRow("a folder") << QByteArray("folder") << "This is a folder or a device, not a file.";
}

void ProjectActionsTest::failedOpenLeavesTheMeasurement()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath("bad.tPRJ");
    if (bytes == "folder")
        QVERIFY(QDir(dir.path()).mkdir("bad.tPRJ"));
    else if (!bytes.isEmpty())
        writeFile(path, bytes);

    FakeWindow window;
    ScriptedDialogs dialogs;
    ProjectActions actions(window, dialogs);
    fillMeasurement(window);
    // A copy and not the pointer, as the pointer would show whatever the slot holds after Open and
    // the comparison would prove nothing.
    const tarvik::Picture before = *window.picture(0);
    dialogs.answers = { path };
    window.projectFileChanged("/earlier/kept.tPRJ"); // saved: Open asks nothing
    QCOMPARE(actions.openProject(), ProjectActions::OpenResult::Failed);
    QVERIFY(window.confirmations.isEmpty());
    // A warning that names the file and says what is wrong in a person's words.
    QCOMPARE(window.warnings,
        QStringList {
            QString("The project file %1 cannot be opened.\n\n%2").arg(QDir::toNativeSeparators(path), reason) });
    QCOMPARE(window.projectFile, QString("/earlier/kept.tPRJ"));
    QCOMPARE(seriesValues(window.values), (std::vector<double> { 101.5, 99.25, 120.0 }));
    QCOMPARE(window.selection.d, std::optional<double>(14.5));
    QCOMPARE(window.machineId, QString("Press 4"));
    QCOMPARE(window.info.serialNumber, std::string("0123456789ABCD"));
    QVERIFY(window.picture(0) && window.picture(0)->rgb == before.rgb);
    QCOMPARE(window.notes()[0], QString("front"));
    // Still the starting value, so the failed Open did not even report a selection for a moment
    // and then take it back.
    QCOMPARE(window.picturesKind, -100);
    // The folder is remembered from the choice in the dialog, even though the file chosen there
    // could not be opened.
    QCOMPARE(window.lastDir, QDir::toNativeSeparators(dir.path() + "/"));
}

void ProjectActionsTest::saveAsAsksBeforeOverwriting()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("kept.tPRJ");
    writeFile(path, "earlier file");
    FakeWindow window;
    ScriptedDialogs dialogs;
    ProjectActions actions(window, dialogs);
    fillMeasurement(window);

    // Declined: back to the dialog, which the user then cancels.
    window.confirmAnswer = false;
    dialogs.answers = { path, std::nullopt };
    QVERIFY(!actions.saveProjectAs());
    // The first request is the one whose overwriting was declined; the second is the dialog shown
    // again, which the nullopt answer cancels.
    QCOMPARE(dialogs.saveRequests.size(), size_t(2));
    QVERIFY(window.confirmations.value(0).contains("already exists"));
    QCOMPARE(readFile(path), QByteArray("earlier file"));

    window.confirmAnswer = true;
    dialogs.answers = { path };
    QVERIFY(actions.saveProjectAs());
    QCOMPARE(readFile(path).size(), 1132 + 8 * 3 + 2 * 54 + 12 * 3 + 16 * 2);
}

void ProjectActionsTest::saveOnFullDiskKeepsTheOldFile_data()
{
    QTest::addColumn<bool>("vlcTable");
    QTest::newRow("project, Save as") << false;
    QTest::newRow("VLC table") << true;
}

// The disk fills up part way through: the earlier file stays, and the window says which file
// and why.
void ProjectActionsTest::saveOnFullDiskKeepsTheOldFile()
{
    QFETCH(bool, vlcTable);
    QTemporaryDir dir;
    const QString path = dir.filePath(vlcTable ? "table.csv" : "kept.tPRJ");
    writeFile(path, "earlier file");
    FakeWindow window;
    // Saving over the existing project asks first, and a refusal would end the command before it
    // reached the full disk.
    window.confirmAnswer = true;
    ScriptedDialogs dialogs;
    ProjectActions actions(window, dialogs);
    fillMeasurement(window);
    dialogs.answers = { path };
    // ENOSPC is the system's code for a full disk, and its text, No space left on device, is what
    // the window is expected to show after the path.
    tarvik::test::FaultyFileSystemCalls disk({ tarvik::test::FsCall::Write, 2, ENOSPC }, 512);
    {
        // The inner block ends the life of this object before the checks, so the file and the
        // folder are read back without the simulated fault.
        const tarvik::ScopedFileSystemCalls full(disk);
        QVERIFY(vlcTable ? !actions.generateVlcTable() : !actions.saveProjectAs());
    }
    QCOMPARE(window.errors, QStringList { path + ": No space left on device" });
    QCOMPARE(readFile(path), QByteArray("earlier file"));
    // Hidden files are listed too, so a temporary file left behind by the failed save would make
    // this comparison fail.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QFileInfo(path).fileName() });
}

void ProjectActionsTest::importUnderLocale_data()
{
    QTest::addColumn<bool>("commaLocale");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<std::vector<double>>("added");
    QTest::addColumn<QString>("summary");

    const QByteArray lines = "12,5\r\n12.5\r\n1,234.5\r\n1.234,5\n-3\n\nms\n7";
    QTest::newRow("comma") << true << lines << std::vector<double> { 12.5, 7 }
                           << QString::fromUtf8("Values added: 2\nLines skipped: 5 (line numbers: 2, 3, 4, 5, 7)\n"
                                                "A line counts when it holds one stop time in the range 0 < t ≤ "
                                                "13.421,772 ms.");
    QTest::newRow("point") << false << lines << std::vector<double> { 12.5, 7 }
                           << QString::fromUtf8("Values added: 2\nLines skipped: 5 (line numbers: 1, 3, 4, 5, 7)\n"
                                                "A line counts when it holds one stop time in the range 0 < t ≤ "
                                                "13,421.772 ms.");
    QTest::newRow("nothing converts")
        << false << QByteArray("abc\r\n\r\n") << std::vector<double> {}
        << QString::fromUtf8("No values were added.\nLines skipped: 1 (line numbers: 1)\n"
                             "A line counts when it holds one stop time in the range 0 < t ≤ 13,421.772 ms.");
    // Zero lies outside the range, since the lower bound is exclusive, and 99999999 lies above the
    // upper one. Seven lines are skipped, but only the first five numbers are listed before the
    // ellipsis.
    QTest::newRow("the careless file") << false << QByteArray("-50\n0\n99999999\nNaN\ninf\n150 ms\njunk\n150\n")
                                       << std::vector<double> { 150 }
                                       << QString::fromUtf8("Values added: 1\nLines skipped: 7 (line numbers: 1, 2, 3, "
                                                            "4, 5, …)\nA line counts when it holds one stop time in "
                                                            "the range 0 < t ≤ 13,421.772 ms.");
    // With no line skipped, the message stops after the count and leaves out the explanation of
    // what a line must hold.
    QTest::newRow("seven values after five") << false << QByteArray("1\n2\n3\n4\n5\n6\n7\n")
                                             << std::vector<double> { 1, 2, 3, 4, 5, 6, 7 } << "Values added: 7";
}

void ProjectActionsTest::importUnderLocale()
{
    QFETCH(bool, commaLocale);
    QFETCH(QByteArray, text);
    QFETCH(std::vector<double>, added);
    QFETCH(QString, summary);
    QTemporaryDir dir;
    const QString path = dir.filePath("values.txt");
    writeFile(path, text);

    FakeWindow window;
    window.locale = commaLocale ? kCommaLocale : kPointLocale;
    ScriptedDialogs dialogs;
    ProjectActions actions(window, dialogs);
    // Starting with five values shows that the import appends to the series, and startWith clears
    // the counters so that the import's own refreshes can be counted.
    tarvik::MeasurementData five;
    five.series.replaceAll({ 1.0, 2.0, 3.0, 4.0, 5.0 });
    window.startWith(five);
    dialogs.answers = { path };
    QCOMPARE(actions.importValues(), static_cast<long long>(added.size()));

    std::vector<double> expected { 1, 2, 3, 4, 5 };
    expected.insert(expected.end(), added.begin(), added.end());
    QCOMPARE(seriesValues(window.values), expected);
    QCOMPARE(dialogs.openRequests.at(0).defaultSuffix, QString("txt"));
    QCOMPARE(dialogs.openRequests.at(0).nameFilters.value(1), QString("Text Files (*.txt)"));
    QCOMPARE(window.lastDir, QDir::toNativeSeparators(dir.path() + "/"));
    QVERIFY(window.sound);
    // One message after the import, naming the file: an error when nothing was added.
    const QString expectedMessage = QDir::toNativeSeparators(path) + "\n\n" + summary;
    QCOMPARE(window.errors, added.empty() ? QStringList { expectedMessage } : QStringList {});
    QCOMPARE(window.informations, added.empty() ? QStringList {} : QStringList { expectedMessage });
    if (!added.empty()) {
        // The values arrived without the flag that announces a new value, so the import stayed
        // silent although sound was switched on the whole time.
        QVERIFY(!window.soundDuringAppend);
        QCOMPARE(window.indicatorRefreshes, 1); // the list and indicators show the final series
    } else {
        QCOMPARE(window.indicatorRefreshes, 0);
    }
}

void ProjectActionsTest::importOfMissingFileRestoresSound()
{
    QTemporaryDir dir;
    FakeWindow window;
    ScriptedDialogs dialogs;
    ProjectActions actions(window, dialogs);
    dialogs.answers = { dir.filePath("missing.txt") };
    QCOMPARE(actions.importValues(), 0LL);
    QCOMPARE(window.errors.size(), 1);
    QVERIFY(window.sound);

    // Sound that was off stays off.
    window.sound = false;
    dialogs.answers = { std::nullopt };
    QCOMPARE(actions.importValues(), 0LL);
    QVERIFY(!window.sound);
}

void ProjectActionsTest::importOfLargeFile()
{
    // Several read blocks, a CR LF cut between blocks and a line too long to be a number.
    QByteArray text;
    std::vector<double> expected;
    for (int i = 0; i < 300000; ++i) {
        // Numbers ending in .5 are exact in binary, so the values read can be compared for
        // equality. The smallest, 0.5, still lies above zero and is therefore accepted.
        text += QByteArray::number(i % 1000) + ".5\r\n";
        expected.push_back(i % 1000 + 0.5);
        if (i == 150000) {
            text += QByteArray(200000, '1') + "\r\n";
        }
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("large.txt");
    writeFile(path, text);

    FakeWindow window;
    ScriptedDialogs dialogs;
    ProjectActions actions(window, dialogs);
    dialogs.answers = { path };
    QCOMPARE(actions.importValues(), static_cast<long long>(expected.size()));
    QVERIFY(seriesValues(window.values) == expected);
    // The line too long to be a number is the one skipped.
    QCOMPARE(window.informations.size(), 1);
    QVERIFY(window.informations.front().contains("Lines skipped: 1 (line numbers: 150002)"));
    // All 300000 values reach the window in a single notification; one for each value would be
    // counted here 300000 times.
    QCOMPARE(window.stopTimeCalls, 1);
}

void ProjectActionsTest::vlcTable()
{
    QTemporaryDir dir;
    FakeWindow window;
    // The table follows the window's locale, which is why its first distance is expected as 100,00
    // with a comma.
    window.locale = kCommaLocale;
    ScriptedDialogs dialogs;
    ProjectActions actions(window, dialogs);
    const QString path = dir.filePath("table.csv");
    dialogs.answers = { path };
    QVERIFY(actions.generateVlcTable());
    const FileDialogRequest& asked = dialogs.saveRequests.at(0);
    QCOMPARE(asked.defaultSuffix, QString("csv"));
    QVERIFY(!asked.proposedName);
    // Unlike saving a project or importing values, writing the table leaves the remembered folder
    // as it was.
    QCOMPARE(window.lastDir, QString("/start/"));
    const QList<QByteArray> lines = readFile(path).split('\n');
    // Splitting at each line feed leaves an empty piece after the last one, hence 502. The first
    // line comes before the numbered ones, so line n of the table is found at index n, up to 500.
    QCOMPARE(lines.size(), 502); // 501 lines, each ended by CR LF
    QVERIFY(lines[1].startsWith("001; 100,00; "));
    QVERIFY(lines[500].startsWith("500; "));

    // A folder that does not exist: the system's error is reported.
    dialogs.answers = { dir.filePath("no/such/folder/table.csv") };
    QVERIFY(!actions.generateVlcTable());
    QCOMPARE(window.errors.size(), 1);
}

// Supplies the main function and the application object, which must exist before FakeWindow
// creates its dialog. The include after it is needed because a class with Q_OBJECT is defined in
// this source file and not in a header.
QTEST_MAIN(ProjectActionsTest)
#include "ProjectActionsTest.moc"
