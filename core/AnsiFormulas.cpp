/*
 * Turns a device's setup and a measured stopping time into the safety distance and its separate
 * terms. ansiDistance gets the penetration factor first, through a table that maps each device
 * kind to a function, and forms no distance without one. An empty optional is the only sign of
 * failure.
 */
#include "core/AnsiFormulas.h"

#include "core/Units.h"

#include <algorithm>

namespace tarvik {

double ansiBrakeMonitorMs(const AnsiTimes& times, double stoppingTimeMs)
{
    return times.brakeMonitor ? times.brakeMonitorMs : kAnsiNoBrakeMonitorShare * stoppingTimeMs;
}

namespace {

using K = SafetyDeviceKind;
using Penetration = std::optional<double> (*)(const SafetyDeviceSetup&);

std::optional<double> curtainPenetration(const SafetyDeviceSetup& in)
{
    // The negated comparison also rejects NaN, which a plain test for d < 0 would let through.
    if (!in.d || !(*in.d >= 0))
        return std::nullopt;
    if (*in.d > kAnsiFineCurtainLimitMm)
        return kAnsiCoarseCurtainPenetrationInches;
    // 30 mm gives 3.4 * (30 / 25.4 - 0.276), about 3.08 in; below about 7 mm the bracket turns
    // negative and the clamp gives 0.
    return std::max(0.0, 3.4 * (*in.d / kMillimetresPerInch - 0.276));
}

std::optional<double> parallelApproach(const SafetyDeviceSetup&)
{
    return kAnsiParallelApproachPenetrationInches;
}

std::optional<double> noPenetration(const SafetyDeviceSetup&)
{
    return 0.0;
}

std::optional<double> doorPenetration(const SafetyDeviceSetup& in)
{
    if (!in.doorC)
        return std::nullopt;
    return *in.doorC / kMillimetresPerInch;
}

// Searched by kind, so row order is free; a kind without a row gets no distance.
constexpr struct {
    SafetyDeviceKind kind;
    Penetration penetration;
} kPenetrations[] = {
    { K::Vlc, &curtainPenetration },
    { K::Hlc, &parallelApproach },
    { K::Scanner, &parallelApproach },
    { K::TwoHand, &noPenetration },
    { K::EStop, &noPenetration },
    { K::Door, &doorPenetration },
    { K::Mat, &parallelApproach },
};

} // namespace

std::optional<double> ansiPenetrationInches(SafetyDeviceKind kind, const SafetyDeviceSetup& in)
{
    for (const auto& each : kPenetrations)
        if (each.kind == kind)
            return each.penetration(in);
    return std::nullopt;
}

std::optional<AnsiDistanceTerms> ansiDistance(SafetyDeviceKind kind, double stoppingTimeMs, const SafetyDeviceSetup& in)
{
    const std::optional<double> penetration = ansiPenetrationInches(kind, in);
    if (!penetration)
        return std::nullopt;
    AnsiDistanceTerms terms;
    terms.stoppingTimeMs = stoppingTimeMs;
    terms.responseTimeMs = in.ansi.responseMs;
    terms.brakeMonitorMs = ansiBrakeMonitorMs(in.ansi, stoppingTimeMs);
    terms.penetrationInches = *penetration;
    const double totalSeconds = (terms.stoppingTimeMs + terms.responseTimeMs + terms.brakeMonitorMs) / 1000;
    // With T = 100 ms, Tr = 20 ms and no brake monitor, Tbm is 20 ms, so 63 * 0.14 = 8.82 in plus
    // the penetration.
    terms.distanceInches = kAnsiHandSpeedInchesPerSecond * totalSeconds + terms.penetrationInches;
    return terms;
}

} // namespace tarvik
