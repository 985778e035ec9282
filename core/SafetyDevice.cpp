/*
 * Describes the kinds of safety device in constant tables and calculates the safety distance for a
 * kind under a chosen standard. A stored number or a name is first turned into a kind, whose
 * descriptor supplies its parameters and any formulas of its own. The distance path picks a
 * formula, checks the setup's values against their ranges, runs the formula in the standard's unit
 * and converts the result to millimetres. The record functions use the same tables to decide which
 * of the setup's values a stored field stands for.
 */
#include "SafetyDevice.h"

#include "SafetyStandardDescriptor.h"

#include <array>

namespace tarvik {
namespace {

using K = SafetyDeviceKind;

// The height fields' values until the user types another, in mm.
constexpr double kDefaultHlcHeightMm = 100;
constexpr double kDefaultScannerHeightMm = 300;

constexpr KindParameter kVlcParameters[] = {
    { Parameter::Resolution, "d", "ResolutionLabel", "Resolution d:", 14, RecordField::D, true },
};
// Shares the record's height field with the scanner; which of the two heights a stored number
// means depends on the selected kind. Each has its own parameter, so the two values stay apart in
// the setup.
constexpr KindParameter kHlcParameters[] = {
    { Parameter::HlcHeight, "h", "HeightLabel", "Height H:", kDefaultHlcHeightMm, RecordField::Height, true },
};
constexpr KindParameter kScannerParameters[] = {
    { Parameter::ScannerHeight, "h", "HeightLabel", "Height H:", kDefaultScannerHeightMm, RecordField::Height, true },
};
// With no record field, this parameter is passed over by recordParameter, so the device text for a
// door is "---".
constexpr KindParameter kDoorParameters[] = {
    { Parameter::DoorC, "c", nullptr, "C:", 0, RecordField::None, true },
};
// The advisor takes the mat as lying on the floor.
constexpr KindParameter kMatParameters[] = {
    { Parameter::StepHeight, "h", "StepHeightLabel", "Step Height h:", 0, RecordField::None, false },
};

// Stored number order: the table's index is the kind's number.
constexpr std::array<SafetyDeviceDescriptor, SafetyDeviceKindCount> kKinds { {
    { K::Vlc, "VLC", "VLC", "Vertical Light Curtain", "VLCAbbreviation", "VLCText", "vlc", kVlcParameters, {}, 40.0,
        true },
    { K::Hlc, "HLC", "HLC", "Horizontal Light Curtain", "HLCAbbreviation", "HLCText", "hlc", kHlcParameters, {},
        std::nullopt, true },
    { K::Scanner, "Scanner", "Scanner", "Safety Scanner", "ScannerAbbreviation", "ScannerText", "scanner",
        kScannerParameters, {}, std::nullopt, true },
    { K::TwoHand, "TwoHand", "Two Hand", "Two Hand Control", "TwoHandAbbreviation", "TwoHandText", "twohand", {}, {},
        std::nullopt },
    { K::EStop, "EStop", "E-stop", "Emergency stop", "EStopAbbreviation", "EStopText", "estop", {}, {}, std::nullopt },
    { K::Door, "Door", "Door", "Door", "DoorAbbreviation", "DoorText", "door", kDoorParameters, {}, std::nullopt },
    { K::Mat, "Mat", "Mat", "Pressure Sensitive Mat", "MatAbbreviation", "MatText", "mat", kMatParameters, {},
        std::nullopt },
} };

// descriptorOf uses the kind's number as the index into the table, so a row out of place would
// describe the wrong device. This stops the build instead.
constexpr bool tableInKindOrder()
{
    for (size_t i = 0; i < kKinds.size(); ++i)
        if (kindIndex(kKinds[i].kind) != i)
            return false;
    return true;
}
static_assert(tableInKindOrder(), "one descriptor per kind, in the order of the stored numbers");

// The kind's own parameters, and the times its standard adds, inside their ranges.
bool parametersInRange(const SafetyDeviceDescriptor& kind, const SafetyDeviceSetup& in)
{
    // The extra times count only under a standard that adds them, so values left over from another
    // standard cannot block a distance. In the same way the brake monitor's time counts only while
    // the monitor is switched on.
    if (descriptorOf(in.standard).addsDeviceTimes) {
        if (!isInRange(Parameter::ResponseTime, in.ansi.responseMs))
            return false;
        if (in.ansi.brakeMonitor && !isInRange(Parameter::BrakeMonitorTime, in.ansi.brakeMonitorMs))
            return false;
    }
    // Looks at this kind's own parameters only; an out-of-range value that belongs to another kind
    // does not matter.
    for (const KindParameter& parameter : kind.parameters) {
        // A missing one is the formula's to refuse.
        const std::optional<double> value = in.value(parameter.parameter);
        if (value && !isInRange(parameter.parameter, *value))
            return false;
    }
    return true;
}

} // namespace

// Covers the parameters that the kinds' tables list. One added to those tables needs a case here
// and in setValue, or its value reads as missing and a value set for it is dropped without notice.
std::optional<double> SafetyDeviceSetup::value(Parameter parameter) const
{
    switch (parameter) {
    case Parameter::Resolution:
        return d;
    case Parameter::HlcHeight:
        return hlcHeight;
    case Parameter::ScannerHeight:
        return scannerHeight;
    case Parameter::DoorC:
        return doorC;
    case Parameter::StepHeight:
        return stepHeight;
    default:
        return std::nullopt;
    }
}

void SafetyDeviceSetup::setValue(Parameter parameter, std::optional<double> value)
{
    // An empty value clears the field, and a parameter without a case leaves the setup unchanged.
    switch (parameter) {
    case Parameter::Resolution:
        d = value;
        break;
    case Parameter::HlcHeight:
        hlcHeight = value;
        break;
    case Parameter::ScannerHeight:
        scannerHeight = value;
        break;
    case Parameter::DoorC:
        doorC = value;
        break;
    case Parameter::StepHeight:
        stepHeight = value;
        break;
    default:
        break;
    }
}

std::optional<SafetyDeviceKind> kindFromNumber(int32_t number)
{
    // The check comes before the cast because the kind is later used as a table index without a
    // further check.
    if (!isValidSafetyDeviceKind(number))
        return std::nullopt;
    return static_cast<SafetyDeviceKind>(number);
}

std::span<const SafetyDeviceDescriptor> allSafetyDeviceKinds()
{
    return kKinds;
}

const SafetyDeviceDescriptor& descriptorOf(SafetyDeviceKind kind)
{
    return kKinds[kindIndex(kind)];
}

// Unlike the overload for a kind, this one takes numbers from outside and gives null for one that
// is no kind, so callers must test the result. The pointer leads into the constant table and stays
// valid while the program runs.
const SafetyDeviceDescriptor* descriptorOf(int32_t storedNumber)
{
    return isValidSafetyDeviceKind(storedNumber) ? &kKinds[static_cast<size_t>(storedNumber)] : nullptr;
}

const char* defaultAbbreviation(int32_t kind)
{
    const SafetyDeviceDescriptor* descriptor = descriptorOf(kind);
    // An unknown number gives an empty text instead of null, so callers can use the result as a
    // string directly.
    return descriptor ? descriptor->abbreviation : "";
}

const char* defaultDisplayName(int32_t kind)
{
    const SafetyDeviceDescriptor* descriptor = descriptorOf(kind);
    return descriptor ? descriptor->displayName : "";
}

const char* kindIdentifier(int32_t kind)
{
    const SafetyDeviceDescriptor* descriptor = descriptorOf(kind);
    return descriptor ? descriptor->identifier : "";
}

std::optional<SafetyDeviceKind> kindFromIdentifier(std::string_view name)
{
    // The comparison is exact, including upper and lower case.
    for (const SafetyDeviceDescriptor& kind : kKinds)
        if (name == kind.identifier)
            return kind.kind;
    return std::nullopt;
}

std::string kindIdentifierList()
{
    std::string list;
    for (const SafetyDeviceDescriptor& kind : kKinds)
        list += (list.empty() ? "" : " ") + std::string(kind.identifier);
    return list;
}

// Gives the first parameter that has a record field. No kind in the table has more than one, and a
// second would never be reached through here.
const KindParameter* recordParameter(SafetyDeviceKind kind)
{
    for (const KindParameter& parameter : descriptorOf(kind).parameters)
        if (parameter.recordField != RecordField::None)
            return &parameter;
    return nullptr;
}

double defaultParameterValue(Parameter parameter)
{
    // The first match in table order wins, which is unambiguous while each parameter belongs to a
    // single kind. The result 0 can be a real default, as for the door's C, or mean that no kind
    // lists the parameter.
    for (const SafetyDeviceDescriptor& kind : kKinds)
        for (const KindParameter& each : kind.parameters)
            if (each.parameter == parameter)
                return each.defaultValue;
    return 0;
}

namespace {

// The selected kind's parameter a record field keeps, if any.
const KindParameter* parameterKeptIn(const SafetyDeviceSetup& setup, RecordField field)
{
    // Null when the number is no kind, when the kind keeps nothing in the record, or when it keeps
    // its parameter in the other field. The callers then turn to the setup's unused record fields.
    const SafetyDeviceDescriptor* kind = descriptorOf(setup.kindNumber);
    const KindParameter* parameter = kind ? recordParameter(kind->kind) : nullptr;
    return parameter && parameter->recordField == field ? parameter : nullptr;
}

double& unusedField(UnusedRecordFields& unused, RecordField field)
{
    // Everything but D maps to the height, so None has to be ruled out before the call.
    return field == RecordField::D ? unused.d : unused.height;
}

} // namespace

// Reads a record field back from the setup, with -1 standing for no value. With a scanner
// selected, the height field gives scannerHeight and the D field gives the number kept aside in
// unusedRecordFields.
double recordFieldValue(const SafetyDeviceSetup& setup, RecordField field)
{
    if (field == RecordField::None)
        return -1;
    if (const KindParameter* parameter = parameterKeptIn(setup, field))
        return setup.value(parameter->parameter).value_or(-1);
    return field == RecordField::D ? setup.unusedRecordFields.d : setup.unusedRecordFields.height;
}

// Counterpart of recordFieldValue. The setup's kindNumber must be set before the call, because it
// decides whether the number becomes a parameter or is kept aside.
void takeRecordFieldValue(SafetyDeviceSetup& setup, RecordField field, double value)
{
    if (field == RecordField::None)
        return;
    // For the selected kind's parameter, -1 becomes an empty value. A number kept aside is stored
    // as it came, -1 included, so that recordFieldValue returns it unchanged.
    if (const KindParameter* parameter = parameterKeptIn(setup, field))
        setup.setValue(parameter->parameter, value == -1 ? std::nullopt : std::optional<double>(value));
    else
        unusedField(setup.unusedRecordFields, field) = value;
}

std::string deviceParamsText(const SafetyDeviceSetup& setup, const NumberLocale& locale)
{
    const SafetyDeviceDescriptor* kind = descriptorOf(setup.kindNumber);
    const KindParameter* parameter = kind ? recordParameter(kind->kind) : nullptr;
    if (!parameter)
        return "---";
    const ParameterRange& range = parameterRange(parameter->parameter);
    // A resolution of 14 gives "d=14 mm". A missing value is written as -1, the same mark the
    // record field uses.
    return std::string(range.symbol) + "=" + formatGeneral(setup.value(parameter->parameter).value_or(-1), locale) + " "
        + range.unit;
}

DistanceFormula formulaFor(SafetyDeviceKind kind, SafetyStandard standard)
{
    // The kind's own formula for a standard is looked up first and so takes precedence over the
    // one the standard brings. Null means that neither side has one for this pair.
    for (const KindFormula& own : descriptorOf(kind).formulas)
        if (own.standard == standard)
            return own.formula;
    for (const StandardFormula& brought : descriptorOf(standard).formulas)
        if (brought.kind == kind)
            return brought.formula;
    return nullptr;
}

// The kind argument alone selects the formula and the parameters to check; the setup's own
// kindNumber is not consulted. The result is empty when the pair has no formula, when a value is
// out of range, or when the formula itself gives nothing.
std::optional<double> safetyDistanceInStandardUnit(
    SafetyDeviceKind kind, double stopTimeMs, const SafetyDeviceSetup& in)
{
    const DistanceFormula formula = formulaFor(kind, in.standard);
    if (!formula || !parametersInRange(descriptorOf(kind), in))
        return std::nullopt;
    return formula(stopTimeMs, in);
}

std::optional<double> safetyDistanceFor(SafetyDeviceKind kind, double stopTimeMs, const SafetyDeviceSetup& in)
{
    const std::optional<double> length = safetyDistanceInStandardUnit(kind, stopTimeMs, in);
    if (!length)
        return std::nullopt;
    // The formula's length is in the unit of the setup's standard, so the conversion must use that
    // same standard's descriptor.
    return millimetresFrom(descriptorOf(in.standard), *length);
}

std::optional<double> safetyDistanceFor(int32_t kind, double stopTimeMs, const SafetyDeviceSetup& in)
{
    // A stored number that is no kind ends here with an empty result, before it can reach the
    // table lookups.
    const std::optional<SafetyDeviceKind> known = kindFromNumber(kind);
    if (!known)
        return std::nullopt;
    return safetyDistanceFor(*known, stopTimeMs, in);
}

} // namespace tarvik
