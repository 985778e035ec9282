#pragma once
// Chart axes without a drawing surface: round ("nice") tick values, the linear map from
// values to drawing units, and tick labels in the user's number format. The chart window and
// the report's chart page draw from the same axes.

#include "core/NumberFormat.h"

#include <string>
#include <vector>

namespace tarvik {

// Tick values on an axis: multiples of `step`, a round number (1, 2 or 5 times a power of
// ten), from `low` to `high`, which are the axis' ends and are themselves ticks.
struct AxisTicks {
    double low = 0;
    double high = 1;
    double step = 1;
    int decimals = 0; // what a label needs to show the step exactly
    std::vector<double> values;
};

// Round ticks covering [low, high] with at most about `targetCount` intervals (at least 1).
// The axis ends are widened outwards to the nearest multiples of the step. An empty range
// (low == high) is widened around its value; with `wholeNumbers` the step is at least 1 (for
// counts). Non-finite or reversed input gives the axis 0..1.
AxisTicks niceTicks(double low, double high, int targetCount, bool wholeNumbers = false);

// The round step nearest above `roughStep`: 1, 2 or 5 times a power of ten.
double niceStep(double roughStep);

// A tick label: `decimals` fixed decimals with the locale's separators ("1,000", "0.5"; in
// German "1.000", "0,5"). A value that is zero up to rounding prints as 0, never "-0".
std::string tickLabel(double value, int decimals, const NumberLocale& locale);

// Maps the value range [domainLow, domainHigh] linearly onto [rangeLow, rangeHigh], which may
// run backwards (a y axis growing upwards on a screen that counts downwards). An empty domain
// maps everything to the middle of the range.
struct LinearScale {
    double domainLow = 0;
    double domainHigh = 1;
    double rangeLow = 0;
    double rangeHigh = 1;

    double operator()(double value) const;
};

} // namespace tarvik
