/*
 * Derives statistics, safety distance and mounting verdict from the stopping times in stages, and
 * returns early with the state that tells how far it got. A separate step carries the outcome into
 * the last distance shown, which outlives a single computation.
 */
#include "core/MeasurementResults.h"

#include "core/SafetyStandardDescriptor.h"

#include <cmath>

namespace tarvik {

MeasurementResults computeMeasurementResults(
    std::span<const double> values, const SafetyDeviceSetup& inputs, std::optional<double> mountedMm)
{
    MeasurementResults results;
    results.standard = inputs.standard;
    if (values.empty())
        return results;
    const StopTimeStatistics stats = computeStatistics(values);
    results.statistics = stats;
    // The statistics are already stored, so a short series still shows them; the state stays at
    // its default, TooFewValues.
    if (values.size() < kMinimumValuesForTestTime)
        return results;
    if (!stats.hasTestTime) {
        results.distanceState = SafetyDistanceState::NoTestTime;
        return results;
    }
    const std::optional<SafetyDeviceKind> known = kindFromNumber(inputs.kindNumber);
    // An unknown kind and a parameter the formula cannot use both leave this empty and end as
    // UnusableParameter. Past that check, *known is therefore certain to hold a value.
    const std::optional<double> length
        = known ? safetyDistanceInStandardUnit(*known, stats.testTime, inputs) : std::nullopt;
    const SafetyStandardDescriptor& standard = descriptorOf(inputs.standard);
    if (!length) {
        results.distanceState = SafetyDistanceState::UnusableParameter;
    } else if (!std::isfinite(millimetresFrom(standard, *length))) {
        // Tested after the conversion, since a finite length in the standard's own unit could
        // still overflow in millimetres.
        results.distanceState = SafetyDistanceState::Overflow;
    } else {
        results.distanceState = SafetyDistanceState::Computed;
        // Both from the formula's own unit: under ANSI the inches are the formula's.
        results.distanceMm = millimetresFrom(standard, *length);
        results.distanceInches = inchesFrom(standard, *length);
        if (standard.explanation == DistanceExplanation::FormulaTerms)
            results.ansiTerms = ansiDistance(*known, stats.testTime, inputs);
        results.verdict = mountingVerdict(mountedMm, results.distanceMm);
    }
    return results;
}

void updateSafetyDistanceResult(const MeasurementResults& results, SafetyDistanceResult& last)
{
    if (results.distanceState == SafetyDistanceState::TooFewValues)
        return;
    if (!results.hasDistance()) {
        // Only the millimetres mark the failure; the inches keep the last computed distance.
        last.millimetres = -1;
        return;
    }
    last.millimetres = results.distanceMm;
    last.inches = results.distanceInches;
}

} // namespace tarvik
