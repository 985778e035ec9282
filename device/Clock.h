#pragma once
// Time as the device link sees it: a monotonic clock for time-outs and the simulated
// instrument's delays, and the local calendar date and time for the calibration check.
// Tests use a clock they move by hand; nothing in the device link reads the system time
// directly.

#include "core/LocalDate.h"

#include <chrono>

namespace tarvik {

class Clock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~Clock() = default;
    virtual TimePoint now() const = 0;
    // Waits until the time has come (a hand-moved clock simply moves there).
    virtual void sleepUntil(TimePoint when) = 0;
    // The current local date and time of day.
    virtual LocalDateTime localNow() const = 0;
};

// The real clocks of the machine.
class SystemClock final : public Clock {
public:
    TimePoint now() const override;
    void sleepUntil(TimePoint when) override;
    LocalDateTime localNow() const override;
};

} // namespace tarvik
