/*
 * Feeds small hand-made series to StopTimeSeries and checks mean, deviation, maximum and the test
 * time derived from them. The test time is the larger of mean + 3 sigma and the maximum, and it
 * exists only from ten values on and only while the statistics are finite. A few tests call
 * computeStatistics directly, or check removal by index.
 */
#include "core/NumberFormat.h"
#include "core/StopTimeSeries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tarvik {
namespace {

StopTimeSeries seriesOf(std::vector<double> values)
{
    StopTimeSeries series;
    series.replaceAll(std::move(values));
    return series;
}

TEST(Statistics, OneValue)
{
    const auto s = seriesOf({ 42.5 }).statistics();
    EXPECT_EQ(s.count, 1);
    EXPECT_EQ(s.mean, 42.5);
    // The sample deviation divides by n - 1, which is 0 for one value; the result must be 0, not
    // NaN.
    EXPECT_EQ(s.sigma, 0);
    EXPECT_EQ(s.meanPlus3Sigma, 42.5);
    EXPECT_EQ(s.maximum, 42.5);
    EXPECT_FALSE(s.hasTestTime);
}

TEST(Statistics, TwoValuesUseTheSampleDeviation)
{
    const auto s = seriesOf({ 10, 20 }).statistics();
    EXPECT_EQ(s.mean, 15);
    // Both values lie 5 from the mean: (25 + 25) / (2 - 1) = 50. Dividing by n would give 5
    // instead of 7.07.
    EXPECT_DOUBLE_EQ(s.sigma, std::sqrt(50.0));
    EXPECT_EQ(formatShortestRoundTrip(s.meanPlus3Sigma), "36.21320343559643");
    EXPECT_EQ(s.maximum, 20);
}

TEST(Statistics, TestTimeAppearsWithTheTenthValue)
{
    StopTimeSeries series;
    for (int i = 0; i < 9; ++i)
        series.append(100 + i);
    EXPECT_FALSE(series.statistics().hasTestTime);
    // A low tenth value widens sigma to about 17.3, so mean + 3 sigma is about 150 and beats the
    // maximum of 108.
    series.append(50);
    const auto s = series.statistics();
    EXPECT_TRUE(s.hasTestTime);
    EXPECT_EQ(s.source, TestTimeSource::MeanPlus3Sigma);
    EXPECT_EQ(s.testTime, s.meanPlus3Sigma);
}

TEST(Statistics, EqualValuesTieGoesToTheMaximum)
{
    const auto s = seriesOf(std::vector<double>(10, 80)).statistics();
    EXPECT_EQ(s.sigma, 0);
    EXPECT_EQ(s.meanPlus3Sigma, 80);
    // Mean + 3 sigma has to be strictly greater to win; at 80 against 80 the maximum is named as
    // the source.
    EXPECT_EQ(s.source, TestTimeSource::Maximum);
    EXPECT_EQ(s.testTime, 80);
}

TEST(Statistics, OutlierMakesMeanPlus3SigmaTheTestTime)
{
    std::vector<double> values(9, 100);
    values.push_back(1000);
    const auto s = seriesOf(values).statistics();
    // (9 * 100 + 1000) / 10 = 190. The squares add up to 9 * 90² + 810² = 729000, and the root of
    // 729000 / 9 is 284.605. Mean + 3 sigma then exceeds even the outlier of 1000.
    EXPECT_EQ(s.mean, 190);
    EXPECT_NEAR(s.sigma, 284.605, 1e-3);
    EXPECT_NEAR(s.meanPlus3Sigma, 1043.815, 1e-3);
    EXPECT_EQ(s.source, TestTimeSource::MeanPlus3Sigma);
}

TEST(Statistics, MaximumOfNegativeValuesStartsFromTheFirst)
{
    const auto s = seriesOf({ -5, -3, -9 }).statistics();
    // A maximum that started from 0 would give 0 here.
    EXPECT_EQ(s.maximum, -3);
    EXPECT_EQ(s.mean, -17.0 / 3.0);
}

TEST(Statistics, SummationFollowsArrivalOrder)
{
    // Rounded after each addition: 1e16 + 1 + 1 loses both ones, the other order keeps them.
    const auto forward = computeStatistics(std::vector<double> { 1e16, 1, 1 });
    const auto backward = computeStatistics(std::vector<double> { 1, 1, 1e16 });
    // Multiplying by 3 recovers the sum. Doubles near 1e16 are 2 apart, so adding a single 1
    // rounds back to 1e16, while 1 + 1 = 2 added at once is kept.
    EXPECT_EQ(forward.mean * 3, 1e16);
    EXPECT_EQ(backward.mean * 3, 1e16 + 2);
}

TEST(StopTimeSeries, RemoveAtIgnoresIndicesOutside)
{
    auto series = seriesOf({ 1, 2, 3 });
    series.removeAt(-1);
    // Index 3 equals the count, the first one past the end.
    series.removeAt(3);
    ASSERT_EQ(series.count(), 3u);
    series.removeAt(2);
    ASSERT_EQ(series.count(), 2u);
    EXPECT_EQ(series.at(1), 2);
    series.removeAt(0);
    ASSERT_EQ(series.count(), 1u);
    EXPECT_EQ(series.at(0), 2);
    series.clear();
    EXPECT_TRUE(series.empty());
}

// Statistics that overflow, or a value that is not a number, must give no test time: a safety
// distance from infinity, or from a maximum that skipped a NaN, would be a number without meaning.
TEST(Statistics, NoTestTimeFromStatisticsThatAreNotFinite)
{
    // The second addition of 1e308 already passes the largest double, about 1.8e308. In the sigma
    // row the sum stays finite, but the squared deviations do not.
    const struct {
        const char* name;
        std::vector<double> values;
    } cases[] = {
        { "sum overflows", std::vector<double>(20, 1e308) },
        { "sigma overflows", { 1e308, -1e308, 1, 1, 1, 1, 1, 1, 1, 1 } },
        { "a NaN among them", { 100, 100, 100, std::nan(""), 100, 100, 100, 100, 100, 100 } },
        { "an infinity among them", { 100, 100, 100, 100, 100, 100, 100, 100, 100, HUGE_VAL } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto s = seriesOf(c.values).statistics();
        // The count still covers every value, including those that are not finite.
        EXPECT_EQ(s.count, static_cast<int32_t>(c.values.size()));
        EXPECT_FALSE(s.hasTestTime);
    }
    // The largest values whose statistics stay finite still give one.
    EXPECT_TRUE(seriesOf(std::vector<double>(10, 1e306)).statistics().hasTestTime);
}

} // namespace
} // namespace tarvik
