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
        { { VLC, "", 14, -1 }, &kEnglish, "d=14 mm" },
        { { VLC, "", 14.5, -1 }, &kGerman, "d=14,5 mm" },
        { { VLC, "", -1, -1 }, &kEnglish, "d=-1 mm" },
        { { HLC, "", -1, 100 }, &kEnglish, "H=100 mm" },
        { { Scanner, "", -1, 300 }, &kEnglish, "H=300 mm" },
        { { TwoHand, "", -1, -1 }, &kEnglish, "---" },
        { { EStop, "", -1, -1 }, &kEnglish, "---" },
        { { Door, "", -1, -1 }, &kEnglish, "---" },
        { { Mat, "", -1, -1 }, &kEnglish, "---" },
        { { 9, "", 14, 100 }, &kEnglish, "---" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(deviceParamsText(c.selection, *c.locale), c.expected);
    }
}

TEST(SafetyDevice, KindRange)
{
    EXPECT_TRUE(isValidSafetyDeviceKind(VLC));
    EXPECT_TRUE(isValidSafetyDeviceKind(Mat));
    EXPECT_FALSE(isValidSafetyDeviceKind(7));
    EXPECT_FALSE(isValidSafetyDeviceKind(-1));
    EXPECT_STREQ(defaultDisplayName(Mat), "Pressure Sensitive Mat");
    EXPECT_STREQ(defaultAbbreviation(TwoHand), "Two Hand");
    EXPECT_EQ(kindFromIdentifier("EStop"), EStop);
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
    EXPECT_EQ(safetyDistanceFor(VLC, 0.3, in), vlcDistance(0.3, 30));
    in.nonIndustrial = true;
    EXPECT_EQ(safetyDistanceFor(VLC, 0.3, in), vlcDistanceNonIndustrial(0.3, 30));
    EXPECT_EQ(safetyDistanceFor(HLC, 0.1, in), 1320);
    EXPECT_EQ(safetyDistanceFor(Scanner, 0.1, in), 1340);
    EXPECT_EQ(safetyDistanceFor(TwoHand, 0.1, in), 410);
    EXPECT_EQ(safetyDistanceFor(EStop, 0.1, in), 160);
    EXPECT_EQ(safetyDistanceFor(Door, 0.1, in), 160);
    EXPECT_EQ(safetyDistanceFor(Mat, 0.1, in), 1160);
    EXPECT_EQ(safetyDistanceFor(7, 0.1, in), std::nullopt);
    EXPECT_EQ(safetyDistanceFor(-1, 0.1, in), std::nullopt);

    // A parameter field that is not a number computes nothing.
    in.doorC.reset();
    EXPECT_EQ(safetyDistanceFor(Door, 0.1, in), std::nullopt);
    in.hlcHeight.reset();
    EXPECT_EQ(safetyDistanceFor(HLC, 0.1, in), std::nullopt);
}

// A parameter outside its range gives no distance, under either standard.
TEST(SafetyDevice, ParametersOutOfRangeGiveNoDistance)
{
    struct Case {
        const char* name;
        int32_t kind;
        void (*spoil)(SafetyDistanceInputs&);
    };
    const Case cases[] = {
        { "resolution 0", VLC, [](SafetyDistanceInputs& in) { in.d = 0; } },
        { "resolution -5", VLC, [](SafetyDistanceInputs& in) { in.d = -5; } },
        { "resolution NaN", VLC, [](SafetyDistanceInputs& in) { in.d = std::nan(""); } },
        { "HLC height 1001", HLC, [](SafetyDistanceInputs& in) { in.hlcHeight = 1001; } },
        { "scanner height -1", Scanner, [](SafetyDistanceInputs& in) { in.scannerHeight = -1; } },
        { "door C -100", Door, [](SafetyDistanceInputs& in) { in.doorC = -100; } },
        { "step height 5000", Mat, [](SafetyDistanceInputs& in) { in.stepHeight = 5000; } },
        { "Tr -20 (ANSI)", EStop,
            [](SafetyDistanceInputs& in) {
                in.standard = SafetyStandard::AnsiB11;
                in.ansi.responseMs = -20;
            } },
        { "Tbm -1 (ANSI)", TwoHand,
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
            ASSERT_TRUE(safetyDistanceFor(c.kind, 0.1, in).has_value());
            c.spoil(in);
            EXPECT_EQ(safetyDistanceFor(c.kind, 0.1, in), std::nullopt);
        }
    }
    // Without a brake monitor the Tbm field does not count.
    SafetyDistanceInputs in;
    in.standard = SafetyStandard::AnsiB11;
    in.ansi.brakeMonitor = false;
    in.ansi.brakeMonitorMs = -1;
    EXPECT_TRUE(safetyDistanceFor(EStop, 0.1, in).has_value());
}

} // namespace
} // namespace tarvik
