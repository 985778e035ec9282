/*
 * Implements the clock on the steady clock for time points and sleeping, so that setting the
 * system time doesn't shift a wait, and on the system time for local dates.
 */
#include "device/Clock.h"

#include <ctime>
#include <thread>

namespace tarvik {

Clock::TimePoint SystemClock::now() const
{
    return std::chrono::steady_clock::now();
}

void SystemClock::sleepUntil(TimePoint when)
{
    std::this_thread::sleep_until(when);
}

LocalDateTime SystemClock::localNow() const
{
    const std::time_t seconds = std::time(nullptr);
    std::tm local {};
    localtime_r(&seconds, &local);
    // std::tm counts years from 1900 and months from 0.
    return LocalDateTime { local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
        local.tm_sec };
}

} // namespace tarvik
