/*
 * Holds the stop times in a vector and gives the series a new stamp on each change other than an
 * append, so that a reader can tell whether the values it has already seen still stand. The stamps
 * come from one counter shared by all series. The statistics are computed afresh from the values
 * at each call, in two passes: mean and maximum first, then sigma from the mean.
 */
#include "StopTimeSeries.h"

#include <atomic>
#include <cmath>

namespace tarvik {

uint64_t StopTimeSeries::nextRewriteStamp()
{
    // Relaxed order is enough: the stamps must only differ from each other, and they order no
    // other memory.
    static std::atomic<uint64_t> next { 1 };
    return next.fetch_add(1, std::memory_order_relaxed);
}

// The stamp isn't in the initializer list, so its default initializer draws a new one; copying the
// other's would break uniqueness.
StopTimeSeries::StopTimeSeries(const StopTimeSeries& other)
    : m_values(other.m_values)
{
}

StopTimeSeries::StopTimeSeries(StopTimeSeries&& other) noexcept
    : m_values(std::move(other.m_values))
{
    // The moved-from series has lost its values, so a reader holding its old stamp must notice.
    other.m_rewriteStamp = nextRewriteStamp();
}

StopTimeSeries& StopTimeSeries::operator=(const StopTimeSeries& other)
{
    m_values = other.m_values;
    m_rewriteStamp = nextRewriteStamp();
    return *this;
}

StopTimeSeries& StopTimeSeries::operator=(StopTimeSeries&& other) noexcept
{
    m_values = std::move(other.m_values);
    m_rewriteStamp = nextRewriteStamp();
    other.m_rewriteStamp = nextRewriteStamp();
    return *this;
}

void StopTimeSeries::removeAt(long long index)
{
    if (index < 0 || static_cast<unsigned long long>(index) >= m_values.size())
        return;
    m_values.erase(m_values.begin() + static_cast<std::ptrdiff_t>(index));
    m_rewriteStamp = nextRewriteStamp();
}

void StopTimeSeries::clear()
{
    m_values.clear();
    m_rewriteStamp = nextRewriteStamp();
}

void StopTimeSeries::replaceAll(std::vector<double> values)
{
    m_values = std::move(values);
    m_rewriteStamp = nextRewriteStamp();
}

StopTimeStatistics StopTimeSeries::statistics() const
{
    return computeStatistics(m_values);
}

StopTimeStatistics computeStatistics(std::span<const double> values)
{
    StopTimeStatistics s;
    const size_t n = values.size();
    s.count = static_cast<int32_t>(n);
    if (n == 0)
        return s;

    double maximum = values[0];
    double sum = 0;
    for (double x : values) {
        // A NaN after the first value fails this comparison, but it still reaches the sum and
        // makes the mean NaN.
        if (x > maximum)
            maximum = x;
        sum += x;
    }
    const double mean = sum / static_cast<double>(n);

    double squares = 0;
    for (double x : values) {
        const double diff = x - mean;
        squares += diff * diff;
    }
    // Dividing by n - 1 would be 0/0 for a single value; dividing by n gives it a sigma of 0.
    const double sigma
        = n > 1 ? std::sqrt(squares / static_cast<double>(n - 1)) : std::sqrt(squares / static_cast<double>(n));

    // Sigma is added three times at extended precision and rounded to double once.
    long double extended = mean;
    extended += sigma;
    extended += sigma;
    extended += sigma;

    s.mean = mean;
    s.sigma = sigma;
    s.meanPlus3Sigma = static_cast<double>(extended);
    s.maximum = maximum;
    // A statistic that overflowed (or a value that is not a number) gives no test time: a
    // safety distance must never be computed from infinity or from a maximum that skipped a NaN.
    const bool finite
        = std::isfinite(mean) && std::isfinite(sigma) && std::isfinite(s.meanPlus3Sigma) && std::isfinite(maximum);
    if (n >= kMinimumValuesForTestTime && finite) {
        s.hasTestTime = true;
        // The larger of the two wins, and a tie goes to the maximum. With mean 100 and sigma 2 the
        // limit is 106: a maximum of 105 gives 106, one of 107 gives 107.
        if (s.meanPlus3Sigma > maximum) {
            s.testTime = s.meanPlus3Sigma;
            s.source = TestTimeSource::MeanPlus3Sigma;
        } else {
            s.testTime = maximum;
            s.source = TestTimeSource::Maximum;
        }
    }
    return s;
}

} // namespace tarvik
