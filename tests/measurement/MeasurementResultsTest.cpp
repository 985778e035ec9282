/*
 * Checks the step from a series of stop times and a device setup to statistics, a safety distance
 * and a verdict. computeMeasurementResults reports through a state why there is no distance, so
 * tests look at the state or at hasDistance() before they read a number. A verdict needs a mounted
 * distance as a third input. The last test covers updateSafetyDistanceResult, which carries the
 * distance from one set of results to the next.
 */
#include "core/MeasurementResults.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace tarvik {
namespace {

// A baseline with a value for each parameter, so that a test can pick a kind and then spoil or
// replace just the one input it is about. The standard is left at its default.
SafetyDeviceSetup usualInputs(SafetyDeviceKind kind = SafetyDeviceKind::Vlc)
{
    SafetyDeviceSetup inputs;
    inputs.kindNumber = storedNumber(kind);
    inputs.d = 14;
    inputs.hlcHeight = 100;
    inputs.scannerHeight = 300;
    inputs.doorC = 0;
    inputs.stepHeight = 0;
    return inputs;
}

struct DistanceCase {
    const char* name;
    std::vector<double> values;
    int32_t kind;
    SafetyDeviceSetup inputs;
    SafetyDistanceState state;
};

TEST(MeasurementResultsTest, DistanceStateFollowsCountParametersAndOverflow)
{
    // The overflow cases use the largest double. Ten such values already overflow when summed, so
    // there is no test time. Ten values of huge / 20 add up to only half of it, so the statistics
    // hold and the formula overflows on its C, which is the largest double itself.
    const double huge = std::numeric_limits<double>::max();
    SafetyDeviceSetup hugeC = usualInputs();
    hugeC.doorC = huge;
    SafetyDeviceSetup noHeight = usualInputs();
    noHeight.hlcHeight.reset();
    const std::vector<DistanceCase> cases = {
        { "nine values", std::vector<double>(9, 100), storedNumber(SafetyDeviceKind::Vlc), usualInputs(),
            SafetyDistanceState::TooFewValues },
        { "ten values", std::vector<double>(10, 100), storedNumber(SafetyDeviceKind::Vlc), usualInputs(),
            SafetyDistanceState::Computed },
        { "unparsable height", std::vector<double>(10, 100), storedNumber(SafetyDeviceKind::Hlc), noHeight,
            SafetyDistanceState::UnusableParameter },
        { "unknown kind", std::vector<double>(10, 100), 9, usualInputs(), SafetyDistanceState::UnusableParameter },
        { "statistics overflow", std::vector<double>(10, huge), storedNumber(SafetyDeviceKind::Vlc), usualInputs(),
            SafetyDistanceState::NoTestTime },
        { "formula overflow", std::vector<double>(10, huge / 20), storedNumber(SafetyDeviceKind::Door), hugeC,
            SafetyDistanceState::Overflow },
    };
    for (const DistanceCase& c : cases) {
        SCOPED_TRACE(c.name);
        SafetyDeviceSetup device = c.inputs;
        // The kind of the case replaces the one in its inputs, which lets the rows share setups
        // built for a VLC and use numbers that no kind has.
        device.kindNumber = c.kind;
        const MeasurementResults results = computeMeasurementResults(c.values, device);
        EXPECT_EQ(results.distanceState, c.state);
        EXPECT_EQ(results.hasDistance(), c.state == SafetyDistanceState::Computed);
    }
}

// With no values there is nothing to average, so the statistics are absent rather than zero, and
// the state is the same as for any short series.
TEST(MeasurementResultsTest, EmptySeriesHasNoStatistics)
{
    const MeasurementResults results = computeMeasurementResults({}, usualInputs(SafetyDeviceKind::Vlc));
    EXPECT_FALSE(results.statistics);
    EXPECT_EQ(results.distanceState, SafetyDistanceState::TooFewValues);
}

TEST(MeasurementResultsTest, DistanceUsesTheTestTimeInSeconds)
{
    const std::vector<double> values(10, 250);
    const MeasurementResults results = computeMeasurementResults(values, usualInputs(SafetyDeviceKind::TwoHand));
    ASSERT_TRUE(results.hasDistance());
    // Ten equal values have no spread, so the test time is exactly 250 ms. The expected value
    // comes from safetyDistanceFor itself: this checks what is fed into the formula, not the
    // formula.
    EXPECT_DOUBLE_EQ(
        results.distanceMm, safetyDistanceFor(storedNumber(SafetyDeviceKind::TwoHand), 250, usualInputs()).value());
}

TEST(MeasurementResultsTest, AnsiDistanceIsInInchesWithItsTerms)
{
    const std::vector<double> values(10, 250);
    SafetyDeviceSetup inputs = usualInputs(SafetyDeviceKind::Hlc);
    inputs.standard = SafetyStandard::AnsiB11;
    // Without a brake monitor, its given time of 0 is not used; 20 % of the test time takes its
    // place, 250 * 0.2 = 50 ms. The total is 250 + 10 + 50 = 310 ms, so the distance is 63 * 0.31
    // + 48 = 67.53 inches, or 1715.262 mm.
    inputs.ansi = { .responseMs = 10, .brakeMonitor = false, .brakeMonitorMs = 0 };
    const MeasurementResults results = computeMeasurementResults(values, inputs);
    ASSERT_TRUE(results.hasDistance());
    EXPECT_EQ(results.standard, SafetyStandard::AnsiB11);
    ASSERT_TRUE(results.ansiTerms);
    EXPECT_DOUBLE_EQ(results.ansiTerms->brakeMonitorMs, 50);
    EXPECT_DOUBLE_EQ(results.distanceInches, 63 * 0.31 + 48);
    EXPECT_DOUBLE_EQ(results.distanceMm, results.distanceInches * 25.4);
    EXPECT_FALSE(computeMeasurementResults(values, usualInputs(SafetyDeviceKind::Hlc)).ansiTerms);
}

TEST(MeasurementResultsTest, VerdictOnlyWithADistanceAndAMountedDistance)
{
    const std::vector<double> ten(10, 250); // two-hand: 650 mm
    const std::vector<double> nine(9, 250);
    EXPECT_FALSE(computeMeasurementResults(ten, usualInputs(SafetyDeviceKind::TwoHand)).verdict);
    EXPECT_FALSE(computeMeasurementResults(nine, usualInputs(SafetyDeviceKind::TwoHand), 700.0).verdict);
    // The limit is inclusive: mounted at exactly 650 mm passes, and 649.9 mm fails. A failure is
    // still a verdict, unlike the two absent ones above, where an input is missing.
    const MeasurementResults pass = computeMeasurementResults(ten, usualInputs(SafetyDeviceKind::TwoHand), 650.0);
    ASSERT_TRUE(pass.verdict);
    EXPECT_TRUE(pass.verdict->pass);
    EXPECT_DOUBLE_EQ(pass.verdict->requiredMm, 650);
    const MeasurementResults fail = computeMeasurementResults(ten, usualInputs(SafetyDeviceKind::TwoHand), 649.9);
    ASSERT_TRUE(fail.verdict);
    EXPECT_FALSE(fail.verdict->pass);
}

TEST(MeasurementResultsTest, LastDistanceCarriesOverAsTheDisplayShowsIt)
{
    SafetyDistanceResult last;
    MeasurementResults results;
    updateSafetyDistanceResult(results, last); // nothing due: untouched
    EXPECT_EQ(last, (SafetyDistanceResult { 0, 0 }));

    results.distanceState = SafetyDistanceState::Computed;
    results.distanceMm = 254;
    results.distanceInches = 10;
    updateSafetyDistanceResult(results, last);
    EXPECT_EQ(last, (SafetyDistanceResult { 254, 10 }));

    for (SafetyDistanceState failed :
        { SafetyDistanceState::UnusableParameter, SafetyDistanceState::NoTestTime, SafetyDistanceState::Overflow }) {
        // Starts afresh for each state. The results still hold 254 mm from the step before, so the
        // -1 shows that the state decides and not the leftover number.
        SafetyDistanceResult kept { 254, 10 };
        results.distanceState = failed;
        updateSafetyDistanceResult(results, kept);
        EXPECT_EQ(kept, (SafetyDistanceResult { -1, 10 })); // the inches stay those of the last distance
    }
}

} // namespace
} // namespace tarvik
