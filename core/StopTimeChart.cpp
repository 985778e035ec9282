#include "StopTimeChart.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace tarvik {
namespace {

// About this many intervals on an axis: enough to read a value, few enough for its labels.
constexpr int kRunChartXTicks = 8;
constexpr int kRunChartYTicks = 6;
constexpr int kHistogramXTicks = 6;
constexpr int kHistogramYTicks = 5;
constexpr int kMinimumBins = 5;
constexpr int kMaximumBins = 30;
constexpr int kNormalCurvePoints = 121;

struct Extremes {
    double minimum = 0;
    double maximum = 0;
    bool finite = true;
};

Extremes extremesOf(std::span<const double> values)
{
    Extremes e;
    if (values.empty())
        return e;
    e.minimum = values[0];
    e.maximum = values[0];
    for (double v : values) {
        if (!std::isfinite(v)) {
            e.finite = false;
            continue;
        }
        e.minimum = std::min(e.minimum, v);
        e.maximum = std::max(e.maximum, v);
    }
    return e;
}

bool statisticsFinite(const StopTimeStatistics& s)
{
    return std::isfinite(s.mean) && std::isfinite(s.sigma) && std::isfinite(s.meanPlus3Sigma)
        && std::isfinite(s.maximum);
}

ChartState stateOf(std::span<const double> values, const Extremes& extremes, const StopTimeStatistics& statistics)
{
    if (values.size() < 2)
        return ChartState::TooFewValues;
    if (!extremes.finite || !statisticsFinite(statistics))
        return ChartState::NotFinite;
    // Compared directly: the sigma of equal values can come out a rounding error above zero.
    // A spread too small to divide into bins (a few units of the last place) counts as none.
    const double spread = extremes.maximum - extremes.minimum;
    if (spread == 0 || !(statistics.sigma > 0) || !(spread / kMaximumBins > 0))
        return ChartState::AllValuesEqual;
    return ChartState::Drawable;
}

// The quantile q of sorted-on-demand values, interpolated between the neighbouring ranks.
double quantile(std::vector<double>& values, double q)
{
    const double rank = q * static_cast<double>(values.size() - 1);
    const auto lower = static_cast<size_t>(std::floor(rank));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(lower), values.end());
    const double below = values[lower];
    if (lower + 1 >= values.size())
        return below;
    const double above = *std::min_element(values.begin() + static_cast<std::ptrdiff_t>(lower) + 1, values.end());
    return below + (rank - static_cast<double>(lower)) * (above - below);
}

// Fills a chart's statistics and state; the extremes of the values when it can be drawn.
template <typename Chart> std::optional<Extremes> drawableExtremes(Chart& chart, std::span<const double> values)
{
    if (values.empty())
        return std::nullopt;
    chart.statistics = computeStatistics(values);
    const Extremes extremes = extremesOf(values);
    chart.state = stateOf(values, extremes, chart.statistics);
    if (chart.state != ChartState::Drawable)
        return std::nullopt;
    return extremes;
}

} // namespace

ChartState chartStateOf(std::span<const double> values)
{
    if (values.size() < 2)
        return ChartState::TooFewValues;
    return stateOf(values, extremesOf(values), computeStatistics(values));
}

RunChart runChartOf(std::span<const double> values)
{
    RunChart chart;
    const std::optional<Extremes> drawable = drawableExtremes(chart, values);
    if (!drawable)
        return chart;
    const Extremes& extremes = *drawable;

    const StopTimeStatistics& s = chart.statistics;
    chart.lowerLimit = s.mean - 3 * s.sigma;
    chart.upperLimit = s.meanPlus3Sigma;
    for (size_t i = 0; i < values.size(); ++i) {
        if (values[i] < chart.lowerLimit || values[i] > chart.upperLimit)
            chart.outliers.push_back(i);
    }
    chart.x = niceTicks(1, static_cast<double>(values.size()), kRunChartXTicks, true);
    // Every line drawn lies on the axis: the values, mean + 3 sigma and so the test time.
    chart.y = niceTicks(extremes.minimum, std::max(extremes.maximum, s.meanPlus3Sigma), kRunChartYTicks);
    return chart;
}

RunChartTrace traceOf(std::span<const double> values, const RunChart& chart, int columns)
{
    RunChartTrace trace;
    if (chart.state != ChartState::Drawable || values.empty())
        return trace;
    const size_t n = values.size();
    const size_t count = std::min(n, static_cast<size_t>(std::max(columns, 1)));
    trace.columns.reserve(count);
    for (size_t c = 0; c < count; ++c) {
        ChartColumn column;
        // Consecutive runs of nearly equal length; together they hold every value once.
        column.begin = c * n / count;
        column.end = (c + 1) * n / count;
        column.first = values[column.begin];
        column.minimum = column.first;
        column.maximum = column.first;
        for (size_t i = column.begin; i < column.end; ++i) {
            column.minimum = std::min(column.minimum, values[i]);
            column.maximum = std::max(column.maximum, values[i]);
        }
        if (column.maximum > chart.upperLimit)
            trace.outlierMarks.push_back({ column.position(), column.maximum });
        if (column.minimum < chart.lowerLimit)
            trace.outlierMarks.push_back({ column.position(), column.minimum });
        trace.columns.push_back(column);
    }
    return trace;
}

int histogramBinCount(std::span<const double> values, double minimum, double maximum)
{
    const auto n = static_cast<double>(values.size());
    std::vector<double> scratch(values.begin(), values.end());
    const double q1 = quantile(scratch, 0.25);
    const double q3 = quantile(scratch, 0.75);
    const double iqr = q3 - q1;
    double bins = 0;
    if (iqr > 0)
        bins = std::ceil((maximum - minimum) / (2 * iqr / std::cbrt(n)));
    else
        bins = std::ceil(std::log2(n)) + 1;
    return static_cast<int>(std::clamp(bins, double(kMinimumBins), double(kMaximumBins)));
}

HistogramChart histogramOf(std::span<const double> values)
{
    HistogramChart chart;
    const std::optional<Extremes> drawable = drawableExtremes(chart, values);
    if (!drawable)
        return chart;
    const Extremes& extremes = *drawable;

    const int bins = histogramBinCount(values, extremes.minimum, extremes.maximum);
    chart.binLow = extremes.minimum;
    chart.binWidth = (extremes.maximum - extremes.minimum) / bins;
    chart.counts.assign(static_cast<size_t>(bins), 0);
    for (double v : values) {
        const double place = std::floor((v - chart.binLow) / chart.binWidth);
        // The maximum lands on the upper edge of the last bin; rounding may put a value a
        // hair outside either end.
        const auto bin = place >= bins - 1 ? static_cast<size_t>(bins - 1)
                                           : (place > 0 ? static_cast<size_t>(place) : size_t { 0 });
        ++chart.counts[bin];
    }

    const StopTimeStatistics& s = chart.statistics;
    // The test time is marked too: how close the spread comes to it is what the chart shows.
    const double right = s.hasTestTime ? std::max(extremes.maximum, s.testTime) : extremes.maximum;
    chart.x = niceTicks(extremes.minimum, right, kHistogramXTicks);
    // The density of the normal distribution times the values per unit of bin width.
    const double scale
        = static_cast<double>(values.size()) * chart.binWidth / (s.sigma * std::sqrt(2 * std::numbers::pi));
    double peak = 0;
    chart.normalCurve.reserve(kNormalCurvePoints);
    for (int i = 0; i < kNormalCurvePoints; ++i) {
        const double x = chart.x.low + (chart.x.high - chart.x.low) * i / (kNormalCurvePoints - 1);
        const double z = (x - s.mean) / s.sigma;
        const double y = scale * std::exp(-z * z / 2);
        chart.normalCurve.push_back({ x, y });
        peak = std::max(peak, y);
    }
    const int64_t highest = *std::max_element(chart.counts.begin(), chart.counts.end());
    // A little headroom, so the tallest bar does not touch the frame.
    chart.y = niceTicks(0, 1.05 * std::max(static_cast<double>(highest), peak), kHistogramYTicks, true);
    return chart;
}

} // namespace tarvik
