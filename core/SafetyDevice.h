#pragma once
// The kinds of safety device. Each kind is one descriptor (core/SafetyDevice.cpp): its stored
// number, its names and text keys, its picture, its parameters and the formulas it brings for
// the standards. Everything that differs between kinds is read from there.

#include "NumberFormat.h"
#include "ParameterRanges.h"
#include "SafetyStandard.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tarvik {

// The number is the value stored in project files and the machine history, the page index of
// the device dialog and the calculator, and the order of the pictures.
enum class SafetyDeviceKind : int32_t { Vlc = 0, Hlc = 1, Scanner = 2, TwoHand = 3, EStop = 4, Door = 5, Mat = 6 };
inline constexpr int32_t SafetyDeviceKindCount = 7;

// Out-of-range kinds (from a damaged project file) are tested as unsigned numbers.
constexpr bool isValidSafetyDeviceKind(int32_t kind)
{
    return static_cast<uint32_t>(kind) < static_cast<uint32_t>(SafetyDeviceKindCount);
}
constexpr int32_t storedNumber(SafetyDeviceKind kind)
{
    return static_cast<int32_t>(kind);
}
constexpr size_t kindIndex(SafetyDeviceKind kind)
{
    return static_cast<size_t>(kind);
}
std::optional<SafetyDeviceKind> kindFromNumber(int32_t number);

// What a project file's d or Height field held where the selected kind keeps no parameter
// (an HLC saved with d=14, a two-hand control saved with a height). No formula reads them; a
// save writes them back as read, so that the file keeps its bytes. -1 is the record's "none".
struct UnusedRecordFields {
    double d = -1;
    double height = -1;

    bool operator==(const UnusedRecordFields&) const = default;
};

// The selected safety device and every parameter its distance is computed with, held once:
// the measurement, the device dialog, the calculator, the advisor, the project mapping, the
// report and tarvik-cli pass this one value. It keeps every kind's parameters (the device
// dialog has a field for each, the project file's extension block keeps them all); the kind's
// descriptor says which of them its formula reads and in which record field a project file
// stores it. An empty optional stands for a field whose text is not a number.
struct SafetyDeviceSetup {
    // The stored number; one outside the kinds (from a damaged file) selects no formula.
    int32_t kindNumber = storedNumber(SafetyDeviceKind::Vlc);
    std::optional<double> d = 14; // resolution
    bool nonIndustrial = false;   // the box is both checked and enabled
    std::optional<double> hlcHeight;
    std::optional<double> scannerHeight;
    std::optional<double> doorC;
    std::optional<double> stepHeight;
    // The standard the distance is computed under, and the times only ANSI adds.
    SafetyStandard standard = SafetyStandard::Iso13855;
    AnsiTimes ansi;
    UnusedRecordFields unusedRecordFields;

    // The value of a kind's parameter; nothing for one that is not a number or not a kind's.
    std::optional<double> value(Parameter parameter) const;
    void setValue(Parameter parameter, std::optional<double> value);

    bool operator==(const SafetyDeviceSetup&) const = default;
};

// A formula for a stopping time in ms, in the standard's own length unit; nothing when a
// parameter it needs is missing.
using DistanceFormula = std::optional<double> (*)(double stopTimeMs, const SafetyDeviceSetup& setup);

// A formula a kind brings for a standard, or a standard for a kind.
struct KindFormula {
    SafetyStandard standard;
    DistanceFormula formula;
};

// The two fields the project record keeps of the selected kind's parameter.
enum class RecordField : uint8_t { None, D, Height };

// One parameter of a kind.
struct KindParameter {
    Parameter parameter;     // its range (core/ParameterRanges) and symbol
    const char* option;      // tarvik-cli's option: "d", "h", "c"
    const char* textKey;     // its caption's key in the DevicesWindow section, or nullptr
    const char* caption;     // the built-in English caption
    double defaultValue;     // the device dialog's value until the user types another
    RecordField recordField; // where the project record keeps it
    bool enteredInAdvisor;   // the safety advisor has a field for it; else its default counts
};

struct SafetyDeviceDescriptor {
    SafetyDeviceKind kind;
    const char* identifier;      // command line and page names: "VLC", "TwoHand", ...
    const char* abbreviation;    // built-in English: "VLC", "Two Hand", ...
    const char* displayName;     // built-in English: "Vertical Light Curtain", ...
    const char* abbreviationKey; // DevicesWindow keys of the language catalogue
    const char* displayNameKey;
    const char* picture; // the device pictures' file stem: ":/devices/<stem>_32.svg", "_150.svg"
    std::span<const KindParameter> parameters;
    // Formulas this kind brings for standards; a standard brings its own for the other kinds.
    std::span<const KindFormula> formulas;
    // Below this resolution the curtain may take the non-industrial formula (VLC only).
    std::optional<double> nonIndustrialUpToMm;
    // An electro-sensitive device (light curtain, scanner): the actuator's release applies.
    bool electroSensitive = false;
};

std::span<const SafetyDeviceDescriptor> allSafetyDeviceKinds();
const SafetyDeviceDescriptor& descriptorOf(SafetyDeviceKind kind);
// Nothing for a number out of range.
const SafetyDeviceDescriptor* descriptorOf(int32_t storedNumber);

// Built-in English texts; the language catalogue may replace them.
const char* defaultAbbreviation(int32_t kind); // "VLC", "HLC", "Scanner", "Two Hand", ...
const char* defaultDisplayName(int32_t kind);  // "Vertical Light Curtain", ...
// Name used by tools on the command line: VLC HLC Scanner TwoHand EStop Door Mat.
const char* kindIdentifier(int32_t kind);
std::optional<SafetyDeviceKind> kindFromIdentifier(std::string_view name);
// "VLC HLC Scanner ...", for usage messages.
std::string kindIdentifierList();

// The parameter a kind stores in the project record, if any; the main window shows it as
// "d=14 mm" after its symbol.
const KindParameter* recordParameter(SafetyDeviceKind kind);
// The default value of a parameter as the device dialog designs it.
double defaultParameterValue(Parameter parameter);

// The value a project record's field stores for `setup`: the selected kind's parameter kept
// there (-1 when it is not a number), else what a file held there.
double recordFieldValue(const SafetyDeviceSetup& setup, RecordField field);
// Takes a project record field's value as a file holds it: into the selected kind's parameter
// kept there (-1: not a number), else into `unusedRecordFields`.
void takeRecordFieldValue(SafetyDeviceSetup& setup, RecordField field, double value);

// "d=14 mm", "H=300 mm" or "---" for the selected kind, the number in the shortest general
// form of the locale; a parameter that is not a number shows as -1.
std::string deviceParamsText(const SafetyDeviceSetup& setup, const NumberLocale& locale);

// The formula for a kind under a standard: the kind's own, else the standard's; none when
// neither has one.
DistanceFormula formulaFor(SafetyDeviceKind kind, SafetyStandard standard);

// The safety distance in mm of `kind` for a stopping time in ms, with the setup's parameters
// under its standard (the calculator and the advisor compute kinds other than the selected
// one, so the kind is named here), or nothing when the kind has no formula under it or its
// parameter (under ANSI also Tr or Tbm) is not a number inside its range
// (core/ParameterRanges.h).
std::optional<double> safetyDistanceFor(SafetyDeviceKind kind, double stopTimeMs, const SafetyDeviceSetup& setup);
// The same for a stored kind number; nothing for an unknown one.
std::optional<double> safetyDistanceFor(int32_t kind, double stopTimeMs, const SafetyDeviceSetup& setup);
// In the standard's own unit (mm or inches), unrounded.
std::optional<double> safetyDistanceInStandardUnit(
    SafetyDeviceKind kind, double stopTimeMs, const SafetyDeviceSetup& setup);

} // namespace tarvik
