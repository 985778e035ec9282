/*
 * Holds the table of standards and the formulas each one brings per kind of safety device, and
 * answers lookups on it. A caller gets a descriptor from a standard and calls a formula from its
 * list with the stopping time and the device setup. Small adapters give the differing ISO and ANSI
 * functions one common signature, and an empty result passes through them as a missing distance.
 * Results stay in the descriptor's unit, millimetres for ISO and inches for ANSI, until a caller
 * converts them.
 */
#include "core/SafetyStandard.h"

#include "core/AnsiFormulas.h"
#include "core/SafetyFormulas.h"
#include "core/SafetyStandardDescriptor.h"
#include "core/Units.h"

#include <array>
#include <string>

namespace tarvik {
namespace {

using K = SafetyDeviceKind;

// ISO 13855:2010: one formula per kind, in mm, from core/SafetyFormulas.
std::optional<double> isoVlc(double stopTimeMs, const SafetyDeviceSetup& in)
{
    if (!in.d)
        return std::nullopt;
    // With d = 14 and 200 ms the first gives 2000 * 0.2 + 0 + 75 = 475 mm, the second 400 mm.
    return in.nonIndustrial ? vlcDistanceNonIndustrial(stopTimeMs, *in.d) : vlcDistance(stopTimeMs, *in.d);
}

// Parameter and formula are template arguments, so each pairing is a plain function whose address
// fits DistanceFormula. For an HLC at H = 300 and 200 ms: 320 + 1080 = 1400 mm.
template <Parameter P, double (*Formula)(double, double)>
std::optional<double> isoWith(double stopTimeMs, const SafetyDeviceSetup& in)
{
    const std::optional<double> parameter = in.value(P);
    if (!parameter)
        return std::nullopt;
    return Formula(stopTimeMs, *parameter);
}

template <double (*Formula)(double)> std::optional<double> isoPlain(double stopTimeMs, const SafetyDeviceSetup&)
{
    return Formula(stopTimeMs);
}

constexpr StandardFormula kIsoFormulas[] = {
    { K::Vlc, &isoVlc },
    { K::Hlc, &isoWith<Parameter::HlcHeight, &hlcDistance> },
    { K::Scanner, &isoWith<Parameter::ScannerHeight, &scannerDistance> },
    { K::TwoHand, &isoPlain<&twoHandDistance> },
    { K::EStop, &isoPlain<&emergencyStopDistance> },
    { K::Door, &isoWith<Parameter::DoorC, &doorDistance> },
    { K::Mat, &isoWith<Parameter::StepHeight, &matDistance> },
};

// ANSI B11.19: one formula with a penetration factor per kind (core/AnsiFormulas), in inches.
template <SafetyDeviceKind Kind> std::optional<double> ansiFormula(double stopTimeMs, const SafetyDeviceSetup& in)
{
    const std::optional<AnsiDistanceTerms> terms = ansiDistance(Kind, stopTimeMs, in);
    if (!terms)
        return std::nullopt;
    // The other terms are dropped here; only the distance fits the common signature.
    return terms->distanceInches;
}

constexpr StandardFormula kAnsiFormulas[] = {
    { K::Vlc, &ansiFormula<K::Vlc> },
    { K::Hlc, &ansiFormula<K::Hlc> },
    { K::Scanner, &ansiFormula<K::Scanner> },
    { K::TwoHand, &ansiFormula<K::TwoHand> },
    { K::EStop, &ansiFormula<K::EStop> },
    { K::Door, &ansiFormula<K::Door> },
    { K::Mat, &ansiFormula<K::Mat> },
};

// Stored number order: the table's index is the standard's number.
constexpr std::array<SafetyStandardDescriptor, 2> kStandards { {
    { SafetyStandard::Iso13855, "iso", "ISO 13855:2010", LengthUnit::Millimetre, false,
        DistanceExplanation::StandardText, kIsoFormulas },
    { SafetyStandard::AnsiB11, "ansi", "ANSI B11.19 / OSHA", LengthUnit::Inch, true, DistanceExplanation::FormulaTerms,
        kAnsiFormulas },
} };

// A separate array because the returned span needs the bare enum values side by side in memory.
constexpr std::array<SafetyStandard, kStandards.size()> kStandardOrder { SafetyStandard::Iso13855,
    SafetyStandard::AnsiB11 };

// Checks both arrays at compile time, since descriptorOf indexes by number without searching.
constexpr bool tableInStandardOrder()
{
    for (size_t i = 0; i < kStandards.size(); ++i)
        if (static_cast<size_t>(kStandards[i].standard) != i || kStandardOrder[i] != kStandards[i].standard)
            return false;
    return true;
}
static_assert(tableInStandardOrder(), "one descriptor per standard, in the order of the stored numbers");

} // namespace

std::span<const SafetyStandard> allSafetyStandards()
{
    return kStandardOrder;
}

const SafetyStandardDescriptor& descriptorOf(SafetyStandard standard)
{
    const auto index = static_cast<size_t>(standard);
    // A number beyond the table falls back to entry 0, ISO, so the reference is valid for whatever
    // value was cast to the enum.
    return kStandards[index < kStandards.size() ? index : 0];
}

double millimetresFrom(const SafetyStandardDescriptor& standard, double length)
{
    return standard.unit == LengthUnit::Inch ? length * kMillimetresPerInch : length;
}

double inchesFrom(const SafetyStandardDescriptor& standard, double length)
{
    return standard.unit == LengthUnit::Inch ? length : length / kMillimetresPerInch;
}

const char* standardName(SafetyStandard standard)
{
    return descriptorOf(standard).name;
}

const char* standardIdentifier(SafetyStandard standard)
{
    return descriptorOf(standard).identifier;
}

std::optional<SafetyStandard> standardFromIdentifier(std::string_view name)
{
    for (const SafetyStandardDescriptor& standard : kStandards)
        if (name == standard.identifier)
            return standard.standard;
    return std::nullopt;
}

// Compares as int: casting first would wrap 256 to 0 and accept it as ISO. Unlike descriptorOf, an
// unknown number gives nothing.
std::optional<SafetyStandard> standardFromNumber(int number)
{
    for (const SafetyStandardDescriptor& standard : kStandards)
        if (number == static_cast<int>(standard.standard))
            return standard.standard;
    return std::nullopt;
}

const char* standardIdentifierList()
{
    // Built on the first call and kept in a static, so the returned pointer stays valid after the
    // function ends.
    static const std::string list = [] {
        std::string text;
        for (const SafetyStandardDescriptor& standard : kStandards)
            text += (text.empty() ? "" : "|") + std::string(standard.identifier);
        return text;
    }();
    return list.c_str();
}

} // namespace tarvik
