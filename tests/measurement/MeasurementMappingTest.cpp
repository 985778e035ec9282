#include "project/MeasurementProject.h"
#include "report/MeasurementReport.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <vector>

namespace tarvik {
namespace {

MeasurementData sampleMeasurement()
{
    MeasurementData data;
    data.series.replaceAll({ 101.5, 99.25, 120 });
    data.deviceInfo.serialNumber = "0123456789ABCD";
    data.deviceInfo.standstillSpeed = 10;
    data.deviceInfo.lastCalibrationYear = 2026;
    data.deviceInfo.lastCalibrationMonth = 3;
    data.deviceInfo.lastCalibrationDay = 14;
    data.deviceInfo.calibrated = true;
    data.device.selection = {
        .kindNumber = storedNumber(SafetyDeviceKind::Hlc), .name = "Horizontal Light Curtain", .d = -1, .height = 450
    };
    data.device.parameters.hlcHeight = 450;
    data.device.displayedName = "Horizontální světelná závora";
    data.device.displayedParams = "H=450 mm";
    data.machineId = "Press 7";
    data.note = "after repair";
    data.pictures[1] = { Picture::filled(3, 2, 10, 20, 30), "back side", true };
    data.pictures[3].include = true;
    return data;
}

std::vector<double> valuesOf(const MeasurementData& data)
{
    return { data.series.values().begin(), data.series.values().end() };
}

TEST(MeasurementMappingTest, ProjectFileRoundTripKeepsTheMeasurement)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("m.tPRJ").toStdString();
    const MeasurementData saved = sampleMeasurement();
    ProjectRecord record;
    ASSERT_TRUE(writeMeasurementProject(path, saved, record));

    auto read = readProjectFile(path);
    ASSERT_TRUE(read);
    // Named: GCC 12 at -O3 warns falsely about the strings of a MeasurementData {} temporary.
    const MeasurementData fresh;
    const MeasurementData opened = measurementFromProject(std::move(read.value()), fresh);
    EXPECT_EQ(valuesOf(opened), valuesOf(saved));
    EXPECT_EQ(opened.deviceInfo, saved.deviceInfo);
    EXPECT_EQ(opened.device.selection.kindNumber, storedNumber(SafetyDeviceKind::Hlc));
    EXPECT_EQ(opened.device.selection.height, 450);
    EXPECT_EQ(opened.device.parameters.hlcHeight, 450);
    EXPECT_EQ(opened.device.displayedName, saved.device.displayedName);
    EXPECT_EQ(opened.device.displayedParams, saved.device.displayedParams);
    EXPECT_EQ(opened.machineId, saved.machineId);
    EXPECT_EQ(opened.note, saved.note);
    // The extension block brings the one picture back to its own slot.
    for (size_t slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(opened.pictures[slot].picture.rgb, saved.pictures[slot].picture.rgb);
        EXPECT_EQ(opened.pictures[slot].note, saved.pictures[slot].note);
        EXPECT_EQ(opened.pictures[slot].include, saved.pictures[slot].include);
    }
    EXPECT_EQ(projectRecordFieldsOf(opened), projectRecordFieldsOf(saved));
}

TEST(MeasurementMappingTest, OpenThenSaveGivesTheSameBytes)
{
    // A record whose unwritten bytes are not zero, as an older file may hold them.
    std::array<uint8_t, ProjectRecord::Size> bytes;
    bytes.fill(0);
    ProjectRecord base;
    base.store(projectRecordFieldsOf(sampleMeasurement()));
    bytes = base.bytes();
    bytes[53] = 0xA1;   // padding
    bytes[1000] = 0xD5; // reserved
    auto record = ProjectRecord::fromBytes(bytes);
    ASSERT_TRUE(record);
    ProjectContents contents;
    contents.values = { 1, 2 };
    contents.record = record.value();
    const std::vector<uint8_t> original = serializeProject(contents.values, contents.record, {});

    ProjectRecord kept = contents.record;
    const MeasurementData fresh;
    const MeasurementData opened = measurementFromProject(contents, fresh);
    kept.store(projectRecordFieldsOf(opened));
    EXPECT_EQ(serializeProject(opened.series.values(), kept, projectPictureSlotsOf(opened)), original);
}

struct OpenParametersCase {
    const char* name;
    int32_t kind;
    double d;
    double height;
    bool nonIndustrialAfter;
    std::optional<double> hlcHeight;
    std::optional<double> scannerHeight;
};

TEST(MeasurementMappingTest, OpenPutsTheSavedParameterIntoItsKindAndKeepsTheOthers)
{
    MeasurementData current;
    current.device.parameters.nonIndustrial = true;
    current.device.parameters.hlcHeight = 111;
    current.device.parameters.scannerHeight = 333;
    current.device.parameters.doorC = 850;
    current.device.parameters.stepHeight = 20;
    const std::vector<OpenParametersCase> cases = {
        { "VLC small d", storedNumber(SafetyDeviceKind::Vlc), 30, -1, true, 111, 333 },
        { "VLC d above 40", storedNumber(SafetyDeviceKind::Vlc), 41, -1, false, 111, 333 },
        { "VLC without d", storedNumber(SafetyDeviceKind::Vlc), -1, -1, false, 111, 333 },
        { "HLC", storedNumber(SafetyDeviceKind::Hlc), -1, 500, true, 500, 333 },
        { "HLC without height", storedNumber(SafetyDeviceKind::Hlc), -1, -1, true, std::nullopt, 333 },
        { "Scanner", storedNumber(SafetyDeviceKind::Scanner), -1, 200, true, 111, 200 },
        { "Door", storedNumber(SafetyDeviceKind::Door), -1, -1, true, 111, 333 },
    };
    for (const OpenParametersCase& c : cases) {
        SCOPED_TRACE(c.name);
        MeasurementData file;
        file.device.selection = { .kindNumber = c.kind, .name = {}, .d = c.d, .height = c.height };
        ProjectContents contents;
        contents.record.store(projectRecordFieldsOf(file));
        const MeasurementData opened = measurementFromProject(contents, current);
        const SafetyDistanceInputs& p = opened.device.parameters;
        EXPECT_EQ(p.d, c.d);
        EXPECT_EQ(p.nonIndustrial, c.nonIndustrialAfter);
        EXPECT_EQ(p.hlcHeight, c.hlcHeight);
        EXPECT_EQ(p.scannerHeight, c.scannerHeight);
        EXPECT_EQ(p.doorC, 850);
        EXPECT_EQ(p.stepHeight, 20);
    }
}

TEST(MeasurementMappingTest, OpenKeepsWhatTheFileDoesNotHold)
{
    MeasurementData current;
    current.deviceInfo.connected = true;
    current.deviceInfo.startCount = 77;
    current.device.selection.name = "Door";
    ProjectContents contents;
    contents.record.store(projectRecordFieldsOf(sampleMeasurement()));
    const MeasurementData opened = measurementFromProject(contents, current);
    EXPECT_TRUE(opened.deviceInfo.connected);
    EXPECT_EQ(opened.deviceInfo.startCount, 77u);
    EXPECT_EQ(opened.deviceInfo.serialNumber, "0123456789ABCD");
    EXPECT_EQ(opened.device.selection.name, "Door");
}

TEST(MeasurementMappingTest, ReportInputCarriesTheMeasurement)
{
    const MeasurementData data = sampleMeasurement();
    NumberLocale locale;
    locale.decimalSeparator = ",";
    const TestReportInput in = reportInputOf(data, locale);
    EXPECT_EQ(in.values, valuesOf(data));
    EXPECT_EQ(in.machineId, "Press 7");
    EXPECT_EQ(in.note, "after repair");
    EXPECT_EQ(in.safetyDeviceText, data.device.displayedName);
    EXPECT_EQ(in.deviceParamsText, "H=450 mm");
    EXPECT_EQ(in.device.serialNumber, data.deviceInfo.serialNumber);
    EXPECT_EQ(in.device.lastCalibrationDay, 14);
    EXPECT_EQ(in.device.lastCalibrationMonth, 3);
    EXPECT_EQ(in.device.lastCalibrationYear, 2026);
    EXPECT_TRUE(in.device.calibrated);
    EXPECT_EQ(in.safetyDeviceKind, storedNumber(SafetyDeviceKind::Hlc));
    EXPECT_EQ(in.distanceInputs.hlcHeight, 450);
    EXPECT_EQ(in.pictures[1].picture.rgb, data.pictures[1].picture.rgb);
    EXPECT_EQ(in.pictures[1].note, "back side");
    EXPECT_TRUE(in.pictures[3].include);
    EXPECT_EQ(in.locale.decimalSeparator, ",");
}

} // namespace
} // namespace tarvik
