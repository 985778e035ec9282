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
    int32_t Count = 0;
    double Mean = 0;
    double Sigma = 0;
    double MeanPlus3Sigma = 0;
    double Maximum = 0;
    bool HasTestTime = false; // true from 10 values on, when every statistic is finite
    double TestTime = 0;      // ms; valid only when HasTestTime
    TestTimeSource Source = TestTimeSource::Maximum;
};

// Values are kept unchanged (no rounding, no range check) and contiguous, so a project file
// can write and read them as one block.
class StopTimeSeries {
public:
    void append(double ms) { m_values.push_back(ms); }
    void append(std::span<const double> values) { m_values.insert(m_values.end(), values.begin(), values.end()); }
    // removeAt: removes one value; an index outside the series is ignored.
    void removeAt(long long index);
    void clear() { m_values.clear(); }
    void replaceAll(std::vector<double> values) { m_values = std::move(values); }

    size_t count() const { return m_values.size(); }
    bool empty() const { return m_values.empty(); }
    double at(size_t index) const { return m_values[index]; }
    std::span<const double> values() const { return m_values; }

    // Only for a series with at least one value; the caller checks first.
    StopTimeStatistics statistics() const;

private:
    std::vector<double> m_values;
};

// The statistics of n >= 1 values, summed in arrival order as the results display and the
// report expect them bit for bit.
StopTimeStatistics computeStatistics(std::span<const double> values);

} // namespace tarvik
