#pragma once
// Hand-moved clock, fixed random numbers and a recording window for the device link tests.

#include "core/StopTimeSeries.h"
#include "device/Clock.h"
#include "device/DeviceLinkView.h"
#include "device/RandomSource.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <string>
#include <vector>

namespace tarvik::test {

// The time is atomic: window tests move it on the test's thread while the device thread reads it.
class ManualClock final : public Clock {
public:
    TimePoint now() const override { return m_now.load(); }
    void sleepUntil(TimePoint when) override
    {
        TimePoint current = m_now.load();
        while (when > current && !m_now.compare_exchange_weak(current, when)) { }
    }
    LocalDateTime localNow() const override { return m_local; }

    void advance(std::chrono::milliseconds step)
    {
        TimePoint current = m_now.load();
        while (!m_now.compare_exchange_weak(current, current + step)) { }
    }
    void setLocal(LocalDateTime local) { m_local = local; }

private:
    std::atomic<TimePoint> m_now {};
    LocalDateTime m_local { 2026, 12, 15, 10, 30, 0 };
};

// Returns the queued numbers (modulo the bound), then 0.
class FixedRandom final : public RandomSource {
public:
    std::deque<uint32_t> numbers;
    int reseeds = 0;
    uint32_t below(uint32_t bound) override
    {
        if (numbers.empty())
            return 0;
        const uint32_t n = numbers.front() % bound;
        numbers.pop_front();
        return n;
    }
    void reseed() override { ++reseeds; }
};

// Keeps the last state of every control it is told about.
class RecordingView final : public DeviceLinkView {
public:
    int beacon = -1;
    std::vector<int> beaconHistory;
    std::string status;
    bool startEnabled = true;
    bool controlsEnabled = true;
    std::vector<std::string> deviceLines;
    std::vector<std::string> warnings;
    // How many values were handed over; they go into series().
    int valueCalls = 0;

    // The start button's inputs as the window would show them.
    std::string distanceText = "300";
    bool byDistance = false;
    bool bySpeed = false;
    bool directionChange = false;

    RecordingView() = default;
    // Hands the values over into `values`, which must outlive the view.
    explicit RecordingView(StopTimeSeries& values)
        : m_values(&values)
    {
    }
    StopTimeSeries& series() { return m_values ? *m_values : m_ownSeries; }

    MeasurementStart start() const { return { distanceText, byDistance, bySpeed, directionChange }; }

    void showBeacon(int state) override
    {
        beacon = state;
        beaconHistory.push_back(state);
    }
    void showStatusText(const std::string& text) override { status = text; }
    void setStartButtonEnabled(bool enabled) override { startEnabled = enabled; }
    void setMeasurementControlsEnabled(bool enabled) override { controlsEnabled = enabled; }
    void showDeviceInformation(const std::vector<std::string>& lines) override { deviceLines = lines; }
    void showWarning(const std::string& text) override { warnings.push_back(text); }
    void releaseByDistanceCleared() override { byDistance = false; }
    void valueMeasured(double stoptime) override
    {
        series().append(stoptime);
        ++valueCalls;
    }

private:
    StopTimeSeries* m_values = nullptr;
    StopTimeSeries m_ownSeries;
};

} // namespace tarvik::test
