// The measurement's own parts that only the extension block keeps: written by a save, restored
// by an open, and ignored when the block does not belong to the file.

#include "project/MeasurementProject.h"
#include "report/MeasurementReport.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

namespace tarvik {
namespace {

constexpr int64_t kMeasuredAt = 1797339866; // 2026-12-15T13:04:26Z
constexpr int64_t kSavedAt = 1797343200;

std::vector<uint8_t> fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool samePicture(const Picture& a, const Picture& b)
{
    return a.width == b.width && a.height == b.height && a.rgb == b.rgb;
}

MeasurementData openFile(const std::string& path, const MeasurementData& current)
{
    auto read = readProjectFile(path);
    EXPECT_TRUE(read) << read.error();
    return read ? measurementFromProject(std::move(read.value()), current) : MeasurementData {};
}

// A door measured under ANSI, with every parameter set away from its default and pictures in
// slots 3 and 4 only.
MeasurementData ansiDoor()
{
    MeasurementData data;
    data.series.replaceAll({ 101.5, 99.25, 120, 118.75 });
    data.device.setup = { .kindNumber = storedNumber(SafetyDeviceKind::Door),
        .d = std::nullopt,
        .nonIndustrial = true,
        .hlcHeight = 450,
        .scannerHeight = std::nullopt,
        .doorC = 120,
        .stepHeight = 35,
        .standard = SafetyStandard::AnsiB11,
        .ansi = { .responseMs = 12.5, .brakeMonitor = false, .brakeMonitorMs = 7 },
        .unusedRecordFields = {} };
    data.device.displayedName = "Door";
    data.device.displayedParams = "---";
    data.device.mountedDistanceMm = 850.5;
    data.measuredAt = kMeasuredAt;
    data.pictures[2] = { Picture::filled(3, 2, 10, 20, 30), "guard", true };
    data.pictures[3] = { Picture::filled(2, 2, 200, 0, 0), "door", false };
    return data;
}

// What an ISO measurement holds in a window that has seen other values: it must not leak into a
// file whose block is ignored.
MeasurementData currentMeasurement()
{
    MeasurementData current;
    current.device.setup.hlcHeight = 111;
    current.device.setup.scannerHeight = 333;
    current.device.setup.doorC = 77;
    current.device.setup.stepHeight = 5;
    current.device.setup.ansi = { .responseMs = 1, .brakeMonitor = true, .brakeMonitorMs = 2 };
    current.device.mountedDistanceMm = 999;
    current.measuredAt = 1;
    return current;
}

TEST(ProjectExtensionMappingTest, EveryFieldRoundTripsThroughAFile)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("m.tPRJ").toStdString();
    const MeasurementData saved = ansiDoor();
    ProjectRecord record;
    ASSERT_TRUE(writeMeasurementProject(path, saved, record, kSavedAt));

    const MeasurementData opened = openFile(path, currentMeasurement());
    const SafetyDeviceSetup& p = opened.device.setup;
    EXPECT_EQ(p.standard, SafetyStandard::AnsiB11);
    EXPECT_EQ(p.ansi, saved.device.setup.ansi);
    EXPECT_TRUE(p.nonIndustrial);
    EXPECT_EQ(p.hlcHeight, 450);
    EXPECT_EQ(p.scannerHeight, std::nullopt);
    EXPECT_EQ(p.doorC, 120);
    EXPECT_EQ(p.stepHeight, 35);
    EXPECT_EQ(opened.device.mountedDistanceMm, 850.5);
    EXPECT_EQ(opened.measuredAt, kMeasuredAt);
    for (size_t slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_TRUE(samePicture(opened.pictures[slot].picture, saved.pictures[slot].picture));
        EXPECT_EQ(opened.pictures[slot].note, saved.pictures[slot].note);
        EXPECT_EQ(opened.pictures[slot].include, saved.pictures[slot].include);
    }
    // So the reopened file computes the same distance.
    const double stopTimeMs = 120;
    EXPECT_EQ(safetyDistanceFor(storedNumber(SafetyDeviceKind::Door), stopTimeMs, p),
        safetyDistanceFor(storedNumber(SafetyDeviceKind::Door), stopTimeMs, saved.device.setup));
}

TEST(ProjectExtensionMappingTest, ValuesWithoutATimeOfMeasurementGetTheTimeOfTheSave)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("m.tPRJ").toStdString();
    MeasurementData saved = ansiDoor();
    saved.measuredAt.reset(); // imported values
    saved.device.mountedDistanceMm.reset();
    ProjectRecord record;
    ASSERT_TRUE(writeMeasurementProject(path, saved, record, kSavedAt));
    const MeasurementData opened = openFile(path, currentMeasurement());
    EXPECT_EQ(opened.measuredAt, kSavedAt);
    EXPECT_EQ(opened.device.mountedDistanceMm, std::nullopt);
}

struct IgnoredBlockCase {
    const char* name;
    // Makes the file at the path from the bytes written by a save of ansiDoor().
    std::function<void(const std::string& path, std::vector<uint8_t> bytes, const ProjectRecord& record)> damage;
};

// The file then opens as the table alone says: pictures in file order, no time, no mounted
// distance, and the standard and the parameters the record does not hold are the window's.
TEST(ProjectExtensionMappingTest, ABlockThatDoesNotBelongToTheFileIsIgnored)
{
    const size_t recordAt = 4 + 8 * 4;
    const std::vector<IgnoredBlockCase> cases = {
        { "wrong tag",
            [&](const std::string& path, std::vector<uint8_t> bytes, const ProjectRecord&) {
                bytes[recordAt + ProjectRecord::ExtensionOffset] = 'X';
                writeBytes(path, bytes);
            } },
    };
    for (const IgnoredBlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const std::string path = dir.filePath("m.tPRJ").toStdString();
        const MeasurementData saved = ansiDoor();
        ProjectRecord record;
        ASSERT_TRUE(writeMeasurementProject(path, saved, record, kSavedAt));
        c.damage(path, fileBytes(path), record);

        auto read = readProjectFile(path);
        ASSERT_TRUE(read) << read.error();
        EXPECT_FALSE(projectExtensionIn(read.value()));
        const MeasurementData current = currentMeasurement();
        const MeasurementData opened = measurementFromProject(std::move(read.value()), current);
        EXPECT_EQ(opened.device.setup.standard, SafetyStandard::Iso13855);
        EXPECT_EQ(opened.device.setup.ansi, current.device.setup.ansi);
        EXPECT_FALSE(opened.device.setup.nonIndustrial);
        EXPECT_EQ(opened.device.setup.doorC, 77);
        EXPECT_EQ(opened.device.setup.stepHeight, 5);
        EXPECT_EQ(opened.device.mountedDistanceMm, std::nullopt);
        EXPECT_EQ(opened.measuredAt, std::nullopt);
        EXPECT_FALSE(opened.valuesAlteredAfterSave);
        EXPECT_TRUE(samePicture(opened.pictures[0].picture, saved.pictures[2].picture));
        EXPECT_TRUE(samePicture(opened.pictures[1].picture, saved.pictures[3].picture));
        EXPECT_TRUE(opened.pictures[2].picture.isNull() && opened.pictures[3].picture.isNull());
        EXPECT_TRUE(opened.pictures[2].include);
        EXPECT_EQ(opened.pictures[2].note, "guard");
    }
}

// Values that no longer fit the block's checksum were changed after the save (by hand, or by a
// program that keeps the record's reserved bytes and writes other values): the block is kept,
// so the mounting and the standard are not dropped without a word, and the values are flagged.
TEST(ProjectExtensionMappingTest, ValuesChangedAfterTheSaveKeepTheBlockAndAreFlagged)
{
    const std::vector<IgnoredBlockCase> cases = {
        { "value changed by hand after saving",
            [](const std::string& path, std::vector<uint8_t> bytes, const ProjectRecord&) {
                bytes[4 + 8] ^= 1; // the lowest bit of the second value
                writeBytes(path, bytes);
            } },
        { "block carried over by the record to other values",
            [](const std::string& path, std::vector<uint8_t>, const ProjectRecord& record) {
                const MeasurementData saved = ansiDoor();
                const std::vector<double> other { 101.5, 99.25, 120, 118.5 };
                writeBytes(path, serializeProject(other, record, projectPictureSlotsOf(saved)));
            } },
    };
    for (const IgnoredBlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const std::string path = dir.filePath("m.tPRJ").toStdString();
        const MeasurementData saved = ansiDoor();
        ProjectRecord record;
        ASSERT_TRUE(writeMeasurementProject(path, saved, record, kSavedAt));
        c.damage(path, fileBytes(path), record);

        const MeasurementData opened = openFile(path, currentMeasurement());
        EXPECT_TRUE(opened.valuesAlteredAfterSave);
        EXPECT_EQ(opened.device.setup.standard, saved.device.setup.standard);
        EXPECT_EQ(opened.device.setup.doorC, saved.device.setup.doorC);
        EXPECT_EQ(opened.device.mountedDistanceMm, saved.device.mountedDistanceMm);
        EXPECT_EQ(opened.measuredAt, saved.measuredAt);
    }
    // An intact file is not flagged.
    QTemporaryDir dir;
    const std::string path = dir.filePath("m.tPRJ").toStdString();
    ProjectRecord record;
    ASSERT_TRUE(writeMeasurementProject(path, ansiDoor(), record, kSavedAt));
    EXPECT_FALSE(openFile(path, currentMeasurement()).valuesAlteredAfterSave);
}

// A project whose only picture was in slot 3, ticked for the report, opened with it in slot 1
// under slot 1's unticked flag, and the report lost it.
TEST(ProjectExtensionMappingTest, APictureOnlyInSlot3StaysInTheReport)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("m.tPRJ").toStdString();
    MeasurementData saved;
    saved.series.replaceAll({ 100, 110 });
    saved.pictures[2].picture = Picture::filled(3, 2, 10, 20, 30);
    saved.pictures[2].include = true;
    ProjectRecord record;
    ASSERT_TRUE(writeMeasurementProject(path, saved, record, kSavedAt));

    // Named: GCC 12 at -O3 warns falsely about the strings of a MeasurementData {} temporary.
    const MeasurementData fresh;
    const MeasurementData opened = openFile(path, fresh);
    EXPECT_TRUE(opened.pictures[0].picture.isNull());
    EXPECT_TRUE(samePicture(opened.pictures[2].picture, saved.pictures[2].picture));
    const TestReportInput in = reportInputOf(opened, NumberLocale {});
    EXPECT_TRUE(in.pictures[2].include);
    EXPECT_TRUE(samePicture(in.pictures[2].picture, saved.pictures[2].picture));
}

// Under ISO without a mounted distance, a save gives the bytes it gave before the block existed,
// apart from the block itself.
TEST(ProjectExtensionMappingTest, AnIsoSaveWithoutMountedDistanceChangesOnlyTheBlock)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("m.tPRJ").toStdString();
    MeasurementData data = ansiDoor();
    data.device.setup.standard = SafetyStandard::Iso13855;
    data.device.mountedDistanceMm.reset();
    ProjectRecord record;
    ASSERT_TRUE(writeMeasurementProject(path, data, record, kSavedAt));
    const std::vector<uint8_t> bytes = fileBytes(path);

    ProjectRecord before;
    before.store(projectRecordFieldsOf(data));
    const std::vector<uint8_t> old = serializeProject(data.series.values(), before, projectPictureSlotsOf(data));
    ASSERT_EQ(bytes.size(), old.size());
    const size_t blockAt = 4 + 8 * data.series.values().size() + ProjectRecord::ExtensionOffset;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i < blockAt || i >= blockAt + ProjectRecord::ExtensionSize) {
            ASSERT_EQ(bytes[i], old[i]) << "byte " << i;
        }
    }
    EXPECT_EQ(std::string(bytes.begin() + static_cast<std::ptrdiff_t>(blockAt),
                  bytes.begin() + static_cast<std::ptrdiff_t>(blockAt + 4)),
        "TVKX");
}

} // namespace
} // namespace tarvik
