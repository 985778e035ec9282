#pragma once
// From the instrument's clock counts to milliseconds.

#include <cstdint>

namespace tarvik {

// The instrument counts in ticks of 0.8 us. With both calibration factors non-zero the count
// is first corrected to count * multiplier / divisor (exact 64-bit product, quotient rounded
// half to even, kept in 32 bits); with either factor 0 it is used as it is. The result is
// count * 8 / 10000 ms, the product count * 8 formed in 32 bits as the instrument's
// software has always done.
double countToMilliseconds(uint32_t count, uint32_t multiplier, uint32_t divisor);

// The corrected count alone.
uint32_t calibratedCount(uint32_t count, uint32_t multiplier, uint32_t divisor);

} // namespace tarvik
