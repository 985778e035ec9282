// New, Open, Save as, Import Values and Generate VLC table against a recorded main window.

#include "ui/ProjectActions.h"
#include "core/FileSystemCalls.h"
#include "project/ProjectFile.h"
#include "tests/core/FaultyFileSystemCalls.h"
#include "tests/ui_support/WindowTestSupport.h"
#include "ui/devselect.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <deque>

using tarvik::test::readFile;
using tarvik::test::writeFile;

namespace {

const tarvik::NumberLocale kPointLocale { ".", "," };
const tarvik::NumberLocale kCommaLocale { ",", "." };

// Answers the file dialogs from a queue and keeps what was asked.
class ScriptedDialogs : public FileDialogs {
public:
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
    std::optional<QString> next()
    {
        if (answers.empty())
            return std::nullopt;
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// The main window's state as plain members.
class FakeWindow : public ProjectWindow {
public:
    tarvik::StopTimeSeries values;
    tarvik::SafetyDeviceSelection selection;
    tarvik::DeviceInfo info;
    tarvik::NumberLocale locale = kPointLocale;
    QString lastDir = "/start/";
    bool sound = true;
    bool soundDuringAppend = true;
    QString deviceText = "Vertical Light Curtain", paramsText = "d=14 mm", machineId, note;
    ReportPictureStore pictures;
    Tdevselectform dialog;
    bool confirmAnswer = true;
    QStringList confirmations, errors;
    int listRefreshes = 0, indicatorRefreshes = 0, deviceSelections = 0, zpracujCalls = 0;
    int picturesKind = -100;

    FakeWindow() { dialog.setNumberLocale(locale); }

    tarvik::SafetyDeviceSelection& safetyDeviceSelection() override { return selection; }
    QString machineIdText() const override { return machineId; }
    QString noteText() const override { return note; }
    void setMachineIdText(const QString& text) override { machineId = text; }
    void setNoteText(const QString& text) override { note = text; }
    void setSafetyDeviceText(const QString& text) override { deviceText = text; }
    void setDeviceParamsText(const QString& text) override { paramsText = text; }
    void Nastav_obrazky_dle_DeviceID(int32_t kind) override { picturesKind = kind; }
    void resetReleaseCheckBoxes(bool) override { }
    void Aktualizuj_Ukazatele() override { ++indicatorRefreshes; }

    tarvik::StopTimeSeries& series() override { return values; }
    tarvik::DeviceInfo& deviceInfo() override { return info; }
    tarvik::NumberLocale numberLocale() const override { return locale; }
    QString lastDirectory() const override { return lastDir; }
    void setLastDirectory(const QString& directory) override { lastDir = directory; }
    bool soundEnabled() const override { return sound; }
    void setSoundEnabled(bool enabled) override { sound = enabled; }
    QString text(const char*, const char*, const char* defaultText) const override { return defaultText; }
    QString safetyDeviceText() const override { return deviceText; }
    QString deviceParamsText() const override { return paramsText; }
    ReportPictureSlots& reportPictures() override { return pictures; }

    const tarvik::Picture* picture(int slot) const { return pictures.picture(slot); }
    std::array<QString, 4> notes() const
    {
        return { pictures.note(0), pictures.note(1), pictures.note(2), pictures.note(3) };
    }
    std::array<bool, 4> includes() const
    {
        return { pictures.include(0), pictures.include(1), pictures.include(2), pictures.include(3) };
    }
    void setSlots(const std::array<QString, 4>& notes, const std::array<bool, 4>& includes)
    {
        for (int slot = 0; slot < 4; ++slot) {
            pictures.setNote(slot, notes[size_t(slot)]);
            pictures.setInclude(slot, includes[size_t(slot)]);
        }
    }
    Tdevselectform& deviceDialog() override { return dialog; }
    void Aktualizuj_ListView() override { ++listRefreshes; }
    void ZpracujHodnotu_ms(double stoptime) override
    {
        ++zpracujCalls;
        soundDuringAppend = sound;
        values.append(stoptime);
        Aktualizuj_ListView();
        Aktualizuj_Ukazatele();
    }
    void openDeviceSelection() override { ++deviceSelections; }
    bool confirm(const QString& text) override
    {
        confirmations << text;
        return confirmAnswer;
    }
    void showError(const QString& text) override { errors << text; }
    QWidget* progressParent() override { return nullptr; }
};

std::vector<double> seriesValues(const tarvik::StopTimeSeries& series)
{
    return { series.values().begin(), series.values().end() };
}

// A measurement with everything a project file keeps.
void fillMeasurement(FakeWindow& window)
{
    for (double v : { 101.5, 99.25, 120.0 })
        window.values.append(v);
    window.info.SN = "0123456789ABCD";
    window.info.SS_Speed = 10;
    window.info.LastCalib_Year = 2026;
    window.info.LastCalib_Month = 3;
    window.info.LastCalib_day = 14;
    window.info.Calibrated = true;
    window.selection = { tarvik::VLC, "Vertical Light Curtain", 14.5, -1 };
    window.deviceText = "Vertical Light Curtain";
    window.paramsText = "d=14.5 mm";
    window.machineId = "Press 4";
    window.note = "after repair";
    window.pictures.setPicture(0, tarvik::Picture::filled(4, 3, 200, 10, 10));
    window.pictures.setPicture(2, tarvik::Picture::filled(5, 2, 10, 200, 10));
    window.setSlots({ "front", "", "side", "top" }, { true, false, true, true });
}

} // namespace

class ProjectActionsTest : public QObject {
    Q_OBJECT
private slots:
    void saveNewOpenRoundTrip();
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
    actions.setClock([] { return QDateTime(QDate(2019, 7, 10), QTime(15, 7, 42)); });
    fillMeasurement(window);

    const QString first = dir.filePath("first.tPRJ");
    dialogs.answers = { first };
    QVERIFY(actions.SaveAs());
    const FileDialogRequest& asked = dialogs.saveRequests.at(0);
    QCOMPARE(asked.directory, QString("/start/"));
    QCOMPARE(asked.proposedName, std::optional<QString>("Project_20190710_1507_"));
    QCOMPARE(asked.defaultSuffix, QString("tPRJ"));
    QCOMPARE(asked.nameFilters.value(asked.selectedFilter), QString("Tarvik Project Files (*.tPRJ)"));
    QCOMPARE(window.lastDir, dir.path() + "/");
    const qsizetype pictureBytes = 2 * 54 + 12 * 3 + 16 * 2; // rows padded to 4 bytes
    QCOMPARE(readFile(first).size(), 1132 + 8 * 3 + pictureBytes);

    window.confirmAnswer = true;
    actions.New();
    QCOMPARE(window.confirmations.last(),
        QString("Are you sure you want to start a new measurement? All data will be lost!"));
    QVERIFY(window.values.empty());
    QVERIFY(!window.picture(0) && !window.picture(2));
    QCOMPARE(window.includes(), (std::array<bool, 4> {}));
    QCOMPARE(window.notes()[2], QString("side"));
    QCOMPARE(window.machineId, QString("Press 4"));
    QCOMPARE(window.deviceSelections, 1);

    // Something else in between, which Open replaces.
    window.selection = { tarvik::Door, "Door", -1, -1 };
    window.deviceText = "Door";
    window.paramsText = "---";
    window.machineId = "other";
    window.info = {};
    window.dialog.findChild<QLineEdit*>("Edit_VLC_d")->setText("30");
    const int refreshes = window.indicatorRefreshes;

    dialogs.answers = { first };
    QCOMPARE(actions.Open(), ProjectActions::OpenResult::Opened);
    QCOMPARE(dialogs.openRequests.at(0).defaultSuffix, QString("tPRJ"));
    QCOMPARE(seriesValues(window.values), (std::vector<double> { 101.5, 99.25, 120.0 }));
    QCOMPARE(window.selection.ID, int32_t(tarvik::VLC));
    QCOMPARE(window.selection.d, 14.5);
    QCOMPARE(window.selection.Height, -1.0);
    QCOMPARE(window.picturesKind, int(tarvik::VLC));
    QCOMPARE(window.deviceText, QString("Vertical Light Curtain"));
    QCOMPARE(window.paramsText, QString("d=14.5 mm"));
    QCOMPARE(window.machineId, QString("Press 4"));
    QCOMPARE(window.note, QString("after repair"));
    QCOMPARE(window.info.SN, std::string("0123456789ABCD"));
    QCOMPARE(window.info.LastCalib_Year, uint16_t(2026));
    QVERIFY(window.info.Calibrated);
    // Pictures come back in file order; notes and flags stay with their slots.
    QVERIFY(window.picture(0) && window.picture(0)->width == 4);
    QVERIFY(window.picture(1) && window.picture(1)->width == 5
        && window.picture(1)->rgb == tarvik::Picture::filled(5, 2, 10, 200, 10).rgb);
    QVERIFY(!window.picture(2) && !window.picture(3));
    QCOMPARE(window.notes(), (std::array<QString, 4> { "front", "", "side", "top" }));
    QCOMPARE(window.includes(), (std::array<bool, 4> { true, false, true, true }));
    QCOMPARE(window.dialog.findChild<QLineEdit*>("Edit_VLC_d")->text(), QString("14.5"));
    QVERIFY(window.indicatorRefreshes > refreshes);

    // Open + Save as with nothing changed gives the same bytes.
    window.pictures.setPicture(1, {});
    window.pictures.setPicture(2, tarvik::Picture::filled(5, 2, 10, 200, 10));
    const QString second = dir.filePath("second.tPRJ");
    dialogs.answers = { second };
    QVERIFY(actions.SaveAs());
    QCOMPARE(readFile(second), readFile(first));
}

void ProjectActionsTest::newCancelledChangesNothing()
{
    FakeWindow window;
    ScriptedDialogs dialogs;
    ProjectActions actions(window, dialogs);
    fillMeasurement(window);
    window.confirmAnswer = false;
    actions.New();
    QCOMPARE(window.values.count(), size_t(3));
    QVERIFY(window.picture(0));
    QCOMPARE(window.includes()[0], true);
    QCOMPARE(window.deviceSelections, 0);
    QCOMPARE(window.indicatorRefreshes, 0);
}

void ProjectActionsTest::failedOpenLeavesTheMeasurement_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QByteArray record(1128, '\0');
    auto withCount = [](qint32 n, QByteArray rest) {
        QByteArray bytes(4, '\0');
        for (int i = 0; i < 4; ++i)
            bytes[i] = char((quint32(n) >> (8 * i)) & 0xff);
        return bytes + rest;
    };
    QTest::newRow("3 bytes") << QByteArray("abc");
    QTest::newRow("N = -1") << withCount(-1, record);
    QTest::newRow("N = 2147483647") << withCount(2147483647, QByteArray(20, '\0'));
    QTest::newRow("record cut short") << withCount(0, record.left(1000));
    QTest::newRow("picture not BM") << withCount(0, record + QByteArray("XM") + QByteArray(60, '\0'));
    QTest::newRow("missing file") << QByteArray();
}

void ProjectActionsTest::failedOpenLeavesTheMeasurement()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath("bad.tPRJ");
    if (!bytes.isEmpty())
        writeFile(path, bytes);

    FakeWindow window;
    ScriptedDialogs dialogs;
    ProjectActions actions(window, dialogs);
    fillMeasurement(window);
    const tarvik::Picture before = *window.picture(0);
    dialogs.answers = { path };
    QCOMPARE(actions.Open(), ProjectActions::OpenResult::Failed);
    QCOMPARE(window.confirmations, QStringList { "Invalid/Corrupted file!" });
    QCOMPARE(seriesValues(window.values), (std::vector<double> { 101.5, 99.25, 120.0 }));
    QCOMPARE(window.selection.d, 14.5);
    QCOMPARE(window.machineId, QString("Press 4"));
    QCOMPARE(window.info.SN, std::string("0123456789ABCD"));
    QVERIFY(window.picture(0) && window.picture(0)->rgb == before.rgb);
    QCOMPARE(window.notes()[0], QString("front"));
    QCOMPARE(window.picturesKind, -100);
    QCOMPARE(window.lastDir, dir.path() + "/");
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
    QVERIFY(!actions.SaveAs());
    QCOMPARE(dialogs.saveRequests.size(), size_t(2));
    QVERIFY(window.confirmations.value(0).contains("already exists"));
    QCOMPARE(readFile(path), QByteArray("earlier file"));

    window.confirmAnswer = true;
    dialogs.answers = { path };
    QVERIFY(actions.SaveAs());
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
    window.confirmAnswer = true;
    ScriptedDialogs dialogs;
    ProjectActions actions(window, dialogs);
    fillMeasurement(window);
    dialogs.answers = { path };
    tarvik::test::FaultyFileSystemCalls disk({ tarvik::test::FsCall::Write, 2, ENOSPC }, 512);
    {
        const tarvik::ScopedFileSystemCalls full(disk);
        QVERIFY(vlcTable ? !actions.GenerateVLCtable1Click() : !actions.SaveAs());
    }
    QCOMPARE(window.errors, QStringList { path + ": No space left on device" });
    QCOMPARE(readFile(path), QByteArray("earlier file"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QFileInfo(path).fileName() });
}

void ProjectActionsTest::importUnderLocale_data()
{
    QTest::addColumn<bool>("commaLocale");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<std::vector<double>>("added");

    const QByteArray lines = "12,5\r\n12.5\r\n1,234.5\r\n1.234,5\n-3\n\nms\n7";
    QTest::newRow("comma") << true << lines << std::vector<double> { 12.5, -3, 7 };
    QTest::newRow("point") << false << lines << std::vector<double> { 12.5, -3, 7 };
    QTest::newRow("nothing converts") << false << QByteArray("abc\r\n\r\n") << std::vector<double> {};
    QTest::newRow("seven values after five")
        << false << QByteArray("1\n2\n3\n4\n5\n6\n7\n") << std::vector<double> { 1, 2, 3, 4, 5, 6, 7 };
}

void ProjectActionsTest::importUnderLocale()
{
    QFETCH(bool, commaLocale);
    QFETCH(QByteArray, text);
    QFETCH(std::vector<double>, added);
    QTemporaryDir dir;
    const QString path = dir.filePath("values.txt");
    writeFile(path, text);

    FakeWindow window;
    window.locale = commaLocale ? kCommaLocale : kPointLocale;
    ScriptedDialogs dialogs;
    ProjectActions actions(window, dialogs);
    for (double v : { 1.0, 2.0, 3.0, 4.0, 5.0 })
        window.values.append(v);
    dialogs.answers = { path };
    QCOMPARE(actions.ImportValues(), static_cast<long long>(added.size()));

    std::vector<double> expected { 1, 2, 3, 4, 5 };
    expected.insert(expected.end(), added.begin(), added.end());
    QCOMPARE(seriesValues(window.values), expected);
    QCOMPARE(dialogs.openRequests.at(0).defaultSuffix, QString("txt"));
    QCOMPARE(dialogs.openRequests.at(0).nameFilters.value(1), QString("Text Files (*.txt)"));
    QCOMPARE(window.lastDir, dir.path() + "/");
    QVERIFY(window.sound);
    QVERIFY(window.errors.isEmpty());
    if (!added.empty()) {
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
    QCOMPARE(actions.ImportValues(), 0LL);
    QCOMPARE(window.errors.size(), 1);
    QVERIFY(window.sound);

    // Sound that was off stays off.
    window.sound = false;
    dialogs.answers = { std::nullopt };
    QCOMPARE(actions.ImportValues(), 0LL);
    QVERIFY(!window.sound);
}

void ProjectActionsTest::importOfLargeFile()
{
    // Several read blocks, a CR LF cut between blocks and a line too long to be a number.
    QByteArray text;
    std::vector<double> expected;
    for (int i = 0; i < 300000; ++i) {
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
    QCOMPARE(actions.ImportValues(), static_cast<long long>(expected.size()));
    QVERIFY(seriesValues(window.values) == expected);
    QCOMPARE(window.zpracujCalls, 1);
}

void ProjectActionsTest::vlcTable()
{
    QTemporaryDir dir;
    FakeWindow window;
    window.locale = kCommaLocale;
    ScriptedDialogs dialogs;
    ProjectActions actions(window, dialogs);
    const QString path = dir.filePath("table.csv");
    dialogs.answers = { path };
    QVERIFY(actions.GenerateVLCtable1Click());
    const FileDialogRequest& asked = dialogs.saveRequests.at(0);
    QCOMPARE(asked.defaultSuffix, QString("csv"));
    QVERIFY(!asked.proposedName);
    QCOMPARE(window.lastDir, QString("/start/"));
    const QList<QByteArray> lines = readFile(path).split('\n');
    QCOMPARE(lines.size(), 502); // 501 lines, each ended by CR LF
    QVERIFY(lines[1].startsWith("001; 100,00; "));
    QVERIFY(lines[500].startsWith("500; "));

    // A folder that does not exist: the system's error is reported.
    dialogs.answers = { dir.filePath("no/such/folder/table.csv") };
    QVERIFY(!actions.GenerateVLCtable1Click());
    QCOMPARE(window.errors.size(), 1);
}

QTEST_MAIN(ProjectActionsTest)
#include "ProjectActionsTest.moc"
