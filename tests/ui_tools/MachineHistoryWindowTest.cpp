// The machine history window on a folder of test projects: the machines and their trend, due
// dates and states with the filter, positions, one machine's tests, the CSV export, and a
// reading cancelled or cut short by closing.

#include "ui/MachineHistoryWindow.h"
#include "core/QtText.h"
#include "core/SafetyDevice.h"
#include "project/MachineHistoryCsv.h"
#include "project/MeasurementProject.h"
#include "ui/MachineHistoryChart.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <atomic>
#include <chrono>
#include <thread>

using namespace tarvik;

namespace {

// Writes small project files into a temporary folder, lets a MachineHistoryWindow read them and
// checks its lists, colours and export. init() makes the folder and the window afresh for each
// test or data row, with a fixed "today", and cleanup() removes them. The reading goes on after
// scanFolder returns, so tests call scanned(), which waits for its end before they look at the
// tables. Times are counted in days from kFirstDay, and save() turns a day, a stop time and a
// mounting distance into a file.
constexpr int64_t kDay = 86400;
// Day 0 in seconds since the epoch; day 20, for instance, is 1,700,000,000 + 20 x 86,400 =
// 1,701,728,000.
constexpr int64_t kFirstDay = 1'700'000'000;

} // namespace

class TestMachineHistoryWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Declared after the folder so that it is destroyed before it, the same order cleanup()
    // follows.
    std::unique_ptr<MachineHistoryWindow> m_window;

    // Without a mounting distance the test gets no verdict, which is why some machines below show
    // an empty one.
    void save(const QString& name, const char* machineId, double stopTime, int64_t day,
        std::optional<double> mounted = std::nullopt, const TestDetails& details = {})
    {
        MeasurementData data;
        data.test = details;
        data.machineId = machineId;
        // Ten equal readings, so that an average or a maximum over them is exactly stopTime. The
        // round brackets matter: braces would make a list of the two values 10 and stopTime.
        data.series.replaceAll(std::vector<double>(10, stopTime));
        data.device.setup.kindNumber = storedNumber(SafetyDeviceKind::TwoHand);
        data.device.mountedDistanceMm = mounted;
        data.measuredAt = kFirstDay + day * kDay;
        ProjectRecord record;
        // A failure here marks the test as failed but returns from save() alone; the calling test
        // carries on.
        QVERIFY(writeMeasurementProject(tarvik::toUtf8(m_dir->filePath(name)), data, record));
    }

    QTreeWidget& machines() { return *m_window->findChild<QTreeWidget*>("List_Machines"); }
    QAbstractItemModel& tests() { return *m_window->findChild<QTableView*>("Table_Tests")->model(); }
    // Looks the row up by the shown name, because the list is ordered by due date and a new file
    // can shift the others. Gives -1 for an unknown name, which callers test before using it.
    int rowOf(const QString& machine)
    {
        for (int i = 0; i < machines().topLevelItemCount(); ++i)
            if (machines().topLevelItem(i)->text(0) == machine)
                return i;
        return -1;
    }
    static QString dateAfter(int64_t day)
    {
        // Goes through local time, as the due dates do, so the expected day agrees with the window
        // in whichever time zone the tests run.
        return QDateTime::fromSecsSinceEpoch(kFirstDay + day * kDay).toString("yyyy-MM-dd");
    }

    void scanned()
    {
        m_window->scanFolder(m_dir->path());
        // Keeps the event loop turning while it waits, so that the window can take in the result;
        // a plain sleep would block that.
        QTRY_VERIFY(!m_window->isScanning());
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QDir(m_dir->path()).mkpath("2023");
        QDir(m_dir->path()).mkpath("2024");
        // Two-hand control: 1600 mm/s * T + 250 mm; mounted at 500 mm passes up to 156 ms.
        save("2023/steady.tPRJ", " press 1", 100, 0, 500.0);
        // The IDs " press 1" and "Press 1 " have to count as one machine, whatever their case and
        // outer spaces. The name shown is "Press 1", from the later of the two tests.
        save("2024/steady.tPRJ", "Press 1 ", 100, 300, 500.0);
        save("rising-a.tPRJ", "Press 2", 100, 10);
        // 100 to 105 ms is a rise of 5 %, enough for "rising" but not for "warning".
        save("rising-b.tPRJ", "Press 2", 105, 20);
        // The ID is split into two literals because "\x017" would be read as a single character.
        // The control character is shown as U+FFFD in the list.
        save("warn-a.tPRJ",
            "Saw\x01"
            "7",
            100, 5, 500.0);
        save("warn-b.tPRJ",
            "Saw\x01"
            "7",
            130, 50, 500.0);
        save("warn-c.tPRJ",
            "Saw\x01"
            "7",
            150, 400, 500.0);
        // An empty ID is not dropped: its test is listed under "(no machine ID)".
        save("none.tPRJ", "", 90, 1);
        // Opening for writing creates the file, and the temporary object closes it at once with
        // nothing in it. It stands for a project that ends too early.
        QFile(m_dir->filePath("broken.tPRJ")).open(QIODevice::WriteOnly);
        m_window = std::make_unique<MachineHistoryWindow>();
        m_window->setNumberLocale({ ".", "," });
        // Day 372 of the tests: "(no machine ID)" (day 1) is overdue, Press 2 (day 20) due in 14
        // days, Press 1 (day 300) and the saw (day 400) are fine.
        m_window->setToday(localDateOf(kFirstDay + 372 * kDay));
    }

    void cleanup()
    {
        // The window goes first, so that its reading is over before the folder is deleted beneath
        // it.
        m_window.reset();
        m_dir.reset();
    }

    void listsMachinesWithTheirTrend()
    {
        // The window has to be shown for the later isVisible() check on the unreadable list; a
        // child of a hidden window is never visible.
        m_window->show();
        scanned();
        const struct {
            QString id;
            QString tests;
            QString verdict;
            QString trend;
        } expected[] = {
            { "(no machine ID)", "1", "", "steady" },
            { "Press 2", "2", "", "rising" },
            { "Press 1", "2", "PASS", "steady" },
            { QString::fromUtf8("Saw\uFFFD7"), "3", "PASS", "warning" },
        };
        // Five files are plain duplicates of no one: 2 + 2 + 3 + 1 tests fall to four machines,
        // and the empty file adds neither a machine nor a test.
        QCOMPARE(machines().topLevelItemCount(), 4);
        for (int row = 0; row < 4; ++row) {
            const QTreeWidgetItem* item = machines().topLevelItem(row);
            QCOMPARE(item->text(0), expected[row].id);
            QCOMPARE(item->text(5), expected[row].tests);
            QCOMPARE(item->text(6), expected[row].verdict);
            // The word, not only the colour.
            QVERIFY2(item->text(7).endsWith(expected[row].trend), qPrintable(item->text(7)));
        }
        QCOMPARE(
            m_window->findChild<QLabel*>("Label_Status")->text(), QString("4 machines, 8 tests, 1 file unreadable"));
        // The file that could not be read, by name, with what is wrong with it.
        auto* unreadable = m_window->findChild<QListWidget*>("List_Unreadable");
        QVERIFY(unreadable->isVisible());
        QCOMPARE(unreadable->count(), 1);
        QCOMPARE(unreadable->item(0)->text(),
            QString("broken.tPRJ: The file ends too early: it is incomplete or not a project file."));
        QVERIFY(unreadable->item(0)->toolTip().contains(QDir::toNativeSeparators(m_dir->filePath("broken.tPRJ"))));
    }

    void statusCountsInWords_data()
    {
        QTest::addColumn<bool>("secondBroken");
        QTest::addColumn<bool>("onlyOne");
        QTest::addColumn<QString>("status");
        QTest::newRow("plural") << true << false << "4 machines, 8 tests, 2 files unreadable";
        QTest::newRow("singular, nothing unreadable") << false << true << "1 machine, 1 test";
    }

    // The first row has two unreadable files, the one from init() and the one written here. The
    // second checks the singular words, and that the part about unreadable files disappears when
    // there are none.
    void statusCountsInWords()
    {
        QFETCH(bool, secondBroken);
        QFETCH(bool, onlyOne);
        QFETCH(QString, status);
        if (secondBroken) {
            QFile broken(m_dir->filePath("broken-too.tPRJ"));
            QVERIFY(broken.open(QIODevice::WriteOnly));
            broken.write("abcd");
        }
        if (onlyOne) {
            // The new folder replaces the one from init() before the scan, so the window sees the
            // single project alone.
            m_dir = std::make_unique<QTemporaryDir>();
            save("one.tPRJ", "Press 1", 100, 0);
        }
        m_window->show();
        scanned();
        QCOMPARE(m_window->findChild<QLabel*>("Label_Status")->text(), status);
        QCOMPARE(m_window->findChild<QListWidget*>("List_Unreadable")->isVisible(), secondBroken);
    }

    // A failed test is coloured, and still says FAIL; the machine's last verdict too.
    void failedTestsAreColoured()
    {
        save("fail.tPRJ", "Press 3", 200, 30, 400.0); // 1600 * 0.2 + 250 = 570 mm > 400 mm
        scanned();
        const int row = rowOf("Press 3");
        QVERIFY(row >= 0);
        const QTreeWidgetItem* machine = machines().topLevelItem(row);
        QCOMPARE(machine->text(6), QString("FAIL"));
        // Both the colour and the brush style are checked: a cell without a background of its own
        // has the style NoBrush.
        QVERIFY(
            machine->background(6).color() != QColor(Qt::transparent) && machine->background(6).style() != Qt::NoBrush);
        m_window->selectMachine(row);
        const QModelIndex verdict = tests().index(0, 11);
        QCOMPARE(verdict.data().toString(), QString("FAIL"));
        QVERIFY(verdict.data(Qt::BackgroundRole).isValid());
        QVERIFY(tests().index(0, 0).data(Qt::ForegroundRole).isValid()); // the whole row
        // A passed test keeps the table's own colours.
        m_window->selectMachine(rowOf("Press 1"));
        QCOMPARE(tests().index(0, 11).data().toString(), QString("PASS"));
        // An invalid value means the model sets no colour, so the table falls back to its own.
        QVERIFY(!tests().index(0, 11).data(Qt::BackgroundRole).isValid());
    }

    // Each machine's state is a word beside its colour, most due first; the filter keeps the
    // overdue and due-soon ones; the interval comes from the rule.
    void dueStatesAndFilter()
    {
        scanned();
        const struct {
            QString id;
            QString state;
            QString lastTest;
        } expected[] = {
            { "(no machine ID)", "overdue", dateAfter(1) },
            { "Press 2", "due soon", dateAfter(20) },
            { "Press 1", "OK", dateAfter(300) },
            // Its last test is dated after today: the interval runs from today.
            { QString::fromUtf8("Saw\uFFFD7"), "OK", dateAfter(372) },
        };
        // Compares just the first rows with the table above. This works for the filtered list too,
        // because the two due machines stand at the top and the filter cuts off the rest.
        const auto check = [&](int count) {
            QCOMPARE(machines().topLevelItemCount(), count);
            for (int row = 0; row < count; ++row) {
                const QTreeWidgetItem* item = machines().topLevelItem(row);
                QCOMPARE(item->text(0), expected[row].id);
                QCOMPARE(item->text(1), expected[row].state);
                const QDate lastTest = QDate::fromString(expected[row].lastTest, Qt::ISODate);
                // Column 2 is the due date: the last test plus one year, written in the user's
                // short format. The saw was tested on day 400, so its year starts on day 372,
                // today.
                QCOMPARE(item->text(2), QLocale().toString(lastTest.addYears(1), QLocale::ShortFormat));
            }
        };
        check(4);
        QCOMPARE(machines().topLevelItem(3)->toolTip(3), QString("Dated after today: the interval runs from today"));
        // Overdue and due soon are coloured; the colour only repeats the word.
        QVERIFY(machines().topLevelItem(0)->background(1).style() != Qt::NoBrush);
        QVERIFY(machines().topLevelItem(1)->background(1).style() != Qt::NoBrush);
        QVERIFY(machines().topLevelItem(0)->background(1).color() != machines().topLevelItem(1)->background(1).color());

        auto* dueOnly = m_window->findChild<QCheckBox*>("CheckBox_DueOnly");
        QCOMPARE(dueOnly->text(), QString("Overdue and due soon only"));
        dueOnly->setChecked(true);
        check(2);
        // The row number counts in the filtered list. Row 1 is Press 2 here, whose two tests then
        // fill the table.
        m_window->selectMachine(1);
        QCOMPARE(tests().rowCount(), 2); // Press 2's tests
        dueOnly->setChecked(false);
        check(4);

        // Two years between tests: only the machine without an ID is due, within 2 years of day 1.
        m_window->setRetestRule({ 24, 30 });
        // Two years from day 1 end long after day 372, so even the machine that was overdue is OK.
        // The new rule takes effect on the list without another scan.
        QCOMPARE(machines().topLevelItem(0)->text(1), QString("OK"));
    }

    // A machine with two positions: a row under it for each, each with its own due date and
    // trend; the machine is as due as its most due position; a test after a repair is marked.
    void positionsOfAMachine()
    {
        // The front curtain rises from 100 to 120 ms and was last tested on day 3; the rear door
        // falls from 200 to 150 ms and was tested on day 360. The two must be judged apart: mixed
        // into one series they would give another trend and another due date.
        TestDetails front;
        front.position = "Front curtain";
        front.reason = TestReason::Periodic;
        TestDetails rear;
        rear.position = "Rear door";
        rear.reason = TestReason::AfterRepair;
        save("cell-front-a.tPRJ", "Cell 5", 100, 0, std::nullopt, front);
        save("cell-front-b.tPRJ", "Cell 5", 120, 3, std::nullopt, front); // due on day 369
        save("cell-rear-a.tPRJ", "Cell 5", 200, 340, std::nullopt, rear);
        save("cell-rear-b.tPRJ", "Cell 5", 150, 360, std::nullopt, rear);
        scanned();
        const int row = rowOf("Cell 5");
        QVERIFY(row >= 0);
        const QTreeWidgetItem* machine = machines().topLevelItem(row);
        QCOMPARE(machine->text(1), QString("overdue"));
        QCOMPARE(machine->childCount(), 2);
        QCOMPARE(machine->child(0)->text(0), QString("Front curtain")); // most due first
        QCOMPARE(machine->child(0)->text(1), QString("overdue"));
        QVERIFY(machine->child(0)->text(7).endsWith("warning")); // 100 -> 120 ms
        QVERIFY(machine->child(1)->text(7).endsWith("steady"));  // 200 -> 150 ms after the repair
        // The machine's own row takes the worse of its positions, for the trend here and for the
        // due state above, so a steady rear door cannot hide the front curtain.
        QVERIFY(machine->text(7).endsWith("warning"));
        QCOMPARE(machine->child(1)->text(0), QString("Rear door"));
        QCOMPARE(machine->child(1)->text(1), QString("OK"));
        QVERIFY(machine->child(1)->text(4).contains("After repair"));
        QVERIFY(machine->child(1)->text(4).startsWith(QString::fromUtf8("⚒")));

        m_window->selectMachine(row);
        QCOMPARE(tests().rowCount(), 4); // every test of the machine, with its position
        // The second number is the place of the position under its machine: 1 is the rear door,
        // since the front curtain is more due and comes first.
        m_window->selectPosition(row, 1);
        QCOMPARE(tests().rowCount(), 2);
        QCOMPARE(tests().index(0, 1).data().toString(), QString("Rear door"));
        QVERIFY(tests().index(1, 2).data().toString().contains("After repair"));
        QVERIFY(!tests().index(1, 2).data(Qt::ToolTipRole).toString().isEmpty());
    }

    void escapeCloses()
    {
        m_window->show();
        // The key is sent after the window is really on screen, so that the later isVisible()
        // check speaks of the key and not of a slow start.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QTest::keyClick(m_window.get(), Qt::Key_Escape);
        QVERIFY(!m_window->isVisible());
    }

    // Tests under another standard are another series: the chart breaks its lines there.
    void standardChangesBreakTheChart()
    {
        std::vector<HistoryTest> tests(5);
        for (size_t i = 0; i < tests.size(); ++i)
            tests[i].date = kFirstDay + static_cast<int64_t>(i) * kDay;
        // The standards now run ISO, ISO, ANSI, ANSI, ISO. A change is reported at the first test
        // of the new series, so the breaks are at 2 and 4; index 0 is not one, as nothing comes
        // before it.
        tests[2].standard = SafetyStandard::AnsiB11;
        tests[3].standard = SafetyStandard::AnsiB11;
        QCOMPARE(MachineHistoryChart::standardChanges(tests), (std::vector<size_t> { 2, 4 }));
        tests[2].standard = tests[3].standard = SafetyStandard::Iso13855;
        QVERIFY(MachineHistoryChart::standardChanges(tests).empty());
        QVERIFY(MachineHistoryChart::standardChanges({}).empty());
    }

    void showsTheChosenMachinesTests()
    {
        scanned();
        // Row 3 is the saw, the least due machine of the four.
        m_window->selectMachine(3);
        QCOMPARE(tests().rowCount(), 3);
        const auto cell = [this](int row, int column) { return tests().index(row, column).data().toString(); };
        // Oldest first; 1600 mm/s * 0.15 s + 250 mm = 490 mm.
        QCOMPARE(cell(0, 7), QString("100.0"));
        QCOMPARE(cell(2, 7), QString("150.0"));
        // Column 9 is the distance needed and column 10 the one mounted: 490 mm fits within 500
        // mm, so the verdict in column 11 is PASS.
        QCOMPARE(cell(2, 9), QString("490.0"));
        QCOMPARE(cell(2, 10), QString("500.0"));
        QCOMPARE(cell(2, 11), QString("PASS"));
        QCOMPARE(cell(2, 12), QString("warn-c.tPRJ"));
        // A test saved without a position says so in words and does not leave the cell empty.
        QCOMPARE(cell(2, 1), QString("(none)"));
        // The user's locale.
        const QDateTime measured = QDateTime::fromSecsSinceEpoch(kFirstDay + 400 * kDay);
        QCOMPARE(
            cell(2, 0), QLocale().toString(measured.date(), QLocale::ShortFormat) + measured.time().toString(" HH:mm"));
        QVERIFY(!cell(2, 0).endsWith("*")); // the file records its time of measurement

        m_window->selectMachine(1);
        QCOMPARE(tests().rowCount(), 2);
        QCOMPARE(cell(1, 7), QString("105.0"));
    }

    void exportsTheTableAsCsv_data()
    {
        QTest::addColumn<bool>("all");
        QTest::addColumn<QString>("decimal");
        QTest::newRow("chosen machine") << false << ".";
        QTest::newRow("all machines, comma") << true << ",";
    }

    void exportsTheTableAsCsv()
    {
        QFETCH(bool, all);
        QFETCH(QString, decimal);
        const NumberLocale locale { decimal.toStdString(), "" };
        // A decimal comma has to change the separator between the columns as well, from "," to
        // ";", or a number such as 100,5 would be split in two.
        m_window->setNumberLocale(locale);
        scanned();
        m_window->selectMachine(rowOf(QString::fromUtf8("Saw\uFFFD7")));
        // Ticked, the export takes in the machines that are not chosen too; unticked, just the saw
        // selected above.
        m_window->findChild<QCheckBox*>("CheckBox_ExportAll")->setChecked(all);
        QString proposed;
        const QString target = m_dir->filePath("out/history.csv");
        QDir(m_dir->path()).mkpath("out");
        // Stands in for the file dialog: it notes the name offered and returns the target at once.
        // It refers to local variables, so it must not be called after this test has ended.
        m_window->setSaveFileChooser([&](QWidget*, const QString& offered) {
            proposed = offered;
            return target;
        });
        QVERIFY(m_window->exportCsv());
        QCOMPARE(QFileInfo(proposed).dir(), QDir(m_dir->path()));

        const std::vector<MachineHistory>& scanned = m_window->scan().machines;
        // The scan keeps its own order: the saw is machine 2 there, though it is row 3 in the
        // list, which is ordered by due date.
        const std::vector<MachineHistory> written = all ? scanned : std::vector<MachineHistory> { scanned[2] };
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const CalendarDate today = localDateOf(kFirstDay + 372 * kDay);
        // Compares the raw bytes of the file with what machineHistoryCsv gives for the same
        // machines, locale, day and rule, so a line ending changed while writing would show.
        QCOMPARE(file.readAll().toStdString(), machineHistoryCsv(written, locale, today, RetestRule {}));
        QCOMPARE(machineHistoryCsv(written, locale, today, RetestRule {})
                     .starts_with(decimal == "," ? "machine_id;" : "machine_id,"),
            true);

        // Cancelled in the dialog: nothing written.
        m_window->setSaveFileChooser([](QWidget*, const QString&) { return QString(); });
        // An empty name from the chooser means the user cancelled, and the export reports false.
        QVERIFY(!m_window->exportCsv());
    }

    void cancelStopsTheReading_data()
    {
        QTest::addColumn<bool>("byClosing");
        QTest::newRow("Cancel") << false;
        QTest::newRow("closing the window") << true;
    }

    void cancelStopsTheReading()
    {
        QFETCH(bool, byClosing);
        // The reading waits after its first file until it is cancelled.
        std::atomic<int> filesRead { 0 };
        // Called by the reading after a file, on another thread, hence the atomic counter. It
        // holds the reading until the cancel flag is set; the limit of 5000 rounds lets a test
        // whose cancel never arrives fail instead of hanging.
        m_window->setFileReadHook([&filesRead](const std::atomic<bool>& cancel) {
            ++filesRead;
            for (int i = 0; i < 5000 && !cancel; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
        m_window->show();
        m_window->scanFolder(m_dir->path());
        // Scanning must be reported as soon as scanFolder returns, before the first file has been
        // counted.
        QVERIFY(m_window->isScanning());
        QTRY_COMPARE(filesRead.load(), 1);
        QVERIFY(m_window->findChild<QWidget*>("Button_CancelScan")->isEnabled());
        if (byClosing) {
            m_window->close();
            // Checked without waiting, unlike the button case below: once close() returns, the
            // reading must be over, so that nothing works on for a closed window.
            QVERIFY(!m_window->isScanning()); // close waited for it
        } else {
            QTest::mouseClick(m_window->findChild<QWidget*>("Button_CancelScan"), Qt::LeftButton);
            QTRY_VERIFY(!m_window->isScanning());
        }
        // Still 1 of the nine files in the folder: the cancel took effect before a second one was
        // read.
        QCOMPARE(filesRead.load(), 1);
        QVERIFY(m_window->scan().cancelled);
        QVERIFY(m_window->findChild<QLabel*>("Label_Status")->text().startsWith("Cancelled"));
        QVERIFY(!m_window->findChild<QWidget*>("Button_CancelScan")->isEnabled());
    }

    void aFolderThatCannotBeReadSaysSo()
    {
        // The error arrives the same way as a result, when the scan has ended, so the test waits
        // here too before it reads the status.
        m_window->scanFolder(m_dir->filePath("missing"));
        QTRY_VERIFY(!m_window->isScanning());
        QCOMPARE(machines().topLevelItemCount(), 0);
        QVERIFY(m_window->findChild<QLabel*>("Label_Status")->text().startsWith("The folder cannot be read:"));
    }
};

QTEST_MAIN(TestMachineHistoryWindow)
#include "MachineHistoryWindowTest.moc"
