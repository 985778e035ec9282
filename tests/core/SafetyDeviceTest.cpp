/*
 * Checks the step from a device's stored settings to what the user sees: the text of its
 * parameters, the kind behind a number or identifier, and the distance its formula gives. The
 * tests fill a SafetyDeviceSetup and hand it to deviceParamsText or safetyDistanceFor, which
 * select by kind and by the setup's own fields. An unknown number, a field without a value or a
 * value out of range has to come back as std::nullopt, while the parameter text falls back to
 * "---" or -1. The arithmetic itself is covered by the formula tests.
 */
#include "core/SafetyDevice.h"
#include "core/SafetyFormulas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace tarvik {
namespace {

// The decimal separator comes first and the grouping separator second; the German row "14,5" below
// depends on that order.
const NumberLocale kEnglish { ".", "," };
const NumberLocale kGerman { ",", "." };

TEST(SafetyDevice, ParameterTexts)
{
    // Puts the same height into the HLC and the scanner field, so a row works for either kind.
    // Door C and step height are set too, to show that they do not appear in the text.
    auto setup = [](SafetyDeviceKind kind, std::optional<double> d, std::optional<double> height) {
        SafetyDeviceSetup s;
        s.kindNumber = storedNumber(kind);
        s.d = d;
        s.hlcHeight = height;
        s.scannerHeight = height;
        s.doorC = 5;
        s.stepHeight = 5;
        return s;
    };
    SafetyDeviceSetup unknown = setup(SafetyDeviceKind::Vlc, 14, 100);
    // The known kinds are numbered 0 to 6, so 9 belongs to none and must give the "---" text.
    unknown.kindNumber = 9;
    struct Case {
        SafetyDeviceSetup setup;
        const NumberLocale* locale;
        const char* expected;
    };
    // A VLC shows d, and an HLC or scanner shows its height; the other kinds show "---" although
    // all fields are filled. A missing value is written as -1 rather than left out, and a missing
    // scanner height is not replaced by d.
    const Case cases[] = {
        { setup(SafetyDeviceKind::Vlc, 14, 100), &kEnglish, "d=14 mm" },
        { setup(SafetyDeviceKind::Vlc, 14.5, 100), &kGerman, "d=14,5 mm" },
        { setup(SafetyDeviceKind::Vlc, std::nullopt, 100), &kEnglish, "d=-1 mm" },
        { setup(SafetyDeviceKind::Hlc, 14, 100), &kEnglish, "H=100 mm" },
        { setup(SafetyDeviceKind::Scanner, 14, 300), &kEnglish, "H=300 mm" },
        { setup(SafetyDeviceKind::Scanner, 14, std::nullopt), &kEnglish, "H=-1 mm" },
        { setup(SafetyDeviceKind::TwoHand, 14, 100), &kEnglish, "---" },
        { setup(SafetyDeviceKind::EStop, 14, 100), &kEnglish, "---" },
        { setup(SafetyDeviceKind::Door, 14, 100), &kEnglish, "---" },
        { setup(SafetyDeviceKind::Mat, 14, 100), &kEnglish, "---" },
        { unknown, &kEnglish, "---" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(deviceParamsText(c.setup, *c.locale), c.expected);
    }
}

TEST(SafetyDevice, KindRange)
{
    EXPECT_TRUE(isValidSafetyDeviceKind(storedNumber(SafetyDeviceKind::Vlc)));
    EXPECT_TRUE(isValidSafetyDeviceKind(storedNumber(SafetyDeviceKind::Mat)));
    // The first number after Mat, which is 6; together with -1 it pins both ends of the range.
    EXPECT_FALSE(isValidSafetyDeviceKind(7));
    EXPECT_FALSE(isValidSafetyDeviceKind(-1));
    EXPECT_STREQ(defaultDisplayName(storedNumber(SafetyDeviceKind::Mat)), "Pressure Sensitive Mat");
    EXPECT_STREQ(defaultAbbreviation(storedNumber(SafetyDeviceKind::TwoHand)), "Two Hand");
    EXPECT_EQ(kindFromIdentifier("EStop"), SafetyDeviceKind::EStop);
    // Identifiers are matched with their exact case, so "estop" finds nothing although "EStop"
    // does.
    EXPECT_EQ(kindFromIdentifier("estop"), std::nullopt);
}

// The file formats keep their numbers and the tools their names, whatever order the table has.
TEST(SafetyDevice, DescriptorsKeepStoredNumbersAndNames)
{
    // Numbers and identifiers are written out here instead of being taken from the table, so
    // renumbering or renaming a kind fails the test instead of changing the meaning of stored
    // files.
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
        // Compares addresses: the lookup by number must return the very entry that the lookup by
        // kind refers to. The lookup by number returns a pointer because a number may have no
        // entry.
        EXPECT_EQ(descriptorOf(each.number), &descriptorOf(each.kind));
    }
    EXPECT_EQ(descriptorOf(7), nullptr);
    EXPECT_EQ(kindFromNumber(-1), std::nullopt);
    // The list also fixes the order of the kinds and the blank between them; the standards are
    // joined with a bar instead.
    EXPECT_EQ(kindIdentifierList(), "VLC HLC Scanner TwoHand EStop Door Mat");
    EXPECT_STREQ(standardIdentifierList(), "iso|ansi");
}

// Every kind has a formula under every standard: none is left without a distance.
TEST(SafetyDevice, EveryKindHasAFormulaUnderEveryStandard)
{
    // Walks the full lists of kinds and standards, so an entry added to either is checked without
    // touching this test.
    for (const SafetyDeviceDescriptor& kind : allSafetyDeviceKinds())
        for (const SafetyStandard standard : allSafetyStandards()) {
            SCOPED_TRACE(std::string(kind.identifier) + " " + standardIdentifier(standard));
            EXPECT_NE(formulaFor(kind.kind, standard), nullptr);
        }
}

TEST(SafetyDevice, FormulaChoice)
{
    // The standard keeps its default here, and the expected figures agree with the functions
    // tested in the formula tests.
    SafetyDeviceSetup in;
    in.d = 30;
    in.hlcHeight = 100;
    in.scannerHeight = 300;
    in.doorC = 0;
    in.stepHeight = 500;
    EXPECT_EQ(safetyDistanceFor(SafetyDeviceKind::Vlc, 300, in), vlcDistance(300, 30));
    in.nonIndustrial = true;
    EXPECT_EQ(safetyDistanceFor(SafetyDeviceKind::Vlc, 300, in), vlcDistanceNonIndustrial(300, 30));
    // nonIndustrial stays set from here on, yet these figures equal those of the plain formulas,
    // such as 160 + (1200 - 0.4 * 100) = 1320 for the HLC. Of the kinds tried here, only the VLC
    // reacts to the flag.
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
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*spoil)(SafetyDeviceSetup&);
    };
    // Each row breaks one field of a setup that is otherwise good. NaN has its own row because
    // every ordered comparison with it is false, so a test such as d <= 0 alone would let it pass.
    const Case cases[] = {
        { "resolution 0", SafetyDeviceKind::Vlc, [](SafetyDeviceSetup& in) { in.d = 0; } },
        { "resolution -5", SafetyDeviceKind::Vlc, [](SafetyDeviceSetup& in) { in.d = -5; } },
        { "resolution NaN", SafetyDeviceKind::Vlc, [](SafetyDeviceSetup& in) { in.d = std::nan(""); } },
        { "resolution not a number", SafetyDeviceKind::Vlc, [](SafetyDeviceSetup& in) { in.d.reset(); } },
        { "HLC height 1001", SafetyDeviceKind::Hlc, [](SafetyDeviceSetup& in) { in.hlcHeight = 1001; } },
        { "scanner height -1", SafetyDeviceKind::Scanner, [](SafetyDeviceSetup& in) { in.scannerHeight = -1; } },
        { "door C -100", SafetyDeviceKind::Door, [](SafetyDeviceSetup& in) { in.doorC = -100; } },
        { "step height 5000", SafetyDeviceKind::Mat, [](SafetyDeviceSetup& in) { in.stepHeight = 5000; } },
        { "Tr -20 (ANSI)", SafetyDeviceKind::EStop,
            [](SafetyDeviceSetup& in) {
                // The row selects the standard itself because the response time is an ANSI field;
                // the ISO round of the loop therefore ends up under ANSI for this row as well.
                in.standard = SafetyStandard::AnsiB11;
                in.ansi.responseMs = -20;
            } },
        { "Tbm -1 (ANSI)", SafetyDeviceKind::TwoHand,
            [](SafetyDeviceSetup& in) {
                in.standard = SafetyStandard::AnsiB11;
                in.ansi.brakeMonitorMs = -1;
            } },
    };
    for (const SafetyStandard standard : { SafetyStandard::Iso13855, SafetyStandard::AnsiB11 }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            SafetyDeviceSetup in;
            in.hlcHeight = 100;
            in.scannerHeight = 300;
            in.doorC = 0;
            in.stepHeight = 0;
            in.standard = standard;
            // The untouched setup must give a distance first, otherwise the std::nullopt after
            // spoil could have another cause. It also requires the defaults of d and the ANSI
            // fields to be usable.
            ASSERT_TRUE(safetyDistanceFor(c.kind, 100, in).has_value());
            c.spoil(in);
            EXPECT_EQ(safetyDistanceFor(c.kind, 100, in), std::nullopt);
        }
    }
    // Without a brake monitor the Tbm field does not count.
    SafetyDeviceSetup in;
    in.standard = SafetyStandard::AnsiB11;
    // The table above refuses the same -1 while brakeMonitor keeps its default, so clearing the
    // flag is what makes the difference.
    in.ansi.brakeMonitor = false;
    in.ansi.brakeMonitorMs = -1;
    EXPECT_TRUE(safetyDistanceFor(SafetyDeviceKind::EStop, 100, in).has_value());
}

} // namespace
} // namespace tarvik
