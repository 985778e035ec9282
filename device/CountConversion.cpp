#include "device/CountConversion.h"

namespace tarvik {

uint32_t calibratedCount(uint32_t count, uint32_t multiplier, uint32_t divisor)
{
    if (multiplier == 0 || divisor == 0)
        return count;
    const uint64_t product = uint64_t { count } * multiplier;
    uint64_t quotient = product / divisor;
    const uint64_t twiceRemainder = 2 * (product % divisor);
    if (twiceRemainder > divisor || (twiceRemainder == divisor && (quotient & 1) != 0))
        ++quotient;
    return static_cast<uint32_t>(quotient);
}

double countToMilliseconds(uint32_t count, uint32_t multiplier, uint32_t divisor)
{
    const uint32_t eighths = calibratedCount(count, multiplier, divisor) * 8u;
    return static_cast<double>(eighths) / 10000.0;
}

} // namespace tarvik
