#include "core/SafetyDevice.h"
#include "core/SafetyFormulas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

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

// The file formats keep their numbers and the tools their names, whatever order the table has.
TEST(SafetyDevice, DescriptorsKeepStoredNumbersAndNames)
{
    const struct {
        SafetyDeviceKind kind;
        int32_t number;
        const char* identifier;
    } designed[] = { { SafetyDeviceKind::Vlc, 0, "VLC" }, { SafetyDeviceKind::Hlc, 1, "HLC" },
        { SafetyDeviceKind::Scanner, 2, "Scanner" }, { SafetyDeviceKind::TwoHand, 3, "TwoHand" },
        { SafetyDeviceKind::EStop, 4, "EStop" }, { SafetyDeviceKind::Door, 5, "Door" },
        { SafetyDeviceKind::Mat, 6, "Mat" } };
    for (const auto& each : designed) {
        SCOPED_TRACE(each.identifier);
        EXPECT_EQ(storedNumber(each.kind), each.number);
        EXPECT_EQ(kindFromNumber(each.number), each.kind);
        EXPECT_STREQ(descriptorOf(each.kind).identifier, each.identifier);
        EXPECT_EQ(descriptorOf(each.number), &descriptorOf(each.kind));
    }
    EXPECT_EQ(descriptorOf(7), nullptr);
    EXPECT_EQ(kindFromNumber(-1), std::nullopt);
    EXPECT_EQ(kindIdentifierList(), "VLC HLC Scanner TwoHand EStop Door Mat");
    EXPECT_STREQ(standardIdentifierList(), "iso|ansi");
}

// Every kind has a formula under every standard: none is left without a distance.
TEST(SafetyDevice, EveryKindHasAFormulaUnderEveryStandard)
{
    for (const SafetyDeviceDescriptor& kind : allSafetyDeviceKinds())
        for (const SafetyStandard standard : allSafetyStandards()) {
            SCOPED_TRACE(std::string(kind.identifier) + " " + standardIdentifier(standard));
            EXPECT_NE(formulaFor(kind.kind, standard), nullptr);
        }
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
