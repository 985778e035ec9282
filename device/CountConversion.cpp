/*
 * Corrects a count by an optional ratio and scales it to milliseconds.
 */
#include "device/CountConversion.h"

#include "core/Rounding.h"

namespace tarvik {

uint32_t calibratedCount(uint32_t count, uint32_t multiplier, uint32_t divisor)
{
    if (multiplier == 0 || divisor == 0)
        return count;
    return static_cast<uint32_t>(divideRoundHalfEven(uint64_t { count } * multiplier, divisor));
}

double countToMilliseconds(uint32_t count, uint32_t multiplier, uint32_t divisor)
{
    // Count 10000 with factors 3 and 2 becomes 15000, then 120000 eighths, then 12.0 ms.
    const uint32_t eighths = calibratedCount(count, multiplier, divisor) * 8u;
    return static_cast<double>(eighths) / 10000.0;
}

} // namespace tarvik
