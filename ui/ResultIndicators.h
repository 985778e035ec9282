#pragma once
// What the results display shows for a series: the statistics texts, the safety distance text
// and its hint, the standard it was computed under, the mounting verdict, and which statistic
// is the test time. No windows here, so every rule of
// the display is testable on its own; the main window only puts the texts on its labels.

#include "core/MeasurementResults.h"
#include "core/NumberFormat.h"
#include "core/SafetyDevice.h"
#include "core/StopTimeSeries.h"

#include <cstddef>
#include <optional>
#include <string>

namespace tarvik {

enum class UnderlinedStatistic { None, MeanPlus3Sigma, Maximum };

struct IndicatorTexts {
    std::string count;
    std::string mean;
    std::string sigma;
    std::string meanPlus3Sigma;
    std::string maximum;
    std::string safetyDistance;
    // The distance in inches (under ANSI the formula with its numbers); empty when this refresh
    // leaves the hint as it was.
    std::optional<std::string> safetyDistanceHint;
    std::string standard; // the name of the standard the distance is computed under
    // The verdict's sentence, when a distance was computed and a mounted distance is known.
    std::optional<std::string> verdict;
    bool verdictPass = false;
    UnderlinedStatistic underlined = UnderlinedStatistic::None;
};

// The placeholder texts of an empty display.
inline constexpr const char* NoStatisticText = "-- --- ms";
inline constexpr const char* NoSafetyDistanceText = "-- --- mm";
inline constexpr const char* NoSafetyDistanceInchText = "-- --- inch";

// The texts of the measurement's results. `distance` is the last distance as the results
// carried it over. Statistics that are not finite, and a distance that was not computed (an
// unusable parameter, an overflow), show as the placeholders. A distance shows rounded up to
// whole mm and tenths of an inch. Under ANSI a computed distance shows in inches first and
// millimetres beside.
IndicatorTexts computeIndicators(const MeasurementResults& results, const SafetyDistanceResult& distance,
    const NumberLocale& locale, const VerdictTexts& verdictTexts = {});

// "56.9 in (1444 mm)": the ANSI distance, inches first, both rounded up.
std::string inchesFirstText(double inches, double millimetres, const NumberLocale& locale);

// The list row texts: the row number and the stopping time as "%5.1n".
std::string listRowNumberText(std::size_t index);
std::string listStopTimeText(double ms, const NumberLocale& locale);

} // namespace tarvik
