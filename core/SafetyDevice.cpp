#include "SafetyDevice.h"

#include "AnsiFormulas.h"
#include "ParameterRanges.h"
#include "SafetyFormulas.h"
#include "Units.h"

#include <array>

namespace tarvik {
namespace {

struct KindTexts {
    const char* identifier;
    const char* abbreviation;
    const char* displayName;
};

constexpr std::array<KindTexts, SafetyDeviceKindCount> kKinds { {
    { "VLC", "VLC", "Vertical Light Curtain" },
    { "HLC", "HLC", "Horizontal Light Curtain" },
    { "Scanner", "Scanner", "Safety Scanner" },
    { "TwoHand", "Two Hand", "Two Hand Control" },
    { "EStop", "E-stop", "Emergency stop" },
    { "Door", "Door", "Door" },
    { "Mat", "Mat", "Pressure Sensitive Mat" },
} };

// The kind's own parameter, and under ANSI its times, inside their ranges.
bool parametersInRange(int32_t kind, const SafetyDistanceInputs& in)
{
    const auto counts = [](Parameter parameter, const std::optional<double>& value) {
        return !value || isInRange(parameter, *value); // a missing one is the formula's to refuse
    };
    if (in.standard == SafetyStandard::AnsiB11) {
        if (!isInRange(Parameter::ResponseTime, in.ansi.responseMs))
            return false;
        if (in.ansi.brakeMonitor && !isInRange(Parameter::BrakeMonitorTime, in.ansi.brakeMonitorMs))
            return false;
    }
    switch (kind) {
    case VLC:
        return isInRange(Parameter::Resolution, in.d);
    case HLC:
        return counts(Parameter::HlcHeight, in.hlcHeight);
    case Scanner:
        return counts(Parameter::ScannerHeight, in.scannerHeight);
    case Door:
        return counts(Parameter::DoorC, in.doorC);
    case Mat:
        return counts(Parameter::StepHeight, in.stepHeight);
    default:
        return true;
    }
}

} // namespace

const char* defaultAbbreviation(int32_t kind)
{
    return isValidSafetyDeviceKind(kind) ? kKinds[static_cast<size_t>(kind)].abbreviation : "";
}

const char* defaultDisplayName(int32_t kind)
{
    return isValidSafetyDeviceKind(kind) ? kKinds[static_cast<size_t>(kind)].displayName : "";
}

const char* kindIdentifier(int32_t kind)
{
    return isValidSafetyDeviceKind(kind) ? kKinds[static_cast<size_t>(kind)].identifier : "";
}

std::optional<int32_t> kindFromIdentifier(std::string_view name)
{
    for (int32_t kind = 0; kind < SafetyDeviceKindCount; ++kind)
        if (name == kKinds[static_cast<size_t>(kind)].identifier)
            return kind;
    return std::nullopt;
}

std::string deviceParamsText(const SafetyDeviceSelection& selection, const NumberLocale& locale)
{
    switch (selection.ID) {
    case VLC:
        return "d=" + formatGeneral(selection.d, locale) + " mm";
    case HLC:
    case Scanner:
        return "H=" + formatGeneral(selection.Height, locale) + " mm";
    default:
        return "---";
    }
}

std::optional<double> safetyDistanceFor(int32_t kind, double T, const SafetyDistanceInputs& in)
{
    if (!parametersInRange(kind, in))
        return std::nullopt;
    if (in.standard == SafetyStandard::AnsiB11) {
        const std::optional<AnsiDistanceTerms> terms = ansiDistance(kind, T * 1000, in);
        if (!terms)
            return std::nullopt;
        return terms->distanceInches * kMillimetresPerInch;
    }
    auto with
        = [T](const std::optional<double>& parameter, double (*formula)(double, double)) -> std::optional<double> {
        if (!parameter)
            return std::nullopt;
        return formula(T, *parameter);
    };
    switch (kind) {
    case VLC:
        return in.nonIndustrial ? vlcDistanceNonIndustrial(T, in.d) : vlcDistance(T, in.d);
    case HLC:
        return with(in.hlcHeight, hlcDistance);
    case Scanner:
        return with(in.scannerHeight, scannerDistance);
    case TwoHand:
        return twoHandDistance(T);
    case EStop:
        return emergencyStopDistance(T);
    case Door:
        return with(in.doorC, doorDistance);
    case Mat:
        return with(in.stepHeight, matDistance);
    default:
        return std::nullopt;
    }
}

} // namespace tarvik
