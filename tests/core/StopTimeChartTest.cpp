// The chart geometry: round ticks, scales, bins, the normal curve and the downsampled trace,
// for series from one value to a million, equal values and one extreme outlier.

#include "core/StopTimeChart.h"
#include "core/ChartAxis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <vector>

using namespace tarvik;

namespace {

// Stop times around 150 ms with a spread of 4 ms, the same on every run.
std::vector<double> normalSeries(size_t count, unsigned seed = 7)
{
    // The engine's sequence is fixed by the standard, but the algorithm of normal_distribution is
    // left to the library. The exact outlier counts expected further down therefore depend on the
    // seed and on the library in use.
    std::mt19937 generator(seed);
    std::normal_distribution<double> stopTime(150.0, 4.0);
    std::vector<double> values(count);
    for (double& v : values)
        v = stopTime(generator);
    return values;
}

std::vector<double> withOutlier(std::vector<double> values, size_t at, double value)
{
    // The index counts from 0 and must lie inside the series; the charts number the values from 1.
    values[at] = value;
    return values;
}

bool sameBits(double a, double b)
{
    // Unlike ==, this tells 0.0 from -0.0 and accepts a NaN as equal to the same NaN, which the
    // series with NaN or infinity need.
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

bool isMultipleOf(double value, double step)
{
    const double k = value / step;
    // The quotient is seldom exact, 0.3 / 0.1 for example falls just short of 3, so a millionth of
    // a step is allowed.
    return std::fabs(k - std::round(k)) < 1e-6;
}

// ---- ticks -----------------------------------------------------------------------------------

struct TickCase {
    const char* name;
    double low;
    double high;
    // The wished number of steps; the range divided by it gives the rough step that is then
    // rounded up.
    int target;
    // For axes that count things: the step never falls below 1. From 1 to 2 with target 8 the step
    // would otherwise be 0.2.
    bool whole;
    double step;
    double axisLow;
    double axisHigh;
    int decimals;
};

class NiceTicks : public ::testing::TestWithParam<TickCase> { };

TEST_P(NiceTicks, AreRoundAndCoverTheRange)
{
    const TickCase& c = GetParam();
    const AxisTicks ticks = niceTicks(c.low, c.high, c.target, c.whole);
    EXPECT_DOUBLE_EQ(ticks.step, c.step);
    EXPECT_DOUBLE_EQ(ticks.low, c.axisLow);
    EXPECT_DOUBLE_EQ(ticks.high, c.axisHigh);
    EXPECT_EQ(ticks.decimals, c.decimals);
    // Has to stop the test here, because front() and back() need at least one tick.
    ASSERT_GE(ticks.values.size(), 2u);
    EXPECT_DOUBLE_EQ(ticks.values.front(), ticks.low);
    EXPECT_DOUBLE_EQ(ticks.values.back(), ticks.high);
    for (double v : ticks.values)
        EXPECT_TRUE(isMultipleOf(v, ticks.step)) << v;
}

// In "stopTimes" 22.6 / 6 = 3.77 becomes step 5, and the ends move outwards to 140 and 165. A
// range of a single value is widened on both sides, and a reversed or infinite one falls back to 0
// to 1. The case names become test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Axes, NiceTicks,
    ::testing::Values(TickCase { "unit", 0, 1, 5, false, 0.2, 0, 1, 1 },
        TickCase { "stopTimes", 141.3, 163.9, 6, false, 5, 140, 165, 0 },
        TickCase { "fractions", 0.013, 0.042, 5, false, 0.01, 0.01, 0.05, 2 },
        TickCase { "valueNumbers", 1, 10, 8, true, 2, 0, 10, 0 }, TickCase { "twoValues", 1, 2, 8, true, 1, 1, 2, 0 },
        TickCase { "million", 1, 1e6, 8, true, 200000, 0, 1e6, 0 },
        TickCase { "oneValue", 150, 150, 6, false, 10, 130, 170, 0 },
        TickCase { "zero", 0, 0, 6, false, 0.5, -1, 1, 1 }, TickCase { "countsOfOne", 0, 3, 5, true, 1, 0, 3, 0 },
        TickCase { "negative", -7.5, 2.5, 4, false, 5, -10, 5, 0 },
        TickCase { "notFinite", 0, INFINITY, 5, false, 1, 0, 1, 0 },
        TickCase { "reversed", 5, 1, 5, false, 1, 0, 1, 0 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NiceStep, IsOneTwoOrFiveTimesAPowerOfTen)
{
    // The step is rounded up, never to the nearest: 1.01 gives 2 and 7 gives 10. Values that are
    // already round, such as 0.2, must stay as they are, and zero, negative numbers and NaN give
    // 1.
    const std::vector<std::pair<double, double>> cases = { { 0.7, 1 }, { 1, 1 }, { 1.01, 2 }, { 2, 2 }, { 3, 5 },
        { 7, 10 }, { 0.2, 0.2 }, { 0.03, 0.05 }, { 120000, 200000 }, { 0, 1 }, { -3, 1 }, { NAN, 1 } };
    for (const auto& [rough, nice] : cases)
        EXPECT_DOUBLE_EQ(niceStep(rough), nice) << rough;
}

TEST(TickLabel, FollowsTheLocale)
{
    const NumberLocale english { ".", "," };
    const NumberLocale german { ",", "." };
    struct Case {
        double value;
        int decimals;
        const char* english;
        const char* german;
    };
    const Case cases[] = {
        { 0.5, 1, "0.5", "0,5" },
        { 1000000, 0, "1,000,000", "1.000.000" },
        { 152.5, 1, "152.5", "152,5" },
        // Ticks counted from zero can land a rounding error off zero: never "-0.0".
        { -2.7755575615628914e-17, 1, "0.0", "0,0" },
        { 0.30000000000000004, 1, "0.3", "0,3" },
        { -5, 0, "-5", "-5" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tickLabel(c.value, c.decimals, english), c.english);
        EXPECT_EQ(tickLabel(c.value, c.decimals, german), c.german);
    }
}

TEST(LinearScale, MapsOntoTheRangeEitherWay)
{
    // The target range runs downwards because screen rows do: 150 is halfway, so 300 - 250 / 2 =
    // 175.
    const LinearScale upwards { 100, 200, 300, 50 }; // a y axis on a screen
    EXPECT_DOUBLE_EQ(upwards(100), 300);
    EXPECT_DOUBLE_EQ(upwards(200), 50);
    EXPECT_DOUBLE_EQ(upwards(150), 175);
    // A source range without width would divide by zero; the middle of the target range is
    // returned instead.
    const LinearScale empty { 5, 5, 0, 10 };
    EXPECT_DOUBLE_EQ(empty(5), 5);
}

// ---- the charts, series by series ------------------------------------------------------------

struct SeriesCase {
    const char* name;
    std::vector<double> values;
    ChartState state;
    // The expected number of values beyond 3 sigma in the run chart; 0 for the states that draw
    // nothing.
    size_t outliers;
};

class ChartOfSeries : public ::testing::TestWithParam<SeriesCase> { };

TEST_P(ChartOfSeries, HasTheStateAndAGeometryThatHoldsEveryValue)
{
    const SeriesCase& c = GetParam();
    const std::span<const double> values = c.values;
    const RunChart run = runChartOf(values);
    const HistogramChart histogram = histogramOf(values);
    // Both charts must agree on the state before anything else is compared, as the checks below
    // branch on it.
    ASSERT_EQ(run.state, c.state);
    ASSERT_EQ(histogram.state, c.state);
    EXPECT_EQ(chartStateOf(values), c.state);
    if (!values.empty()) {
        // The statistics are the measurement's, bit for bit.
        const StopTimeStatistics s = computeStatistics(values);
        EXPECT_TRUE(sameBits(run.statistics.mean, s.mean));
        EXPECT_TRUE(sameBits(run.statistics.meanPlus3Sigma, s.meanPlus3Sigma));
        EXPECT_TRUE(sameBits(histogram.statistics.sigma, s.sigma));
    }
    // A series that cannot be drawn still gets its statistics, but no columns and no bins,
    // whatever width is asked for.
    if (c.state != ChartState::Drawable) {
        EXPECT_TRUE(traceOf(values, run, 500).columns.empty());
        EXPECT_TRUE(histogram.counts.empty());
        return;
    }
    // Must come after the return above: an empty series has no minimum to dereference, and a NaN
    // breaks the ordering that minmax_element relies on.
    const auto [minimum, maximum] = std::minmax_element(values.begin(), values.end());

    // Run chart: the axis holds every value and every line; the outliers are those beyond 3 sigma.
    EXPECT_EQ(run.outliers.size(), c.outliers);
    EXPECT_LE(run.y.low, *minimum);
    EXPECT_GE(run.y.high, *maximum);
    // Mean + 3 sigma is drawn as a line and can lie above every value, so the maximum alone does
    // not settle the top of the axis.
    EXPECT_GE(run.y.high, run.statistics.meanPlus3Sigma);
    // Shorter series have no test time, since it needs ten values.
    if (run.statistics.hasTestTime) {
        EXPECT_GE(run.y.high, run.statistics.testTime);
    }
    EXPECT_LE(run.y.values.size(), 16u);
    EXPECT_LE(run.x.low, 1);
    // The x axis shows value numbers, so the last value stands at the size of the series.
    EXPECT_GE(run.x.high, static_cast<double>(values.size()));
    EXPECT_LE(run.x.values.size(), 16u);

    // The trace at 600 pixel columns: every value in exactly one column, no column wider than
    // its share, the extremes kept, every outlier marked in its column.
    for (int width : { 600, 1, 37 }) {
        // At 600 the short series get one column per value, at 1 everything falls into a single
        // column, and 37 divides neither 1000 nor a million, so the columns differ in size.
        SCOPED_TRACE(width);
        const RunChartTrace trace = traceOf(values, run, width);
        ASSERT_EQ(trace.columns.size(), std::min(values.size(), static_cast<size_t>(width)));
        size_t next = 0;
        double top = -INFINITY;
        double bottom = INFINITY;
        for (const ChartColumn& column : trace.columns) {
            // Each half-open range must begin where the last one ended and hold at least one
            // value. Together with the check of next after the loop, this proves that no value is
            // skipped or counted twice.
            ASSERT_EQ(column.begin, next);
            ASSERT_GT(column.end, column.begin);
            next = column.end;
            top = std::max(top, column.maximum);
            bottom = std::min(bottom, column.minimum);
        }
        EXPECT_EQ(next, values.size());
        EXPECT_EQ(top, *maximum);
        EXPECT_EQ(bottom, *minimum);
        for (size_t index : run.outliers) {
            const auto column = std::find_if(trace.columns.begin(), trace.columns.end(),
                [index](const ChartColumn& col) { return index >= col.begin && index < col.end; });
            // An outlier passes if its own value is marked in its column, or if the column's
            // highest or lowest value is marked in its place.
            const bool marked
                = std::any_of(trace.outlierMarks.begin(), trace.outlierMarks.end(),
                      [&](const ChartPoint& mark) { return mark.x == column->position() && mark.y == values[index]; })
                || std::any_of(trace.outlierMarks.begin(), trace.outlierMarks.end(), [&](const ChartPoint& mark) {
                       // A column with several outliers on one side marks its extreme.
                       return mark.x == column->position() && (mark.y == column->maximum || mark.y == column->minimum);
                   });
            EXPECT_TRUE(marked) << "outlier at " << index;
        }
        // One mark above and one below per column at most, so the drawing effort depends on the
        // width and not on the number of outliers.
        EXPECT_LE(trace.outlierMarks.size(), 2 * trace.columns.size());
    }

    // Histogram: 5 to 30 bins over the values, every value counted once.
    EXPECT_GE(histogram.counts.size(), 5u);
    EXPECT_LE(histogram.counts.size(), 30u);
    // The first bin starts exactly at the minimum. The far end is multiplied back from the bin
    // width and may be off by rounding, hence the tolerance in the next check.
    EXPECT_EQ(histogram.binLow, *minimum);
    EXPECT_NEAR(histogram.binLow + histogram.binWidth * static_cast<double>(histogram.counts.size()), *maximum,
        1e-9 * std::fabs(*maximum));
    // The start value makes the sum 64 bits wide. A maximum left out of the last, closed bin would
    // leave the total one short.
    EXPECT_EQ(std::accumulate(histogram.counts.begin(), histogram.counts.end(), int64_t { 0 }),
        static_cast<int64_t>(values.size()));
    const int64_t highest = *std::max_element(histogram.counts.begin(), histogram.counts.end());
    EXPECT_GE(histogram.y.high, static_cast<double>(highest));
    EXPECT_EQ(histogram.y.low, 0);
    EXPECT_LE(histogram.x.low, *minimum);
    EXPECT_GE(histogram.x.high, *maximum);
    ASSERT_FALSE(histogram.normalCurve.empty());
    for (const ChartPoint& p : histogram.normalCurve) {
        EXPECT_GE(p.y, 0);
        // The curve's peak can stand higher than the tallest bar, so the y axis has to allow for
        // both.
        EXPECT_LE(p.y, histogram.y.high);
    }
}

std::vector<double> equalThenOutlier()
{
    std::vector<double> values(20, 120.0);
    // The mean becomes 159 and sigma 174.4, so 900 lies 741 above the mean, beyond 3 sigma = 523.
    // A single outlier needs company for this: among ten values it can stand at most 2.85 sigma
    // out, however large it is.
    values[13] = 900;
    return values;
}

// About 0.27 % of normal values lie beyond 3 sigma, roughly 2700 in a million, which 2706 fits.
// Fifty times 0.1 must count as equal even though 0.1 has no exact binary form and its sum may be
// rounded.
INSTANTIATE_TEST_SUITE_P(Series, ChartOfSeries,
    ::testing::Values(SeriesCase { "none", {}, ChartState::TooFewValues, 0 },
        SeriesCase { "one", { 150.0 }, ChartState::TooFewValues, 0 },
        SeriesCase { "two", { 150.0, 152.5 }, ChartState::Drawable, 0 },
        SeriesCase { "ten", { 151, 149, 150, 153, 148, 150, 152, 151, 149, 150 }, ChartState::Drawable, 0 },
        SeriesCase { "thousand", normalSeries(1000), ChartState::Drawable, 2 },
        SeriesCase { "million", normalSeries(1000000), ChartState::Drawable, 2706 },
        SeriesCase { "equal", std::vector<double>(50, 0.1), ChartState::AllValuesEqual, 0 },
        // Sigma is widened by the outlier itself: among 30 values it still stands beyond 3 sigma;
        // among a million it widens sigma so much that it is the only one.
        SeriesCase { "extremeOutlier", withOutlier(normalSeries(30), 17, 2000), ChartState::Drawable, 1 },
        SeriesCase { "outlierInAMillion", withOutlier(normalSeries(1000000), 654321, 1e5), ChartState::Drawable, 1 },
        SeriesCase { "equalButOne", equalThenOutlier(), ChartState::Drawable, 1 },
        // A spread of one unit in the last place: nothing to divide into bins.
        SeriesCase { "denormalSpread", { 0.0, 5e-324, 0.0 }, ChartState::AllValuesEqual, 0 },
        SeriesCase { "notANumber", { 150, NAN, 151 }, ChartState::NotFinite, 0 },
        SeriesCase { "infinite", { 150, INFINITY }, ChartState::NotFinite, 0 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RunChartTrace, KeepsAnOutlierThatAMillionValuesWouldHide)
{
    const std::vector<double> values = withOutlier(normalSeries(1000000), 654321, 1e5);
    const RunChart run = runChartOf(values);
    const RunChartTrace trace = traceOf(values, run, 800);
    const auto top = std::max_element(trace.outlierMarks.begin(), trace.outlierMarks.end(),
        [](const ChartPoint& a, const ChartPoint& b) { return a.y < b.y; });
    // Guards the dereference below, as max_element returns end() when there are no marks.
    ASSERT_NE(top, trace.outlierMarks.end());
    EXPECT_EQ(top->y, 1e5);
    // Index 654321 is value number 654322. The mark sits at its column's position, which can
    // differ by up to one column's share, 1000000 / 800 = 1250 values.
    EXPECT_NEAR(top->x, 654322, 1000000.0 / 800);
}

TEST(RunChartTrace, AShortSeriesGetsOneColumnPerValue)
{
    const std::vector<double> values = { 150, 160, 140 };
    const RunChartTrace trace = traceOf(values, runChartOf(values), 600);
    ASSERT_EQ(trace.columns.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // Positions are value numbers and start at 1, so a column holding one value sits exactly
        // on it.
        EXPECT_EQ(trace.columns[i].position(), static_cast<double>(i + 1));
        EXPECT_EQ(trace.columns[i].first, values[i]);
        EXPECT_EQ(trace.columns[i].maximum, values[i]);
    }
}

TEST(HistogramBins, FollowFreedmanDiaconisWithinFiveToThirty)
{
    std::vector<double> uniform(100);
    std::iota(uniform.begin(), uniform.end(), 1.0);
    std::vector<double> repeated(1000, 120.0);
    // One value differs so that the series is drawable, while both quartiles stay at 120. The
    // interquartile range is then 0 and cannot give a bin width.
    repeated[3] = 130;
    struct Case {
        const char* name;
        std::vector<double> values;
        int bins;
    };
    // For the million values the quartiles lie about 5.4 ms apart, which gives bins of about 0.11
    // ms and far more than 30 of them over the whole range. For { 1, 2 } the rule would give fewer
    // than 5.
    const Case cases[] = {
        // IQR 49.5, width 2 * 49.5 / cbrt(100) = 21.3, range 99: 5 bins.
        { "uniform", uniform, 5 },
        // Many values make narrow bins: held at 30.
        { "million", normalSeries(1000000), 30 },
        // A few values: held at 5.
        { "two", { 1, 2 }, 5 },
        // No spread between the quartiles: Sturges, ceil(log2 1000) + 1 = 11.
        { "quartilesEqual", repeated, 11 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [minimum, maximum] = std::minmax_element(c.values.begin(), c.values.end());
        EXPECT_EQ(histogramBinCount(c.values, *minimum, *maximum), c.bins);
        // The histogram must use the count just checked, not one of its own.
        EXPECT_EQ(histogramOf(c.values).counts.size(), static_cast<size_t>(c.bins));
    }
}

TEST(HistogramNormalCurve, IsScaledToTheCounts)
{
    const std::vector<double> values = normalSeries(100000);
    const HistogramChart chart = histogramOf(values);
    const StopTimeStatistics& s = chart.statistics;
    // The peak is n * bin width times the density at the mean.
    const double expectedPeak
        = static_cast<double>(values.size()) * chart.binWidth / (s.sigma * std::sqrt(2 * 3.141592653589793));
    // Taken from the points of the curve, none of which need lie exactly on the mean; the 1 %
    // below allows for that.
    double peak = 0;
    for (const ChartPoint& p : chart.normalCurve)
        peak = std::max(peak, p.y);
    EXPECT_NEAR(peak, expectedPeak, 0.01 * expectedPeak);
    // ... and a normal sample's tallest bar is close to it.
    const int64_t highest = *std::max_element(chart.counts.begin(), chart.counts.end());
    // Wider than for the curve: a bar averages the density over its bin, the mean can fall near a
    // bin's edge, and the count itself varies at random.
    EXPECT_NEAR(static_cast<double>(highest), expectedPeak, 0.05 * expectedPeak);
}

} // namespace
