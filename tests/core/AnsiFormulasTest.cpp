/*
 * Checks the ANSI safety distance: 63 inches per second times the sum of stopping, response and
 * brake monitor time, plus a penetration depth that depends on the device. A table runs each case
 * through ansiDistance() for the terms in inches and through safetyDistanceFor() for millimetres,
 * so the two must agree. Further tests cover inputs that give no distance and the conversion of
 * standards to identifiers and numbers and back.
 */
#include "core/AnsiFormulas.h"
#include "core/SafetyDevice.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

SafetyDeviceSetup ansiInputs(double responseMs, bool brakeMonitor, double brakeMonitorMs)
{
    SafetyDeviceSetup inputs;
    inputs.standard = SafetyStandard::AnsiB11;
    inputs.ansi = { .responseMs = responseMs, .brakeMonitor = brakeMonitor, .brakeMonitorMs = brakeMonitorMs };
    return inputs;
}

TEST(AnsiFormulas, DistanceIsHandSpeedTimesAllTimesPlusPenetration)
{
    struct Case {
        const char* name;
        SafetyDeviceKind kind;
        double stoppingTimeMs;
        SafetyDeviceSetup inputs;
        // The expected term, not the input: with the monitor off it differs from the value in
        // inputs.
        double brakeMonitorMs;
        double penetrationInches;
        double distanceInches;
    };
    // Monitor on with 0 ms adds nothing; switched off, it would add 20 % of the stopping time.
    SafetyDeviceSetup fine = ansiInputs(0, true, 0);
    fine.d = 14;
    // 64 mm is the last resolution under the formula, 3.4 * (64 / 25.4 - 0.276), about 7.63
    // inches; 65 mm jumps to a fixed 36.
    SafetyDeviceSetup atLimit = fine;
    atLimit.d = 64;
    SafetyDeviceSetup coarse = fine;
    coarse.d = 65;
    // The formula would give about -0.27 inches here, which is held at 0.
    SafetyDeviceSetup tiny = fine;
    tiny.d = 5;
    // The 999 must be ignored: 20 % of 200 ms is 40, so 200 + 20 + 40 = 260 ms and 63 * 0.26 =
    // 16.38 inches.
    SafetyDeviceSetup noMonitor = ansiInputs(20, false, 999);
    SafetyDeviceSetup door = ansiInputs(0, true, 0);
    // 254 mm is 10 inches, added to 63 * 0.1 = 6.3.
    door.doorC = 254;
    const Case cases[] = {
        { "VLC 14 mm", SafetyDeviceKind::Vlc, 100, fine, 0, 3.4 * (14 / 25.4 - 0.276),
            6.3 + 3.4 * (14 / 25.4 - 0.276) },
        { "VLC 64 mm, last fine", SafetyDeviceKind::Vlc, 100, atLimit, 0, 3.4 * (64 / 25.4 - 0.276),
            6.3 + 3.4 * (64 / 25.4 - 0.276) },
        { "VLC 65 mm, coarse", SafetyDeviceKind::Vlc, 100, coarse, 0, 36, 42.3 },
        { "VLC 5 mm, never negative", SafetyDeviceKind::Vlc, 100, tiny, 0, 0, 6.3 },
        { "no brake monitor: 20 % of T", SafetyDeviceKind::TwoHand, 200, noMonitor, 40, 0, 63 * 0.26 },
        { "HLC", SafetyDeviceKind::Hlc, 100, ansiInputs(10, true, 30), 30, 48, 8.82 + 48 },
        { "scanner", SafetyDeviceKind::Scanner, 100, ansiInputs(0, true, 0), 0, 48, 54.3 },
        { "mat", SafetyDeviceKind::Mat, 100, ansiInputs(0, true, 0), 0, 48, 54.3 },
        { "two-hand, OSHA 63 in/s * T", SafetyDeviceKind::TwoHand, 250, ansiInputs(0, true, 0), 0, 0, 15.75 },
        { "E-stop", SafetyDeviceKind::EStop, 250, ansiInputs(0, true, 0), 0, 0, 15.75 },
        { "door: C in inches", SafetyDeviceKind::Door, 100, door, 0, 10, 16.3 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<AnsiDistanceTerms> terms = ansiDistance(c.kind, c.stoppingTimeMs, c.inputs);
        // Stops the test before an empty optional is dereferenced; the trace above names the case.
        ASSERT_TRUE(terms);
        EXPECT_DOUBLE_EQ(terms->stoppingTimeMs, c.stoppingTimeMs);
        EXPECT_DOUBLE_EQ(terms->responseTimeMs, c.inputs.ansi.responseMs);
        EXPECT_DOUBLE_EQ(terms->brakeMonitorMs, c.brakeMonitorMs);
        EXPECT_NEAR(terms->penetrationInches, c.penetrationInches, 1e-12);
        EXPECT_NEAR(terms->distanceInches, c.distanceInches, 1e-12);
        // The millimetres every display shows are the inches, exactly converted.
        const std::optional<double> mm = safetyDistanceFor(c.kind, c.stoppingTimeMs, c.inputs);
        ASSERT_TRUE(mm);
        EXPECT_NEAR(*mm, c.distanceInches * 25.4, 1e-9);
    }
}

TEST(AnsiFormulas, UnusableParametersGiveNoDistance)
{
    SafetyDeviceSetup noResolution = ansiInputs(0, true, 0);
    noResolution.d = -1;
    SafetyDeviceSetup noC = ansiInputs(0, true, 0);
    // A door without its C has no penetration depth to add, so there is no distance rather than
    // one with 0.
    noC.doorC.reset();
    EXPECT_FALSE(ansiDistance(SafetyDeviceKind::Vlc, 100, noResolution));
    EXPECT_FALSE(ansiDistance(SafetyDeviceKind::Door, 100, noC));
    // A number cast to a kind the formulas do not know must give nothing.
    EXPECT_FALSE(ansiDistance(static_cast<SafetyDeviceKind>(9), 100, ansiInputs(0, true, 0)));
    EXPECT_FALSE(safetyDistanceFor(SafetyDeviceKind::Door, 100, noC));
}

TEST(AnsiFormulas, StandardNamesRoundTrip)
{
    for (SafetyStandard standard : { SafetyStandard::Iso13855, SafetyStandard::AnsiB11 }) {
        // An empty optional never equals a standard, so a failed lookup fails here too.
        EXPECT_EQ(standardFromIdentifier(standardIdentifier(standard)), standard);
        EXPECT_EQ(standardFromNumber(static_cast<int>(standard)), standard);
    }
    EXPECT_STREQ(standardName(SafetyStandard::Iso13855), "ISO 13855:2010");
    EXPECT_STREQ(standardName(SafetyStandard::AnsiB11), "ANSI B11.19 / OSHA");
    // Only a full identifier counts, not the beginning of one.
    EXPECT_FALSE(standardFromIdentifier("ISO"));
    EXPECT_FALSE(standardFromNumber(2));
}

} // namespace
} // namespace tarvik
