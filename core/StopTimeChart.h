#pragma once
// The geometry of the two stop-time charts, without a drawing surface, so the chart window and
// the report's chart page draw the same thing:
//   - the run chart: each stop time in order, the mean, mean + 3 sigma, the maximum and the
//     test time the safety distance uses, and the values outside mean +- 3 sigma as outliers;
//   - the histogram: bins chosen from the data (Freedman-Diaconis, 5 to 30 bins) and the
//     normal curve of the series' mean and sigma scaled to the counts.
// The statistics are the measurement's own (computeStatistics), never computed another way.
// Values are in milliseconds; positions on the run chart's x axis are value numbers from 1.

#include "core/ChartAxis.h"
#include "core/StopTimeSeries.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tarvik {

// Whether a series can be drawn; when not, a chart shows the reason instead.
enum class ChartState {
    Drawable,
    TooFewValues,   // fewer than 2
    AllValuesEqual, // no spread to draw
    NotFinite,      // a value or a statistic is not a finite number
};

ChartState chartStateOf(std::span<const double> values);

struct RunChart {
    ChartState state = ChartState::TooFewValues;
    StopTimeStatistics statistics;
    // Mean - 3 sigma and mean + 3 sigma (the latter is statistics.meanPlus3Sigma): values
    // strictly outside are outliers.
    double lowerLimit = 0;
    double upperLimit = 0;
    std::vector<size_t> outliers; // indices from 0, in order
    AxisTicks x;                  // value numbers
    AxisTicks y;                  // milliseconds
};

// The run chart of the series; with the state not Drawable only `state` and `statistics`
// (when there is at least one value) are filled.
RunChart runChartOf(std::span<const double> values);

// The values that fall into one column of the drawing (pixel column): the range of their
// indices, the first value (which joins the line from the column before) and the extremes
// (which keep every outlier visible).
struct ChartColumn {
    size_t begin = 0; // first index
    size_t end = 0;   // one past the last index
    double first = 0;
    double minimum = 0;
    double maximum = 0;

    // The column's place on the x axis as a value number (the middle of its values).
    double position() const { return (static_cast<double>(begin) + static_cast<double>(end - 1)) / 2 + 1; }
};

// A point of a chart in the units of its axes.
struct ChartPoint {
    double x = 0;
    double y = 0;
};

// What the run chart draws at a width of `columns` pixel columns: a series no longer than
// that gets one column per value; a longer one is cut into `columns` consecutive runs of
// values, each kept as its minimum and maximum. Outliers are marked per column at the
// column's extreme, so a million values give at most two marks per column and none is lost.
struct RunChartTrace {
    std::vector<ChartColumn> columns;
    std::vector<ChartPoint> outlierMarks; // x: value number, y: milliseconds
};

RunChartTrace traceOf(std::span<const double> values, const RunChart& chart, int columns);

struct HistogramChart {
    ChartState state = ChartState::TooFewValues;
    StopTimeStatistics statistics;
    // Bin i holds the values in [binLow + i * binWidth, binLow + (i + 1) * binWidth); the
    // last bin also holds its upper edge (the maximum).
    double binLow = 0;
    double binWidth = 0;
    std::vector<int64_t> counts;
    // The normal curve for the series' mean and sigma as expected counts per bin, sampled
    // evenly over the x axis: (milliseconds, count).
    std::vector<ChartPoint> normalCurve;
    AxisTicks x; // milliseconds, up to the test time when there is one
    AxisTicks y; // counts
};

// The number of bins for the values: Freedman-Diaconis (width 2 IQR / cbrt(n)), kept to 5..30.
// A spread of zero between the quartiles (most values equal, a few apart) falls back to
// Sturges' rule, ceil(log2 n) + 1, kept to the same range. Needs a drawable series.
int histogramBinCount(std::span<const double> values, double minimum, double maximum);

HistogramChart histogramOf(std::span<const double> values);

} // namespace tarvik
