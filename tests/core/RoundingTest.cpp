#include "core/Rounding.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace tarvik {
namespace {

TEST(Rounding, DivisionRoundsHalvesToTheEvenNeighbour)
{
    const struct {
        uint64_t numerator, denominator, expected;
    } rows[] = {
        { 0, 7, 0 },
        { 6, 3, 2 },                        // exact
        { 1, 3, 0 },                        // below a half
        { 2, 3, 1 },                        // above a half
        { 5, 2, 2 },                        // 2.5: the even 2
        { 7, 2, 4 },                        // 3.5: the even 4
        { 1'000'000'000, 8 * 800, 156250 }, // the standstill speed of a 1-tick window
        { UINT64_MAX, 2, UINT64_MAX / 2 + 1 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.numerator) + " / " + std::to_string(row.denominator));
        EXPECT_EQ(divideRoundHalfEven(row.numerator, row.denominator), row.expected);
    }
}

} // namespace
} // namespace tarvik
