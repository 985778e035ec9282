/*
 * Checks the history of machines gathered from measurement files: grouping by machine ID and
 * position, the trend of the test time, due dates, the folder scan and the CSV export. Tests
 * without files build HistoryTest values in memory with testAt() or positionTest(), and most pass
 * them through groupByMachine() before looking at trends, due dates or CSV rows. The tests on the
 * MachineHistoryFolder fixture write real files to a temporary folder and read them back with
 * scanMachineHistory() or readProjectSummary(). A position refers to its tests by index into the
 * date-ordered list of its machine, so grouping has to come before anything that works per
 * position.
 */
#include "project/MachineHistory.h"
#include "project/MachineHistoryCsv.h"
#include "project/MachineHistoryDue.h"
#include "project/MeasurementProject.h"
#include "project/ProjectFile.h"
#include "project/ProjectSummary.h"

#include <gtest/gtest.h>

#include <limits>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

namespace tarvik {
namespace {

namespace fs = std::filesystem;

// Builds a test with the least a trend needs. Without a test time the statistics keep their
// defaults, which stands for a file without usable values. The file name is derived from the date,
// so tests of different dates also differ in name.
HistoryTest testAt(int64_t date, std::optional<double> testTime, std::optional<bool> pass = std::nullopt)
{
    HistoryTest test;
    test.date = date;
    test.file = "t" + std::to_string(date);
    if (testTime) {
        test.statistics.count = 10;
        test.statistics.hasTestTime = true;
        test.statistics.testTime = *testTime;
    }
    // This asks whether a verdict was given, not whether it passed: an optional holding false
    // still produces a verdict, a FAIL.
    if (pass)
        test.verdict = MountingVerdict { .pass = *pass, .mountedMm = 0, .requiredMm = 0 };
    return test;
}

TEST(MachineHistory, TrendOfTheLatestTestTime)
{
    // An empty changeMs means that no trend is expected, and the other two numbers are then not
    // compared.
    struct Case {
        const char* name;
        std::vector<HistoryTest> tests;
        std::optional<double> changeMs;
        std::optional<double> changePercent;
        std::optional<double> fromFirstMs;
        TrendMark mark;
    };
    // The limit passed below is 10 %. From 100 to 110 ms is exactly 10 % and still Rising, while
    // 100 to 111 ms is a Warning. In the slow growth case the last step, 108 to 116 ms, is about
    // 7.4 %, so the 16 ms since the first test raise no warning.
    const Case cases[] = {
        { "one test", { testAt(1, 100) }, std::nullopt, std::nullopt, std::nullopt, TrendMark::Steady },
        { "faster", { testAt(1, 100), testAt(2, 90) }, -10, -10, -10, TrendMark::Steady },
        { "10 % exactly is no warning", { testAt(1, 100), testAt(2, 110) }, 10, 10, 10, TrendMark::Rising },
        { "more than 10 %", { testAt(1, 100), testAt(2, 100), testAt(3, 111) }, 11, 11, 11, TrendMark::Warning },
        { "slow growth over years", { testAt(1, 100), testAt(2, 108), testAt(3, 116) }, 8, 100.0 * 8 / 108, 16,
            TrendMark::Rising },
        { "tests without a test time do not count",
            { testAt(1, 100), testAt(2, std::nullopt), testAt(3, 105), testAt(4, std::nullopt) }, 5, 5, 5,
            TrendMark::Rising },
        { "latest verdict FAIL", { testAt(1, 100), testAt(2, 95, false) }, -5, -5, -5, TrendMark::Warning },
        { "an older FAIL is history", { testAt(1, 100, false), testAt(2, 95, true) }, -5, -5, -5, TrendMark::Steady },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MachineTrend trend = machineTrend(c.tests, 10);
        EXPECT_EQ(trend.changeMs.has_value(), c.changeMs.has_value());
        if (c.changeMs) {
            EXPECT_DOUBLE_EQ(*trend.changeMs, *c.changeMs);
            // The percentage is a quotient such as 800 / 108, which has no exact double, hence the
            // tolerance.
            EXPECT_NEAR(*trend.changePercent, *c.changePercent, 1e-9);
            EXPECT_DOUBLE_EQ(*trend.changeFromFirstMs, *c.fromFirstMs);
        }
        EXPECT_EQ(trend.mark, c.mark);
        // The flag and the mark must tell the same story, so a FAIL verdict sets both even when
        // the time fell.
        EXPECT_EQ(trend.warning, c.mark == TrendMark::Warning);
    }
}

TEST(MachineHistory, GroupsByTrimmedIdWithoutCase)
{
    std::vector<HistoryTest> tests;
    // Replaces the file name made by testAt(), because the name decides the order of tests with
    // equal dates.
    const auto add = [&](const char* id, int64_t date, const char* file) {
        HistoryTest test = testAt(date, 100);
        test.machineId = id;
        test.file = file;
        tests.push_back(test);
    };
    // The tests are added out of date order. "Č" and "č" are not ASCII, so folding only the
    // letters A to Z would split this machine in two.
    add("Lis Č-3", 30, "c");
    add("  lis č-3\t", 10, "a");
    add("", 5, "none1");
    // A control character inside an ID is kept, unlike the white space around one. The space after
    // \x01 also ends the hex escape, which would otherwise take in any hex digits that follow.
    add("Press\x01 4", 7, "ctl");
    add("LIS Č-3", 10, "b"); // same date as "a": the file name orders them
    add("   ", 6, "none2");
    const std::vector<MachineHistory> machines = groupByMachine(tests, 10);
    // Stops here on a wrong count, since the lines below index into the result.
    ASSERT_EQ(machines.size(), 3u);
    EXPECT_EQ(machines[0].machineId, "Lis Č-3"); // as the latest test stores it
    ASSERT_EQ(machines[0].tests.size(), 3u);
    EXPECT_EQ(machines[0].tests[0].file, "a");
    EXPECT_EQ(machines[0].tests[1].file, "b");
    EXPECT_EQ(machines[0].tests[2].file, "c");
    EXPECT_EQ(machines[1].machineId, "Press\x01 4");
    EXPECT_EQ(machines[2].machineId, ""); // no machine ID: one group, last
    EXPECT_EQ(machines[2].tests.size(), 2u);
}

TEST(MachineHistory, ManyTestsOfOneMachine)
{
    std::vector<HistoryTest> tests;
    for (int64_t i = 0; i < 100000; ++i) {
        // Dates run from 100000 down to 1, so the input is in exactly the reverse of the expected
        // order, and the IDs alternate in case. The size makes a grouping that compares every test
        // with every other one show up as a very slow run.
        tests.push_back(testAt(100000 - i, 100 + static_cast<double>(i % 7)));
        tests.back().machineId = i % 2 ? "M1" : "m1";
    }
    const std::vector<MachineHistory> machines = groupByMachine(std::move(tests), 10);
    ASSERT_EQ(machines.size(), 1u);
    EXPECT_EQ(machines[0].tests.size(), 100000u);
    EXPECT_EQ(machines[0].tests.front().date, 1);
}

constexpr int64_t kDaySeconds = 86400;
// Noon UTC falls on the same calendar day in zones less than 12 hours away from UTC, so the dates
// expected below do not depend on the local zone there.
constexpr int64_t kNoon2024Jan10 = 1'704'888'000; // 2024-01-10T12:00:00Z

// The day counts from 2024-01-10 and may be given in any order. Machine and position are stored
// exactly as passed, with their spaces and case, so that the grouping has something to normalise.
HistoryTest positionTest(const char* machine, const char* position, int64_t day, std::optional<double> testTime,
    TestReason reason = TestReason::Periodic)
{
    HistoryTest test = testAt(kNoon2024Jan10 + day * kDaySeconds, testTime);
    test.machineId = machine;
    test.details.position = position;
    test.details.reason = reason;
    return test;
}

// The positions of a machine are series of their own: the trend compares a position's tests
// only, "Front" and " front " are one, tests without a position are one more.
TEST(MachineHistory, GroupsEachMachineByPosition)
{
    // In date order the five tests of Press 1 get the indices 0 to 4: Front 0, rear door 1, front
    // 2, no position 3, Rear door 4.
    const std::vector<MachineHistory> machines = groupByMachine(
        {
            positionTest("Press 1", "Front", 0, 100),
            positionTest("Press 1", "rear door", 10, 300),
            positionTest("press 1", " front ", 20, 105),
            positionTest("Press 1", "", 30, 50),
            positionTest("Press 1", "Rear door", 40, 250, TestReason::AfterRepair),
            positionTest("Press 2", "", 5, 80),
        },
        10);
    ASSERT_EQ(machines.size(), 2u);
    const MachineHistory& press = machines[0];
    EXPECT_EQ(press.tests.size(), 5u);
    // The series without a position comes first here, whereas the group without a machine ID comes
    // last among the machines.
    ASSERT_EQ(press.positions.size(), 3u);
    EXPECT_EQ(press.positions[0].position, "");      // "(none)"
    EXPECT_EQ(press.positions[1].position, "front"); // as the latest test stores it, trimmed
    EXPECT_EQ(press.positions[2].position, "Rear door");
    // Indices into press.tests, not copies: the tests of days 0 and 20.
    EXPECT_EQ(press.positions[1].tests, (std::vector<size_t> { 0, 2 }));
    // Front: 100 -> 105 ms, rising; the rear door fell after its repair; across positions
    // (300 -> 50 ms) nothing is compared.
    EXPECT_EQ(press.positions[1].trend.mark, TrendMark::Rising);
    EXPECT_DOUBLE_EQ(*press.positions[1].trend.changeMs, 5);
    EXPECT_DOUBLE_EQ(*press.positions[2].trend.changeMs, -50);
    // A single test has nothing before it to compare with, so there is no change at all rather
    // than a change of 0.
    EXPECT_FALSE(press.positions[0].trend.changeMs);
    // The machine takes over the mark of "front". The rear door fell by 50 ms and the third series
    // has one test, so neither outranks it.
    EXPECT_EQ(press.trend.mark, TrendMark::Rising); // the position that needs attention first
    // The last index of a position leads to its latest test, here the one of day 40 made after a
    // repair, and that reason accounts for the jump from 300 to 250 ms.
    EXPECT_TRUE(explainsTrendJump(press.tests[press.positions[2].tests.back()].details.reason));
    ASSERT_EQ(machines[1].positions.size(), 1u);
    EXPECT_EQ(machines[1].positions[0].tests, (std::vector<size_t> { 0 }));
}

// A machine is as due as its most due position; the list is most due first; a test without
// values restarts nothing.
TEST(MachineHistory, DueDatesPerPosition)
{
    std::vector<HistoryTest> tests {
        positionTest("A", "front", 0, 100),       // 2024-01-10: due 2025-01-10
        positionTest("A", "rear", 300, 100),      // 2024-11-05: due 2025-11-05
        positionTest("B", "", 100, 100),          // 2024-04-19: due 2025-04-19
        positionTest("C", "", 20, 100),           // 2024-01-30: due 2025-01-30
        positionTest("C", "", 200, std::nullopt), // no values: the interval runs from the 30th
    };
    const std::vector<MachineHistory> machines = groupByMachine(tests, 10);
    const RetestRule rule { 12, 30 };
    // Seen from this day, 2025-01-10 is 10 days past and Overdue, 2025-01-30 is 10 days ahead and
    // DueSoon, and 2025-04-19 is 89 days ahead and Fine.
    const CalendarDate today { 2025, 1, 20 };
    // The rear position of A is not due before November; the front one alone makes the machine
    // Overdue.
    EXPECT_EQ(machineDueState(machines[0], today, rule), DueState::Overdue);
    EXPECT_EQ(machineDueState(machines[1], today, rule), DueState::Fine);
    EXPECT_EQ(machineDueState(machines[2], today, rule), DueState::DueSoon);

    // One entry per position, so four for three machines. The order follows the due date and not
    // the machine, which puts the two positions of A at opposite ends of the list.
    const std::vector<DuePosition> list = positionsByDueDate(machines, today, rule);
    ASSERT_EQ(list.size(), 4u);
    const struct {
        const char* machine;
        const char* position;
        CalendarDate nextDue;
        DueState state;
    } expected[] = {
        { "A", "front", { 2025, 1, 10 }, DueState::Overdue },
        { "C", "", { 2025, 1, 30 }, DueState::DueSoon },
        { "B", "", { 2025, 4, 19 }, DueState::Fine },
        { "A", "rear", { 2025, 11, 5 }, DueState::Fine },
    };
    for (size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(i);
        // The entries reach their machine and position through ->, so machines is held in a
        // variable that outlives the list.
        EXPECT_EQ(list[i].machine->machineId, expected[i].machine);
        EXPECT_EQ(list[i].position->position, expected[i].position);
        EXPECT_EQ(list[i].status.nextDue, expected[i].nextDue);
        EXPECT_EQ(list[i].status.state, expected[i].state);
    }
    // Entry 1 is machine C. Its last test must be the one of 30 January with 10 values, not the
    // later one without any, whose count testAt() leaves at the default.
    EXPECT_EQ(list[1].lastTest->statistics.count, 10);
}

// Google Test creates a new fixture object for each test, so every test starts with an empty
// folder of its own.
class MachineHistoryFolder : public testing::Test {
protected:
    // The name may contain subfolders, as in "2019/old.tPRJ"; the save helpers create them before
    // writing.
    std::string path(const std::string& name) const { return (fs::path(m_dir.path().toStdString()) / name).string(); }

    // A file with the extension block, measured at `measuredAt`.
    void saveWithBlock(const std::string& name, const char* id, std::vector<double> values, int64_t measuredAt,
        std::optional<double> mounted = std::nullopt)
    {
        fs::create_directories(fs::path(path(name)).parent_path());
        MeasurementData data;
        data.machineId = id;
        data.series.replaceAll(std::move(values));
        data.device.setup.kindNumber = storedNumber(SafetyDeviceKind::TwoHand);
        data.device.mountedDistanceMm = mounted;
        data.measuredAt = measuredAt;
        ProjectRecord record;
        // ASSERT_TRUE returns from the function it stands in, so this helper has to be void, and a
        // failure here ends the helper but not the test that called it.
        ASSERT_TRUE(writeMeasurementProject(path(name), data, record));
    }

    // A file as a program that knows no block writes it, modified at `modified`.
    void saveWithoutBlock(const std::string& name, const char* id, const std::vector<double>& values, time_t modified)
    {
        fs::create_directories(fs::path(path(name)).parent_path());
        ProjectRecordFields fields;
        fields.machineId = id;
        fields.kindNumber = storedNumber(SafetyDeviceKind::TwoHand);
        ProjectRecord record;
        record.store(fields);
        ASSERT_TRUE(writeProjectFile(path(name), values, record, {}));
        // Access and modification time, in that order. They are set after the file is written,
        // because writing would move the modification time to now.
        const utimbuf times { modified, modified };
        ASSERT_EQ(::utime(path(name).c_str(), &times), 0);
    }

    // Removes the folder with its contents when the fixture is destroyed, which needs access to
    // the subfolders again by then.
    QTemporaryDir m_dir;
};

TEST_F(MachineHistoryFolder, OrdersRecordedAndModifiedDatesTogether)
{
    // Ten equal values per file, so the expected test time is simply that value.
    const std::vector<double> t100(10, 100), t105(10, 105), t120(10, 120), t130(10, 130);
    // The four IDs differ in case and a trailing space only and must end up as one machine. Files
    // with and without a recorded date alternate, so sorting one kind after the other would give
    // the wrong order.
    saveWithoutBlock("2019/old.tPRJ", "Press 4", t100, 1'500'000'000);
    saveWithBlock("2021/b.tPRJ", "press 4", t105, 1'600'000'000);
    saveWithoutBlock("2022/c.tPRJ", "PRESS 4", t120, 1'650'000'000);
    saveWithBlock("2023/d.tPRJ", "Press 4 ", t130, 1'700'000'000, 500.0);
    const FileResult<HistoryScan> scan = scanMachineHistory(m_dir.path().toStdString());
    ASSERT_TRUE(scan);
    ASSERT_EQ(scan.value().machines.size(), 1u);
    const MachineHistory& machine = scan.value().machines[0];
    ASSERT_EQ(machine.tests.size(), 4u);
    const DateSource sources[]
        = { DateSource::Modified, DateSource::Recorded, DateSource::Modified, DateSource::Recorded };
    const double times[] = { 100, 105, 120, 130 };
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(machine.tests[i].dateSource, sources[i]);
        EXPECT_EQ(machine.tests[i].testTimeMs(), times[i]);
    }
    EXPECT_EQ(machine.tests[0].date, 1'500'000'000);
    EXPECT_EQ(machine.tests[3].date, 1'700'000'000);
    // Two-hand control: 1600 mm/s * 0.13 s + 250 mm = 458 mm, mounted at 500.
    ASSERT_TRUE(machine.tests[3].verdict);
    EXPECT_TRUE(machine.tests[3].verdict->pass);
    EXPECT_DOUBLE_EQ(*machine.tests[3].safetyDistanceMm, 458);
    // From 120 to 130 ms, about 8.3 %, so the mark is Rising and not yet Warning.
    EXPECT_DOUBLE_EQ(*machine.trend.changeMs, 10);
    EXPECT_EQ(machine.trend.mark, TrendMark::Rising);
    EXPECT_TRUE(scan.value().unreadable.empty());
}

TEST_F(MachineHistoryFolder, HostileFilesAreListedAndNothingHangs)
{
    saveWithBlock("good.tPRJ", "M", std::vector<double>(10, 100), 1'700'000'000);
    std::ofstream(path("empty.tPRJ")).close();
    {
        std::ofstream sparse(path("huge.tPRJ"), std::ios::binary);
        // Seeking to 2^32 - 1 and writing one byte makes a file of 4 GiB. Where the file system
        // supports holes it takes up almost no disk space.
        sparse.seekp((int64_t { 1 } << 32) - 1);
        sparse.put('\0');
    }
    // Opening a pipe for reading blocks until someone opens it for writing, which nobody does
    // here. The scan must therefore look at the file type before it opens anything.
    ASSERT_EQ(::mkfifo(path("pipe.tPRJ").c_str(), 0600), 0);
    // A picture whose header claims more bytes than the file has.
    {
        std::ifstream in(path("good.tPRJ"), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        // The block adds 14 + 4 + 36 = 54 bytes. The length 4 is spelled out because a string
        // built from the bare literal would end at its first zero byte.
        bytes += std::string("BM") + std::string(12, '\0') + std::string("\x28\0\0\0", 4) + std::string(36, '\x7f');
        // The temporary stream is destroyed at the end of this statement, so the file is complete
        // and closed before the scan.
        std::ofstream(path("badpicture.tPRJ"), std::ios::binary) << bytes;
    }
    fs::create_directories(path("sub"));
    // The link points back to the scanned folder: a scan that followed it without keeping track
    // would go round in circles.
    fs::create_symlink("..", path("sub/loop"));
    fs::create_symlink(path("good.tPRJ"), path("sub/same.tPRJ")); // the same file again
    fs::create_directories(path("closed"));
    fs::permissions(path("closed"), fs::perms::none);

    const FileResult<HistoryScan> scan = scanMachineHistory(m_dir.path().toStdString());
    // Restored before the first ASSERT, which may leave the test early; otherwise the temporary
    // folder could not be cleaned up completely.
    fs::permissions(path("closed"), fs::perms::owner_all);
    ASSERT_TRUE(scan);
    ASSERT_EQ(scan.value().machines.size(), 1u);
    EXPECT_EQ(scan.value().machines[0].tests.size(), 1u); // the link to good.tPRJ is not read twice
    // Keyed by the bare file name, which is unique among the bad files here. Looking up a missing
    // name yields an empty reason, so a file that was not listed fails the checks below.
    std::map<std::string, std::string> reasons;
    for (const UnreadableFile& file : scan.value().unreadable)
        reasons[fs::path(file.file).filename().string()] = file.reason;
    EXPECT_EQ(reasons["empty.tPRJ"], "file of 0 bytes has no value count");
    EXPECT_NE(reasons["huge.tPRJ"].find("larger than"), std::string::npos);
    EXPECT_EQ(reasons["pipe.tPRJ"], "not a regular file");
    EXPECT_NE(reasons["badpicture.tPRJ"].find("picture 1"), std::string::npos);
    if (::geteuid() != 0) { // root reads any folder
        // Only the presence of the folder is checked, not the wording of its reason.
        EXPECT_TRUE(reasons.count("closed"));
    }
}

TEST_F(MachineHistoryFolder, AFolderThatCannotBeReadFails)
{
    EXPECT_FALSE(scanMachineHistory(path("missing")));
    // This path exists and can be read but is a file, a different case from the missing path
    // above.
    saveWithBlock("file.tPRJ", "M", { 1 }, 0);
    EXPECT_FALSE(scanMachineHistory(path("file.tPRJ")));
}

TEST_F(MachineHistoryFolder, CancelEndsTheScan)
{
    for (int i = 0; i < 5; ++i)
        saveWithBlock("f" + std::to_string(i) + ".tPRJ", "M", { 1 }, i);
    int asked = 0;
    HistoryScanOptions options;
    // Answers no three times and yes from the fourth question on, so the scan has begun its work
    // when it is told to stop.
    options.cancelled = [&] { return ++asked > 3; };
    const FileResult<HistoryScan> scan = scanMachineHistory(m_dir.path().toStdString(), options);
    ASSERT_TRUE(scan);
    // Cancelling is not a failure: the result is ok, carries the flag and keeps what was read so
    // far, at least one test and fewer than five.
    EXPECT_TRUE(scan.value().cancelled);
    ASSERT_EQ(scan.value().machines.size(), 1u);
    EXPECT_LT(scan.value().machines[0].tests.size(), 5u);
}

// The summary reads what the whole file gives, and fails where the whole file fails.
TEST_F(MachineHistoryFolder, SummaryAgreesWithTheWholeFile)
{
    MeasurementData data;
    data.series.replaceAll({ 101, 102, 103 });
    data.machineId = "Press";
    data.measuredAt = 1'700'000'000;
    // Slots 2 and 3 are filled and the earlier ones left alone, so a count of 2 cannot be confused
    // with the number of the last slot.
    data.pictures[2].picture = Picture::filled(5, 3, 10, 20, 30);
    data.pictures[3].picture = Picture::filled(2, 2, 1, 2, 3);
    ProjectRecord record;
    ASSERT_TRUE(writeMeasurementProject(path("p.tPRJ"), data, record));
    std::ifstream in(path("p.tPRJ"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});

    // The whole file, the file short of its last byte, and three cuts further forward. The 24
    // matches the three doubles of the series, and 3 bytes are fewer than the leading 4.
    for (size_t cut :
        { bytes.size(), bytes.size() - 1, size_t { 4 } + 24 + 1128 + 20, size_t { 4 } + 24 + 100, size_t { 3 } }) {
        SCOPED_TRACE(cut);
        std::ofstream(path("cut.tPRJ"), std::ios::binary | std::ios::trunc) << bytes.substr(0, cut);
        const FileResult<ProjectContents> whole = readProjectFile(path("cut.tPRJ"));
        const FileResult<ProjectSummary> summary = readProjectSummary(path("cut.tPRJ"));
        // Once both agree on success or failure, checking whole alone is enough to know that
        // summary can be read too.
        ASSERT_EQ(summary.ok(), whole.ok());
        if (!whole) {
            // The error text must match as well, not just the fact of failing.
            EXPECT_EQ(summary.error(), whole.error());
            continue;
        }
        EXPECT_EQ(summary.value().values, whole.value().values);
        EXPECT_EQ(summary.value().record, whole.value().record);
        EXPECT_EQ(summary.value().pictureCount, 2u);
        const FileResult<ProjectExtension> extension = projectExtensionIn(whole.value());
        ASSERT_TRUE(extension);
        EXPECT_EQ(summary.value().extension, extension.value());
    }
}

TEST(MachineHistoryCsv, HeaderAndLocale)
{
    MachineHistory machine;
    // Contains the separator and quotes, so the cell has to be quoted and its inner quotes
    // doubled.
    machine.machineId = "Press; \"4\"";
    HistoryTest test = testAt(1'700'000'000, 102.5);
    test.statistics.mean = 100.25;
    test.statistics.maximum = 102.5;
    test.statistics.meanPlus3Sigma = 101.75;
    test.file = "/p/a.tPRJ";
    test.kind = storedNumber(SafetyDeviceKind::TwoHand);
    test.safetyDistanceMm = 414;
    machine.tests.push_back(test);
    // Filled in by hand instead of by groupByMachine(): an unnamed position whose only test has
    // index 0 in machine.tests.
    machine.positions.push_back({ "", { 0 }, {} });
    const CalendarDate today { 2024, 11, 1 };
    // A decimal comma calls for a semicolon between cells, a decimal point for a comma. The
    // measuring time is written in UTC but the last test as a local date, so the expected text
    // computes the latter: 22:13 UTC is already the next day in zones further east. Mounted
    // distance and verdict were never set and stay empty.
    const std::string german = machineHistoryCsv(std::span(&machine, 1), { ",", "." }, today, RetestRule {});
    // The columns that were there first keep their places; the new ones follow "file".
    EXPECT_EQ(german,
        "machine_id;measured_at;date_source;count;mean_ms;max_ms;mean_plus_3sigma_ms;test_time_ms;kind;standard;"
        "safety_distance_mm;mounted_distance_mm;verdict;file;position;reason;last_test;next_due;due_state\r\n"
        "\"Press; "
        "\"\"4\"\"\";2023-11-14T22:13:20Z;modified;10;100,25;102,5;101,75;102,5;TwoHand;iso;414;;;/p/a.tPRJ;;;"
            + isoDate(localDateOf(1'700'000'000)) + ";" + isoDate(addMonths(localDateOf(1'700'000'000), 12))
            + ";due-soon\r\n");
    const std::string english = machineHistoryCsv(std::span(&machine, 1), { ".", "," }, today, RetestRule {});
    EXPECT_NE(english.find("Press; \"\"4\"\"\",2023-11-14T22:13:20Z,modified,10,100.25,"), std::string::npos);
}

// Every finite value in full or in the marked scientific form; a statistic that overflowed is
// an empty cell, never "INF".
TEST(MachineHistoryCsv, LargeValuesStayFiniteAndReadable)
{
    MachineHistory machine;
    HistoryTest test = testAt(1'700'000'000, 1e308);
    test.statistics.mean = std::numeric_limits<double>::infinity();
    test.statistics.maximum = 1e308;
    test.statistics.meanPlus3Sigma = 5.125e153;
    test.safetyDistanceMm = 123456789012.3456;
    // The machine has a test but no entry in positions, and its row must be written all the same.
    machine.tests.push_back(test);
    const std::string csv = machineHistoryCsv(std::span(&machine, 1), { ".", "," }, {}, {});
    EXPECT_EQ(csv.find("INF"), std::string::npos) << csv;
    // Count, the empty cell of the infinite mean, maximum, mean plus 3 sigma and test time.
    EXPECT_NE(csv.find(",10,,1E+308,5.125E+153,1E+308,"), std::string::npos) << csv;
    // Rounded to three decimals: .3456 becomes .346, with all twelve digits before the point kept.
    EXPECT_NE(csv.find(",123456789012.346,"), std::string::npos) << csv;
}

// Each position's columns on its own tests' rows: position and reason as the test stores them,
// last test, next due and state of the position.
TEST(MachineHistoryCsv, PositionColumnsPerTest)
{
    // Two tests 200 days apart, on 2024-01-10 and 2024-07-28. Only the first is given a position,
    // so they form two series and the later test does not postpone the due date of the earlier
    // one.
    std::vector<HistoryTest> tests { testAt(kNoon2024Jan10, 100), testAt(kNoon2024Jan10 + 200 * kDaySeconds, 100) };
    // The comma inside the name forces quotes in a file separated by commas.
    tests[0].details.position = "front, curtain";
    tests[0].details.reason = TestReason::Other;
    tests[0].details.reasonText = "audit";
    tests[1].details.reason = TestReason::AfterRepair;
    for (HistoryTest& test : tests)
        test.machineId = "M";
    const std::vector<MachineHistory> machines = groupByMachine(tests, 10);
    const std::string csv = machineHistoryCsv(machines, { ".", "," }, { 2025, 1, 1 }, RetestRule { 12, 30 });
    EXPECT_NE(csv.find(",t" + std::to_string(kNoon2024Jan10)
                  + ",\"front, curtain\",other: audit,2024-01-10,"
                    "2025-01-10,due-soon\r\n"),
        std::string::npos)
        << csv;
    // Two commas in a row mark the empty position. Its due date is more than half a year after the
    // given day, hence fine.
    EXPECT_NE(csv.find(",,after-repair,2024-07-28,2025-07-28,fine\r\n"), std::string::npos) << csv;
}

} // namespace
} // namespace tarvik
