/*
 * Checks the table of allowed parameter values in three ways. isInRange answers yes or no, inRange
 * passes an allowed value on or returns nothing, and rangeText writes the same limits for a person
 * in the given locale. A change to a limit therefore shows up both in the edge cases and in the
 * expected texts.
 */
#include "core/ParameterRanges.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tarvik {
namespace {

const NumberLocale kEnglish { ".", "," };
const NumberLocale kGerman { ",", "." };
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The one table every front end checks against: each parameter's edges and the values the
// careless inputs of the field gave.
TEST(ParameterRanges, EveryParameterAtItsEdges)
{
    struct Case {
        Parameter parameter;
        double value;
        bool inRange;
    };
    // The pairs show which edges belong to the range: a stop time of 0 is refused, a height of 0
    // is allowed. The stop time's upper edge is tested one ten-thousandth apart, 13421.772 in and
    // 13421.7721 out. ReleaseDistance takes whole numbers only, so 100.5 fails although it lies
    // between the limits.
    const Case cases[] = {
        { Parameter::StopTime, 150, true },
        { Parameter::StopTime, 0, false },
        { Parameter::StopTime, -50, false },
        { Parameter::StopTime, 0.0008, true },
        { Parameter::StopTime, 13421.772, true },
        { Parameter::StopTime, 13421.7721, false },
        { Parameter::StopTime, 99999999, false },
        { Parameter::Resolution, 14, true },
        { Parameter::Resolution, 0.5, true },
        { Parameter::Resolution, 0, false },
        { Parameter::Resolution, -5, false },
        { Parameter::Resolution, 200, true },
        { Parameter::HlcHeight, 0, true },
        { Parameter::HlcHeight, 1000, true },
        { Parameter::HlcHeight, 1000.5, false },
        { Parameter::HlcHeight, -1, false },
        { Parameter::ScannerHeight, 300, true },
        { Parameter::ScannerHeight, 1001, false },
        { Parameter::StepHeight, 0, true },
        { Parameter::StepHeight, 1000, true },
        { Parameter::StepHeight, 5000, false },
        { Parameter::StepHeight, -0.1, false },
        { Parameter::DoorC, 0, true },
        { Parameter::DoorC, 850, true },
        { Parameter::DoorC, -100, false },
        { Parameter::EmitterReceiverDistance, 600, true },
        { Parameter::EmitterReceiverDistance, 0, false },
        { Parameter::MountedDistance, 0, true },
        { Parameter::MountedDistance, 976, true },
        { Parameter::MountedDistance, -100, false },
        { Parameter::ResponseTime, 0, true },
        { Parameter::ResponseTime, -20, false },
        { Parameter::BrakeMonitorTime, 0, true },
        { Parameter::BrakeMonitorTime, -0.5, false },
        { Parameter::TrendWarningPercent, 10, true },
        { Parameter::TrendWarningPercent, 0, false },
        { Parameter::TrendWarningPercent, -5, false },
        { Parameter::TrendWarningPercent, 1000, true },
        { Parameter::TrendWarningPercent, 1000.1, false },
        { Parameter::ReleaseDistance, 0, true },
        { Parameter::ReleaseDistance, 100, true },
        { Parameter::ReleaseDistance, 8000, true },
        { Parameter::ReleaseDistance, 8001, false },
        { Parameter::ReleaseDistance, -30, false },
        { Parameter::ReleaseDistance, 100.5, false },
    };
    for (const Case& c : cases) {
        // Names the failing row by symbol and value. to_string prints six decimals, enough to tell
        // the two values around the longest stop time apart.
        SCOPED_TRACE(std::string(parameterRange(c.parameter).symbol) + " = " + std::to_string(c.value));
        EXPECT_EQ(isInRange(c.parameter, c.value), c.inRange);
    }
    // Nothing that is not finite is in any range.
    for (int i = 0; i < kParameterCount; ++i) {
        // Walks the enum by number, so a newly counted parameter is covered without adding a row
        // here.
        const auto parameter = static_cast<Parameter>(i);
        SCOPED_TRACE(parameterRange(parameter).symbol);
        // The entry found must carry the parameter asked for. This catches a table whose order no
        // longer matches the enum, which would apply one parameter's limits to another.
        EXPECT_EQ(parameterRange(parameter).parameter, parameter);
        // NaN would slip through a check written as "below the minimum or above the maximum",
        // since both comparisons are false. Infinity matters where a range has no upper limit, as
        // with Resolution.
        for (const double bad : { std::nan(""), kInfinity, -kInfinity })
            EXPECT_FALSE(isInRange(parameter, bad));
        // A missing value stays missing and is not taken for zero, which many of the ranges would
        // accept.
        EXPECT_EQ(inRange(parameter, std::nullopt), std::nullopt);
    }
}

TEST(ParameterRanges, TheLongestStopTimeIsTheInstrumentsLargestCount)
{
    // The limit is a count times a step of 0.0008 ms, which gives 13421.772 ms. The shortest stop
    // time accepted in the table above is one such step.
    EXPECT_DOUBLE_EQ(kLongestStopTimeMs, 16777215 * 0.0008);
    EXPECT_EQ(inRange(Parameter::StopTime, 150.0), 150.0);
    EXPECT_EQ(inRange(Parameter::StopTime, 0.0), std::nullopt);
}

TEST(ParameterRanges, TextsAPersonReads)
{
    struct Case {
        Parameter parameter;
        const NumberLocale* locale;
        const char* expected;
    };
    // The form of the text follows the kind of range: a strict or an inclusive sign at each edge,
    // a single comparison where there is no upper limit, and a list with dots for whole numbers.
    // Separators come from the locale, so the same limit reads 13,421.772 or 13.421,772.
    const Case cases[] = {
        { Parameter::StopTime, &kEnglish, "0 < t ≤ 13,421.772 ms" },
        { Parameter::StopTime, &kGerman, "0 < t ≤ 13.421,772 ms" },
        { Parameter::Resolution, &kEnglish, "d > 0 mm" },
        { Parameter::HlcHeight, &kEnglish, "0 ≤ H ≤ 1,000 mm" },
        { Parameter::StepHeight, &kEnglish, "0 ≤ h ≤ 1,000 mm" },
        { Parameter::MountedDistance, &kEnglish, "S ≥ 0 mm" },
        { Parameter::ResponseTime, &kEnglish, "Tr ≥ 0 ms" },
        { Parameter::TrendWarningPercent, &kEnglish, "0 < p ≤ 1,000 %" },
        { Parameter::ReleaseDistance, &kEnglish, "s = 0, 1, …, 8,000 mm" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(rangeText(c.parameter, *c.locale), c.expected);
    }
}

} // namespace
} // namespace tarvik
