#include "core/SafetyDevice.h"
#include "core/SafetyFormulas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvik {
namespace {

const NumberLocale kEnglish { ".", "," };
const NumberLocale kGerman { ",", "." };

TEST(SafetyDevice, ParameterTexts)
{
    struct Case {
        SafetyDeviceSelection selection;
        const NumberLocale* locale;
        const char* expected;
    };
    const Case cases[] = {
        { { storedNumber(SafetyDeviceKind::Vlc), "", 14, -1 }, &kEnglish, "d=14 mm" },
        { { storedNumber(SafetyDeviceKind::Vlc), "", 14.5, -1 }, &kGerman, "d=14,5 mm" },
        { { storedNumber(SafetyDeviceKind::Vlc), "", -1, -1 }, &kEnglish, "d=-1 mm" },
        { { storedNumber(SafetyDeviceKind::Hlc), "", -1, 100 }, &kEnglish, "H=100 mm" },
        { { storedNumber(SafetyDeviceKind::Scanner), "", -1, 300 }, &kEnglish, "H=300 mm" },
        { { storedNumber(SafetyDeviceKind::TwoHand), "", -1, -1 }, &kEnglish, "---" },
        { { storedNumber(SafetyDeviceKind::EStop), "", -1, -1 }, &kEnglish, "---" },
        { { storedNumber(SafetyDeviceKind::Door), "", -1, -1 }, &kEnglish, "---" },
        { { storedNumber(SafetyDeviceKind::Mat), "", -1, -1 }, &kEnglish, "---" },
        { { 9, "", 14, 100 }, &kEnglish, "---" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(deviceParamsText(c.selection, *c.locale), c.expected);
    }
}

TEST(SafetyDevice, KindRange)
{
    EXPECT_TRUE(isValidSafetyDeviceKind(storedNumber(SafetyDeviceKind::Vlc)));
    EXPECT_TRUE(isValidSafetyDeviceKind(storedNumber(SafetyDeviceKind::Mat)));
    EXPECT_FALSE(isValidSafetyDeviceKind(7));
    EXPECT_FALSE(isValidSafetyDeviceKind(-1));
    EXPECT_STREQ(defaultDisplayName(storedNumber(SafetyDeviceKind::Mat)), "Pressure Sensitive Mat");
    EXPECT_STREQ(defaultAbbreviation(storedNumber(SafetyDeviceKind::TwoHand)), "Two Hand");
    EXPECT_EQ(kindFromIdentifier("EStop"), SafetyDeviceKind::EStop);
    EXPECT_EQ(kindFromIdentifier("estop"), std::nullopt);
}

TEST(SafetyDevice, FormulaChoice)
{
    SafetyDistanceInputs in;
    in.d = 30;
    in.hlcHeight = 100;
    in.scannerHeight = 300;
    in.doorC = 0;
    in.stepHeight = 500;
    EXPECT_EQ(safetyDistanceFor(SafetyDeviceKind::Vlc, 300, in), vlcDistance(300, 30));
    in.nonIndustrial = true;
    EXPECT_EQ(safetyDistanceFor(SafetyDeviceKind::Vlc, 300, in), vlcDistanceNonIndustrial(300, 30));
    EXPECT_EQ(safetyDistanceFor(SafetyDeviceKind::Hlc, 100, in), 1320);
    EXPECT_EQ(safetyDistanceFor(SafetyDeviceKind::Scanner, 100, in), 1340);
    EXPECT_EQ(safetyDistanceFor(SafetyDeviceKind::TwoHand, 100, in), 410);
    EXPECT_EQ(safetyDistanceFor(SafetyDeviceKind::EStop, 100, in), 160);
    EXPECT_EQ(safetyDistanceFor(SafetyDeviceKind::Door, 100, in), 160);
    EXPECT_EQ(safetyDistanceFor(SafetyDeviceKind::Mat, 100, in), 1160);
    EXPECT_EQ(safetyDistanceFor(7, 100, in), std::nullopt);
    EXPECT_EQ(safetyDistanceFor(-1, 100, in), std::nullopt);

    // A parameter field that is not a number computes nothing.
    in.doorC.reset();
    EXPECT_EQ(safetyDistanceFor(SafetyDeviceKind::Door, 100, in), std::nullopt);
    in.hlcHeight.reset();
    EXPECT_EQ(safetyDistanceFor(SafetyDeviceKind::Hlc, 100, in), std::nullopt);
}

// A parameter outside its range gives no distance, under either standard.
TEST(SafetyDevice, ParametersOutOfRangeGiveNoDistance)
{
    struct Case {
        const char* name;
        SafetyDeviceKind kind;
        void (*spoil)(SafetyDistanceInputs&);
    };
    const Case cases[] = {
        { "resolution 0", SafetyDeviceKind::Vlc, [](SafetyDistanceInputs& in) { in.d = 0; } },
        { "resolution -5", SafetyDeviceKind::Vlc, [](SafetyDistanceInputs& in) { in.d = -5; } },
        { "resolution NaN", SafetyDeviceKind::Vlc, [](SafetyDistanceInputs& in) { in.d = std::nan(""); } },
        { "HLC height 1001", SafetyDeviceKind::Hlc, [](SafetyDistanceInputs& in) { in.hlcHeight = 1001; } },
        { "scanner height -1", SafetyDeviceKind::Scanner, [](SafetyDistanceInputs& in) { in.scannerHeight = -1; } },
        { "door C -100", SafetyDeviceKind::Door, [](SafetyDistanceInputs& in) { in.doorC = -100; } },
        { "step height 5000", SafetyDeviceKind::Mat, [](SafetyDistanceInputs& in) { in.stepHeight = 5000; } },
        { "Tr -20 (ANSI)", SafetyDeviceKind::EStop,
            [](SafetyDistanceInputs& in) {
                in.standard = SafetyStandard::AnsiB11;
                in.ansi.responseMs = -20;
            } },
        { "Tbm -1 (ANSI)", SafetyDeviceKind::TwoHand,
            [](SafetyDistanceInputs& in) {
                in.standard = SafetyStandard::AnsiB11;
                in.ansi.brakeMonitorMs = -1;
            } },
    };
    for (const SafetyStandard standard : { SafetyStandard::Iso13855, SafetyStandard::AnsiB11 }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            SafetyDistanceInputs in;
            in.hlcHeight = 100;
            in.scannerHeight = 300;
            in.doorC = 0;
            in.stepHeight = 0;
            in.standard = standard;
            ASSERT_TRUE(safetyDistanceFor(c.kind, 100, in).has_value());
            c.spoil(in);
            EXPECT_EQ(safetyDistanceFor(c.kind, 100, in), std::nullopt);
        }
    }
    // Without a brake monitor the Tbm field does not count.
    SafetyDistanceInputs in;
    in.standard = SafetyStandard::AnsiB11;
    in.ansi.brakeMonitor = false;
    in.ansi.brakeMonitorMs = -1;
    EXPECT_TRUE(safetyDistanceFor(SafetyDeviceKind::EStop, 100, in).has_value());
}

} // namespace
} // namespace tarvik
