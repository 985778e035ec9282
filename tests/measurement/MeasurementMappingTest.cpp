/*
 * Checks how a measurement is carried into a project file and back, and into the input of the test
 * report. Saving stores the measurement's fields over an existing record, adds an extension block
 * and serialises both with the values and pictures. Opening goes the other way and also takes a
 * current measurement, which supplies whatever the file does not hold. Several tests therefore
 * keep the record between opening and saving and compare whole byte sequences, so that data the
 * program does not interpret is covered too.
 */
#include "project/MeasurementProject.h"
#include "report/MeasurementReport.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <vector>

namespace tarvik {
namespace {

// Fills the series, device information, selection, texts and pictures with recognisable values.
// Slot 1 has a picture, a note and its flag, while slot 3 has only the flag, so a mapping that
// skips slots without a picture or shifts them is noticed.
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
    data.device.setup.kindNumber = storedNumber(SafetyDeviceKind::Hlc);
    data.device.setup.hlcHeight = 450;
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
    // The two iterators come from separate calls to values(), so this relies on both calls viewing
    // the same storage. The braces choose the range constructor, as iterators do not convert to
    // double.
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
    // The current measurement passed here is a default one, so sample values found in the result
    // can only have come from the file.
    const MeasurementData opened = measurementFromProject(std::move(read.value()), fresh);
    EXPECT_EQ(valuesOf(opened), valuesOf(saved));
    EXPECT_EQ(opened.deviceInfo, saved.deviceInfo);
    EXPECT_EQ(opened.device.setup.kindNumber, storedNumber(SafetyDeviceKind::Hlc));
    EXPECT_EQ(opened.device.setup.hlcHeight, 450);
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
    // Compares the complete set of record fields, which also covers those that have no line of
    // their own above.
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
    // These two bytes are set behind the back of store(), which is the only way to get content
    // here that no field accounts for.
    bytes[53] = 0xA1;   // padding
    bytes[1000] = 0xD5; // reserved
    auto record = ProjectRecord::fromBytes(bytes);
    ASSERT_TRUE(record);
    ProjectContents contents;
    contents.values = { 1, 2 };
    contents.record = record.value();
    // This is the file as first written, with an empty picture list and no extension block. The
    // sample's pictures never reach it, so the opened measurement must not produce any either.
    const std::vector<uint8_t> original = serializeProject(contents.values, contents.record, {});

    // Saving starts from a copy of the record that was read. store() replaces the known fields and
    // leaves the other bytes alone; starting from a new ProjectRecord would lose A1 and D5, and
    // the final comparison would fail.
    ProjectRecord kept = contents.record;
    const MeasurementData fresh;
    const MeasurementData opened = measurementFromProject(contents, fresh);
    kept.store(projectRecordFieldsOf(opened));
    EXPECT_EQ(serializeProject(opened.series.values(), kept, projectPictureSlotsOf(opened)), original);
}

// A record's ID, d and Height as a file holds them.
ProjectContents recordWith(int32_t kind, double d, double height)
{
    // Fields not named here keep the defaults of ProjectRecordFields, and the contents have no
    // values or pictures. A caller that needs a series adds it afterwards.
    ProjectRecordFields fields;
    fields.kindNumber = kind;
    fields.d = d;
    fields.height = height;
    ProjectContents contents;
    contents.record.store(fields);
    return contents;
}

// The value a record field holds when its kind keeps its parameter there, else -1.
double keptByKind(RecordField field, int32_t kind, double value)
{
    // Both lookups can come back null: the first for a number that no kind has, the second for a
    // kind that keeps no parameter in the record. Either way the answer is -1, the record's mark
    // for no value. For an HLC with d = 14 and height = 500, asking for D gives -1 and asking for
    // Height gives 500.
    const SafetyDeviceDescriptor* descriptor = descriptorOf(kind);
    const KindParameter* stored = descriptor ? recordParameter(descriptor->kind) : nullptr;
    return stored && stored->recordField == field ? value : -1;
}

// Files the earlier program wrote keep values in the record's d and Height that their kind does
// not compute with: an HLC with the start-up d = 14, a kind without a record parameter with a
// height, a kind number no kind has. Open and Save as must give back the same bytes, with and
// without the extension block, and the value stays out of every formula.
TEST(MeasurementMappingTest, RecordValuesTheKindDoesNotUseSurviveOpenAndSave)
{
    const struct {
        const char* name;
        int32_t kind;
        double d;
        double height;
    } cases[] = {
        { "HLC with d", storedNumber(SafetyDeviceKind::Hlc), 14, 500 },
        { "HLC with d, without height", storedNumber(SafetyDeviceKind::Hlc), 14, -1 },
        { "Scanner with d", storedNumber(SafetyDeviceKind::Scanner), 30, 300 },
        { "VLC with height", storedNumber(SafetyDeviceKind::Vlc), 14, 300 },
        { "VLC without d, with height", storedNumber(SafetyDeviceKind::Vlc), -1, 100 },
        { "TwoHand with d and height", storedNumber(SafetyDeviceKind::TwoHand), 14, 300 },
        { "EStop with d", storedNumber(SafetyDeviceKind::EStop), 14, -1 },
        { "Door with a height", storedNumber(SafetyDeviceKind::Door), -1, 850 },
        { "Mat with d and height", storedNumber(SafetyDeviceKind::Mat), 20, 250 },
        { "HLC height out of range", storedNumber(SafetyDeviceKind::Hlc), -1, 5000 },
        { "unknown kind 9", 9, 14, 100 },
        { "negative kind", -1, 14, -1 },
    };
    // Ten values are the fewest for which a distance is computed, so the comparison at the end of
    // the loop covers real distances and not just a state of too few values.
    const std::vector<double> values(10, 100);
    // The save time goes into the extension block. A fixed one keeps the two encodings comparable;
    // reading the clock each time could make the bytes differ.
    const int64_t savedAt = 1'800'000'000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectContents bare = recordWith(c.kind, c.d, c.height);
        bare.values = values;
        const std::vector<uint8_t> bareBytes = serializeProject(values, bare.record, {});
        const MeasurementData fresh;
        const MeasurementData opened = measurementFromProject(bare, fresh);

        // As in a real save, the fields taken from the opened measurement go over the record it
        // came from. A value the kind does not use must therefore survive in the measurement
        // itself, or store() would overwrite it.
        ProjectRecord kept = bare.record;
        kept.store(projectRecordFieldsOf(opened));
        EXPECT_EQ(serializeProject(values, kept, {}), bareBytes);

        // Saved with a block, opened and saved again: the same bytes once more.
        kept.storeExtension(encodeProjectExtension(projectExtensionOf(opened, savedAt), values));
        // The contents are put together in memory, without a file, from the same values and the
        // record that now has its block.
        ProjectContents withBlock { values, kept, {} };
        const std::vector<uint8_t> blockBytes = serializeProject(values, kept, {});
        const MeasurementData reopened = measurementFromProject(withBlock, fresh);
        // The block is encoded afresh from the reopened measurement, so the copied one cannot hide
        // a loss: if opening dropped the unused value, the new bytes would differ.
        ProjectRecord keptAgain = kept;
        keptAgain.store(projectRecordFieldsOf(reopened));
        keptAgain.storeExtension(encodeProjectExtension(projectExtensionOf(reopened, savedAt), values));
        EXPECT_EQ(serializeProject(values, keptAgain, {}), blockBytes);

        // The value the kind does not use changes no distance.
        ProjectContents plain = recordWith(
            c.kind, keptByKind(RecordField::D, c.kind, c.d), keptByKind(RecordField::Height, c.kind, c.height));
        // Compares the record as found with one where the unused value is blanked. "Scanner with
        // d" goes in as d = 30, height = 300 and its counterpart as d = -1, height = 300. Exact
        // equality is right here, since the same inputs run through the same arithmetic.
        const MeasurementResults withUnused = computeMeasurementResults(values, opened.device.setup);
        const MeasurementResults without
            = computeMeasurementResults(values, measurementFromProject(plain, fresh).device.setup);
        EXPECT_EQ(withUnused.distanceState, without.distanceState);
        EXPECT_EQ(withUnused.distanceMm, without.distanceMm);
    }
}

// The kind, d and height go into the record, where -1 means no value; the remaining members are
// what the setup must hold after opening. An empty optional means that the parameter was cleared,
// not that it kept its current value.
struct OpenParametersCase {
    const char* name;
    int32_t kind;
    double d;
    double height;
    std::optional<double> dAfter;
    bool nonIndustrialAfter;
    std::optional<double> hlcHeight;
    std::optional<double> scannerHeight;
};

TEST(MeasurementMappingTest, OpenPutsTheSavedParameterIntoItsKindAndKeepsTheOthers)
{
    // These are the values in use before opening. A VLC record replaces d, and with 41 it also
    // clears nonIndustrial, while 30 leaves it set. A VLC record without d clears both instead of
    // falling back to 20. An HLC or scanner record touches only its own height.
    MeasurementData current;
    current.device.setup.d = 20;
    current.device.setup.nonIndustrial = true;
    current.device.setup.hlcHeight = 111;
    current.device.setup.scannerHeight = 333;
    current.device.setup.doorC = 850;
    current.device.setup.stepHeight = 20;
    // The record's d is the resolution of a VLC only; other kinds keep the current one.
    const std::vector<OpenParametersCase> cases = {
        { "VLC small d", storedNumber(SafetyDeviceKind::Vlc), 30, -1, 30, true, 111, 333 },
        { "VLC d above 40", storedNumber(SafetyDeviceKind::Vlc), 41, -1, 41, false, 111, 333 },
        { "VLC without d", storedNumber(SafetyDeviceKind::Vlc), -1, -1, std::nullopt, false, 111, 333 },
        { "HLC", storedNumber(SafetyDeviceKind::Hlc), -1, 500, 20, true, 500, 333 },
        { "HLC without height", storedNumber(SafetyDeviceKind::Hlc), -1, -1, 20, true, std::nullopt, 333 },
        { "Scanner", storedNumber(SafetyDeviceKind::Scanner), -1, 200, 20, true, 111, 200 },
        { "Door", storedNumber(SafetyDeviceKind::Door), -1, -1, 20, true, 111, 333 },
    };
    for (const OpenParametersCase& c : cases) {
        SCOPED_TRACE(c.name);
        const MeasurementData opened = measurementFromProject(recordWith(c.kind, c.d, c.height), current);
        const SafetyDeviceSetup& p = opened.device.setup;
        EXPECT_EQ(p.kindNumber, c.kind);
        EXPECT_EQ(p.d, c.dAfter);
        EXPECT_EQ(p.nonIndustrial, c.nonIndustrialAfter);
        EXPECT_EQ(p.hlcHeight, c.hlcHeight);
        EXPECT_EQ(p.scannerHeight, c.scannerHeight);
        EXPECT_EQ(p.doorC, 850);
        EXPECT_EQ(p.stepHeight, 20);
    }
}

// The connection state and the start count belong to the device now in use, so opening a file must
// not reset them. The serial number is in the record and replaces the current one.
TEST(MeasurementMappingTest, OpenKeepsWhatTheFileDoesNotHold)
{
    MeasurementData current;
    current.deviceInfo.connected = true;
    current.deviceInfo.startCount = 77;
    ProjectContents contents;
    contents.record.store(projectRecordFieldsOf(sampleMeasurement()));
    const MeasurementData opened = measurementFromProject(contents, current);
    EXPECT_TRUE(opened.deviceInfo.connected);
    EXPECT_EQ(opened.deviceInfo.startCount, 77u);
    EXPECT_EQ(opened.deviceInfo.serialNumber, "0123456789ABCD");
}

TEST(MeasurementMappingTest, ReportInputCarriesTheMeasurement)
{
    const MeasurementData data = sampleMeasurement();
    NumberLocale locale;
    locale.decimalSeparator = ",";
    // The locale comes from the caller and not from the measurement, so it is passed separately
    // and checked at the end.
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
    EXPECT_EQ(in.safetyDevice.kindNumber, storedNumber(SafetyDeviceKind::Hlc));
    EXPECT_EQ(in.safetyDevice.hlcHeight, 450);
    EXPECT_EQ(in.pictures[1].picture.rgb, data.pictures[1].picture.rgb);
    EXPECT_EQ(in.pictures[1].note, "back side");
    // The flag of a slot that has no picture is handed on as well; the mapping does not filter
    // slots.
    EXPECT_TRUE(in.pictures[3].include);
    EXPECT_EQ(in.locale.decimalSeparator, ",");
}

} // namespace
} // namespace tarvik
