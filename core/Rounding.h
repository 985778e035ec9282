#pragma once
// Integer division as the instrument's figures are rounded: to the nearest whole number,
// an exact half to the even neighbour.

#include <cstdint>

namespace tarvik {

// `denominator` must not be 0.
constexpr uint64_t divideRoundHalfEven(uint64_t numerator, uint64_t denominator)
{
    const uint64_t quotient = numerator / denominator;
    const uint64_t twiceRemainder = 2 * (numerator % denominator);
    if (twiceRemainder > denominator || (twiceRemainder == denominator && (quotient & 1) != 0))
        return quotient + 1;
    return quotient;
}

} // namespace tarvik
