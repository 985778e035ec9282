/*
 * Checks the measurement object that owns the series, selection, texts, pictures and device
 * information, and that tells observers about changes with a set of bit flags. The fixture
 * registers one observer and stores the flags of each call, so a test makes a change and then
 * looks at what was told, or at the recomputed results. Distances follow each change of values or
 * selection without a separate request.
 */
#include "core/Measurement.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace tarvik {
namespace {

// Records every notification of one measurement.
class MeasurementFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        measurement.addObserver([this](unsigned changes) { told.push_back(changes); });
    }
    // Forgets the notifications of its own appends, so that a test sees only what comes after. It
    // adds to the values already present and does not replace them.
    void fill(int count, double ms = 100)
    {
        for (int i = 0; i < count; ++i)
            measurement.append(ms);
        told.clear();
    }

    Measurement measurement;
    std::vector<unsigned> told;
};

struct ChangeCase {
    const char* name;
    std::function<void(Measurement&)> change;
    unsigned expected;
};

// The cases run one after another on the same measurement. The flags are combined with OR and must
// arrive in a single call: importing three values tells once, not three times. ValueAnnounced
// comes only with an ordinary append, not with a quiet one or an import.
TEST_F(MeasurementFixture, EachChangeTellsObserversOnceWhatChanged)
{
    SelectedSafetyDevice hlc;
    hlc.setup.kindNumber = storedNumber(SafetyDeviceKind::Hlc);
    const std::vector<ChangeCase> cases = {
        { "append", [](Measurement& m) { m.append(5); }, ValuesChanged | ValueAnnounced },
        { "quiet append", [](Measurement& m) { m.append(5, AppendMode::Quiet); }, ValuesChanged },
        { "import",
            [](Measurement& m) {
                m.appendAll(std::vector<double> { 1, 2, 3 });
            },
            ValuesChanged },
        { "remove", [](Measurement& m) { m.removeAt(0); }, ValuesChanged },
        { "clear", [](Measurement& m) { m.clearValues(); }, ValuesChanged },
        { "replace values", [](Measurement& m) { m.replaceValues({ 1 }); }, ValuesChanged },
        { "select", [hlc](Measurement& m) { m.select(hlc); }, SelectionChanged | TextsChanged },
        { "machine ID", [](Measurement& m) { m.setMachineId("Press"); }, TextsChanged },
        { "texts", [](Measurement& m) { m.setTexts("Press", "oiled"); }, TextsChanged },
        { "device name", [](Measurement& m) { m.setDisplayedDeviceName("VLC"); }, TextsChanged },
        { "picture",
            [](Measurement& m) {
                m.setPicture(2, { Picture::filled(1, 1, 0, 0, 0), "x", true });
            },
            PicturesChanged },
        { "device info", [](Measurement& m) { m.setDeviceInfo({}); }, DeviceInfoChanged },
        { "new", [](Measurement& m) { m.startNew(); }, ValuesChanged | PicturesChanged },
        { "replace",
            [](Measurement& m) {
                // Named: GCC 12 at -O3 warns falsely about the strings of a MeasurementData {} temporary.
                const MeasurementData fresh;
                m.replace(fresh);
            },
            EverythingChanged },
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Guarantees that the case finds values, even after "clear", so removeAt(0) has something
        // to remove. It also empties the recorded calls.
        fill(3);
        c.change(measurement);
        // Has to be an ASSERT, because the next line reads the first element.
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0], c.expected);
    }
}

TEST_F(MeasurementFixture, RemovingOutsideTheSeriesChangesNothing)
{
    fill(2);
    // With two values the valid indices are 0 and 1, so 2 is the first one past the end. A refused
    // removal must be silent as well as harmless.
    for (long long index : { -1LL, 2LL, 100LL })
        measurement.removeAt(index);
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(measurement.series().count(), 2u);
}

TEST_F(MeasurementFixture, AppendedValuesKeepTheirOrderAndRemoveTakesOne)
{
    measurement.append(1);
    measurement.appendAll(std::vector<double> { 2, 3, 4 });
    // Indices start at 0, so this takes out the 2 and closes the gap: 1, 2, 3, 4 becomes 1, 3, 4.
    measurement.removeAt(1);
    const auto values = measurement.series().values();
    EXPECT_EQ(std::vector<double>(values.begin(), values.end()), (std::vector<double> { 1, 3, 4 }));
}

TEST_F(MeasurementFixture, DistanceIsDueFromTheTenthValue)
{
    fill(9);
    EXPECT_EQ(measurement.results().distanceState, SafetyDistanceState::TooFewValues);
    measurement.append(100);
    EXPECT_TRUE(measurement.results().hasDistance());
    // Going back to nine values withdraws the distance again; it is not kept from the moment the
    // tenth value arrived.
    measurement.removeAt(0);
    EXPECT_EQ(measurement.results().distanceState, SafetyDistanceState::TooFewValues);
}

TEST_F(MeasurementFixture, SelectionChangeRecomputesTheDistance)
{
    fill(10);
    const double vlc = measurement.results().distanceMm;
    // Works on a copy of the current device, so only the kind and its height change. Nothing takes
    // effect until select() is called.
    SelectedSafetyDevice device = measurement.device();
    device.setup.kindNumber = storedNumber(SafetyDeviceKind::Hlc);
    device.setup.hlcHeight = 100;
    measurement.select(device);
    EXPECT_NE(measurement.results().distanceMm, vlc);

    device.setup.hlcHeight.reset();
    measurement.select(device);
    EXPECT_EQ(measurement.results().distanceState, SafetyDistanceState::UnusableParameter);
    // The last distance is updated along with the results: a parameter that cannot be used turns
    // its millimetres to -1 instead of leaving the earlier distance there.
    EXPECT_EQ(measurement.lastSafetyDistance().millimetres, -1);
}

TEST_F(MeasurementFixture, NewKeepsNotesTextsSelectionAndDeviceInfo)
{
    DeviceInfo info;
    info.serialNumber = "00000000000042";
    measurement.setDeviceInfo(info);
    measurement.setTexts("Press 7", "after repair");
    // Gives slot 0 a picture, a note and a set flag. Starting anew drops the picture and the flag
    // but keeps the note. Slot 3 is never touched and shows the default note, which counts from 1.
    measurement.setPicture(0, { Picture::filled(2, 2, 1, 2, 3), "front", true });
    fill(12);
    measurement.startNew();
    EXPECT_TRUE(measurement.series().empty());
    EXPECT_TRUE(measurement.picture(0).picture.isNull());
    EXPECT_FALSE(measurement.picture(0).include);
    EXPECT_EQ(measurement.picture(0).note, "front");
    EXPECT_EQ(measurement.picture(3).note, "Image 4");
    EXPECT_EQ(measurement.machineId(), "Press 7");
    EXPECT_EQ(measurement.note(), "after repair");
    EXPECT_EQ(measurement.deviceInfo().serialNumber, "00000000000042");
}

TEST_F(MeasurementFixture, RemovedObserverIsNotTold)
{
    int calls = 0;
    // The lambda refers to a local variable, while the measurement outlives this function, so the
    // observer has to be removed before the test ends. The fixture's own observer stays registered
    // and hears both appends, which shows that the id removes just one.
    const int id = measurement.addObserver([&calls](unsigned) { ++calls; });
    measurement.append(1);
    measurement.removeObserver(id);
    measurement.append(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(told.size(), 2u);
}

} // namespace
} // namespace tarvik
