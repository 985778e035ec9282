#pragma once
// Runs a measurement cycle's poll steps, as the window's timer would but faster, until a
// condition holds; no step may block for longer than a few exchange time-outs. Shared by the
// tests that drive a real transport against tarvik-devsim (a tty on Linux, COM or D2XX on
// Windows).

#include "device/MeasurementCycle.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace tarvik::test {

inline bool pollCycleUntil(MeasurementCycle& cycle, const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > deadline)
            return false;
        const auto before = Clock::now();
        cycle.pollStep();
        EXPECT_LT(Clock::now() - before, std::chrono::milliseconds(1500));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

} // namespace tarvik::test
