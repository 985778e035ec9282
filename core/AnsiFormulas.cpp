#include "core/AnsiFormulas.h"

#include "core/Units.h"

#include <algorithm>

namespace tarvik {

double ansiBrakeMonitorMs(const AnsiTimes& times, double stoppingTimeMs)
{
    return times.brakeMonitor ? times.brakeMonitorMs : kAnsiNoBrakeMonitorShare * stoppingTimeMs;
}

std::optional<double> ansiPenetrationInches(int32_t kind, const SafetyDistanceInputs& in)
{
    switch (kind) {
    case VLC:
        if (!(in.d >= 0))
            return std::nullopt;
        if (in.d > kAnsiFineCurtainLimitMm)
            return kAnsiCoarseCurtainPenetrationInches;
        return std::max(0.0, 3.4 * (in.d / kMillimetresPerInch - 0.276));
    case HLC:
    case Scanner:
    case Mat:
        return kAnsiParallelApproachPenetrationInches;
    case TwoHand:
    case EStop:
        return 0.0;
    case Door:
        if (!in.doorC)
            return std::nullopt;
        return *in.doorC / kMillimetresPerInch;
    default:
        return std::nullopt;
    }
}

std::optional<AnsiDistanceTerms> ansiDistance(int32_t kind, double stoppingTimeMs, const SafetyDistanceInputs& in)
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
    terms.distanceInches = kAnsiHandSpeedInchesPerSecond * totalSeconds + terms.penetrationInches;
    return terms;
}

} // namespace tarvik
