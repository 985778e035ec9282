/*
 * Draws numbers from a Mersenne Twister that is seeded from the clock at construction and again on
 * each reseed.
 */
#include "device/RandomSource.h"

#include <chrono>

namespace tarvik {

SystemRandomSource::SystemRandomSource()
{
    reseed();
}

uint32_t SystemRandomSource::below(uint32_t bound)
{
    // The distribution includes its upper limit, hence bound - 1.
    return std::uniform_int_distribution<uint32_t>(0, bound - 1)(m_engine);
}

void SystemRandomSource::reseed()
{
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    m_engine.seed(static_cast<std::mt19937::result_type>(ticks ^ (ticks >> 32)));
}

} // namespace tarvik
