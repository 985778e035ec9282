#pragma once
// The one measurement the program holds: stopping times in milliseconds, in arrival order,
// and the statistics derived from them.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tarvik {

enum class TestTimeSource { MeanPlus3Sigma, Maximum };

// A test time (and so a safety distance) needs at least this many values.
inline constexpr size_t kMinimumValuesForTestTime = 10;

struct StopTimeStatistics {
    int32_t count = 0;
    double mean = 0;
    double sigma = 0;
    double meanPlus3Sigma = 0;
    double maximum = 0;
    bool hasTestTime = false; // true from 10 values on, when every statistic is finite
    double testTime = 0;      // ms; valid only when hasTestTime
    TestTimeSource source = TestTimeSource::Maximum;
};

// Values are kept unchanged (no rounding, no range check) and contiguous, so a project file
// can write and read them as one block.
class StopTimeSeries {
public:
    StopTimeSeries() = default;
    StopTimeSeries(const StopTimeSeries& other);
    StopTimeSeries(StopTimeSeries&& other) noexcept;
    StopTimeSeries& operator=(const StopTimeSeries& other);
    StopTimeSeries& operator=(StopTimeSeries&& other) noexcept;
    ~StopTimeSeries() = default;

    void append(double ms) { m_values.push_back(ms); }
    void append(std::span<const double> values) { m_values.insert(m_values.end(), values.begin(), values.end()); }
    // removeAt: removes one value; an index outside the series is ignored.
    void removeAt(long long index);
    void clear();
    void replaceAll(std::vector<double> values);

    // Changes whenever a value already in the series may have changed or gone (remove, clear,
    // replace, assignment), and never on an append: whoever listed the first n values under one
    // stamp knows they are still the first n while the stamp stays. Unique among all series.
    uint64_t rewriteStamp() const { return m_rewriteStamp; }

    size_t count() const { return m_values.size(); }
    bool empty() const { return m_values.empty(); }
    double at(size_t index) const { return m_values[index]; }
    std::span<const double> values() const { return m_values; }

    // Only for a series with at least one value; the caller checks first.
    StopTimeStatistics statistics() const;

private:
    static uint64_t nextRewriteStamp();

    std::vector<double> m_values;
    uint64_t m_rewriteStamp = nextRewriteStamp();
};

// The statistics of n >= 1 values, summed in arrival order as the results display and the
// report expect them bit for bit.
StopTimeStatistics computeStatistics(std::span<const double> values);

} // namespace tarvik
