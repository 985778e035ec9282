#pragma once
// The results of a measurement: its statistics and the safety distance they give with the
// selected device. Computed here only; the results display, the report and the tools show them.

#include "core/AnsiFormulas.h"
#include "core/MountingVerdict.h"
#include "core/SafetyDevice.h"
#include "core/StopTimeSeries.h"

#include <cstdint>
#include <optional>
#include <span>

namespace tarvik {

enum class SafetyDistanceState {
    TooFewValues,      // fewer than 10 values: no distance is due yet
    NoTestTime,        // 10 values or more whose statistics overflowed
    UnusableParameter, // the kind is unknown or its parameter is not a number
    Overflow,          // the formula gave no finite number
    Computed,
};

struct MeasurementResults {
    std::optional<StopTimeStatistics> statistics; // none for an empty series
    SafetyDistanceState distanceState = SafetyDistanceState::TooFewValues;
    SafetyStandard standard = SafetyStandard::Iso13855;
    double distanceMm = 0;                      // valid only when Computed
    double distanceInches = 0;                  // the same distance; under ANSI the one the formula gives
    std::optional<AnsiDistanceTerms> ansiTerms; // the formula's terms, under ANSI when Computed
    std::optional<MountingVerdict> verdict;     // when Computed and a mounted distance is known

    bool hasDistance() const { return distanceState == SafetyDistanceState::Computed; }
};

// The results of the values for the selected device of `device`; `mountedMm` is the distance
// at which it is mounted, when that was measured.
MeasurementResults computeMeasurementResults(
    std::span<const double> values, const SafetyDeviceSetup& device, std::optional<double> mountedMm = std::nullopt);

// The last distance the results display showed. Both 0 at program start; millimetres is -1
// while a due distance could not be computed, inches change only with a computed one.
struct SafetyDistanceResult {
    double millimetres = 0;
    double inches = 0;

    bool operator==(const SafetyDistanceResult&) const = default;
};

// Carries `last` over to `results`: untouched while no distance is due.
void updateSafetyDistanceResult(const MeasurementResults& results, SafetyDistanceResult& last);

} // namespace tarvik
