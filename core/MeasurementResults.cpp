#include "core/MeasurementResults.h"

#include "core/Units.h"

#include <cmath>

namespace tarvik {

MeasurementResults computeMeasurementResults(
    std::span<const double> values, int32_t kind, const SafetyDistanceInputs& inputs, std::optional<double> mountedMm)
{
    MeasurementResults results;
    results.standard = inputs.standard;
    if (values.empty())
        return results;
    const StopTimeStatistics stats = computeStatistics(values);
    results.statistics = stats;
    if (values.size() < kMinimumValuesForTestTime)
        return results;
    if (!stats.hasTestTime) {
        results.distanceState = SafetyDistanceState::NoTestTime;
        return results;
    }
    const std::optional<double> mm = safetyDistanceFor(kind, stats.testTime / 1000.0, inputs);
    if (!mm) {
        results.distanceState = SafetyDistanceState::UnusableParameter;
    } else if (!std::isfinite(*mm)) {
        results.distanceState = SafetyDistanceState::Overflow;
    } else {
        results.distanceState = SafetyDistanceState::Computed;
        results.distanceMm = *mm;
        results.distanceInches = *mm / kMillimetresPerInch;
        if (inputs.standard == SafetyStandard::AnsiB11) {
            results.ansiTerms = ansiDistance(kind, stats.testTime, inputs);
            results.distanceInches = results.ansiTerms->distanceInches;
        }
        results.verdict = mountingVerdict(mountedMm, results.distanceMm);
    }
    return results;
}

void updateSafetyDistanceResult(const MeasurementResults& results, SafetyDistanceResult& last)
{
    if (results.distanceState == SafetyDistanceState::TooFewValues)
        return;
    if (!results.hasDistance()) {
        last.millimetres = -1;
        return;
    }
    last.millimetres = results.distanceMm;
    last.inches = results.distanceInches;
}

} // namespace tarvik
