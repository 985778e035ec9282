/*
 * Holds one constant table of permitted ranges and answers from it whether a value may be used,
 * passes on a value or nothing, and writes a range as text. The enum's number is the row index, so
 * a compile-time check ties the order of the rows to the enum. The check and the text read the
 * same row, so the limits a person sees are the limits applied.
 */
#include "core/ParameterRanges.h"

#include <cmath>

namespace tarvik {
namespace {

// The heights enter C = 1200 - 0.4 H, which holds for fields and steps up to 1000 mm.
constexpr double kHighestFieldHeightMm = 1000;
constexpr double kHighestTrendWarningPercent = 1000;

constexpr std::array<ParameterRange, kParameterCount> kRanges { {
    { Parameter::StopTime, "t", "ms", 0, false, kLongestStopTimeMs },
    { Parameter::Resolution, "d", "mm", 0, false, std::nullopt },
    { Parameter::HlcHeight, "H", "mm", 0, true, kHighestFieldHeightMm },
    { Parameter::ScannerHeight, "H", "mm", 0, true, kHighestFieldHeightMm },
    { Parameter::StepHeight, "h", "mm", 0, true, kHighestFieldHeightMm },
    { Parameter::DoorC, "C", "mm", 0, true, std::nullopt },
    { Parameter::EmitterReceiverDistance, "D", "mm", 0, false, std::nullopt },
    { Parameter::MountedDistance, "S", "mm", 0, true, std::nullopt },
    { Parameter::ResponseTime, "Tr", "ms", 0, true, std::nullopt },
    { Parameter::BrakeMonitorTime, "Tbm", "ms", 0, true, std::nullopt },
    { Parameter::TrendWarningPercent, "p", "%", 0, false, kHighestTrendWarningPercent },
    { Parameter::ReleaseDistance, "s", "mm", 0, true, kLongestReleaseDistanceMm, true },
} };

constexpr bool tableInParameterOrder()
{
    // Compares each row's own parameter with its index; a row inserted or moved out of step stops
    // the build instead of giving one parameter another's limits.
    for (size_t i = 0; i < kRanges.size(); ++i)
        if (static_cast<size_t>(kRanges[i].parameter) != i)
            return false;
    return true;
}
static_assert(tableInParameterOrder(), "one row per parameter, in the enum's order");

} // namespace

const ParameterRange& parameterRange(Parameter parameter)
{
    // The index is not checked, so the argument must be one of the enumerators.
    return kRanges[static_cast<size_t>(parameter)];
}

bool isInRange(Parameter parameter, double value)
{
    const ParameterRange& range = parameterRange(parameter);
    // Has to come first: NaN makes both comparisons below false and would pass in a row without
    // the whole-number flag, and infinity would pass where no highest value is set.
    if (!std::isfinite(value))
        return false;
    // With a lowest of 0, a height of 0 passes because its row includes the limit, while a stop
    // time of 0 is refused.
    if (range.lowestIncluded ? value < range.lowest : value <= range.lowest)
        return false;
    if (range.highest && value > *range.highest)
        return false;
    return !range.wholeNumber || std::floor(value) == value;
}

std::optional<double> inRange(Parameter parameter, std::optional<double> value)
{
    if (!value || !isInRange(parameter, *value))
        return std::nullopt;
    return value;
}

std::string rangeText(Parameter parameter, const NumberLocale& locale)
{
    const ParameterRange& range = parameterRange(parameter);
    // Up to three decimals: the instrument's longest time is 13,421.772 ms.
    const auto number = [&locale](double value) {
        const int decimals = std::floor(value) == value ? 0 : 3;
        return formatNumber(value, 0, decimals, locale);
    };
    const std::string symbol = range.symbol;
    const std::string unit = std::string(" ") + range.unit;
    // The list begins with the lowest value itself, so this form suits a whole-number row only
    // when its lowest value is included, as it is for the release distance.
    if (range.wholeNumber && range.highest)
        return symbol + " = " + number(range.lowest) + ", " + number(range.lowest + 1) + ", …, "
            + number(*range.highest) + unit;
    if (!range.highest)
        return symbol + (range.lowestIncluded ? " ≥ " : " > ") + number(range.lowest) + unit;
    return number(range.lowest) + (range.lowestIncluded ? " ≤ " : " < ") + symbol + " ≤ " + number(*range.highest)
        + unit;
}

} // namespace tarvik
