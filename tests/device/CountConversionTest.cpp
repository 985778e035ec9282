/*
 * Checks the correction of raw counts by a multiplier and a divisor and their conversion to
 * milliseconds. Each table row goes through both functions, so the corrected count and the time
 * derived from it are checked together.
 */
#include "device/CountConversion.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

struct ConversionCase {
    const char* name;
    uint32_t count, multiplier, divisor;
    uint32_t corrected;
    double ms;
};

TEST(CountConversion, Table)
{
    // A 0 in either factor switches the correction off. Exact halves go to the even neighbour: 5 x
    // 1/2 = 2.5 gives 2, 7 x 1/2 = 3.5 gives 4.
    const ConversionCase cases[] = {
        { "uncorrected, factors 0", 1'250'000, 0, 0, 1'250'000, 1000.0 },
        { "only the multiplier 0", 1'250'000, 0, 7, 1'250'000, 1000.0 },
        { "only the divisor 0", 1'250'000, 7, 0, 1'250'000, 1000.0 },
        { "factors 1/1", 1'250'000, 1, 1, 1'250'000, 1000.0 },
        { "1000 x 1001/1000", 1000, 1001, 1000, 1001, 0.8008 },
        { "half rounds down to even", 5, 1, 2, 2, 0.0016 },
        { "half rounds up to even", 7, 1, 2, 4, 0.0032 },
        { "above half rounds up", 2, 2, 3, 1, 0.0008 },
        { "largest 24-bit products stay exact", 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 13421.772 },
        { "zero count", 0, 100021, 100000, 0, 0.0 },
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(calibratedCount(c.count, c.multiplier, c.divisor), c.corrected);
        EXPECT_DOUBLE_EQ(countToMilliseconds(c.count, c.multiplier, c.divisor), c.ms);
    }
}

TEST(CountConversion, EightfoldCountIsFormedIn32Bits)
{
    // A corrected count of 0x20000100 times 8 is 0x100000800, kept as 0x800 in 32 bits.
    EXPECT_EQ(calibratedCount(0x800000, 0x400002, 0x10000), 0x20000100u);
    // 0x800 is 2048, and 2048 / 10000 gives 0.2048 ms.
    EXPECT_DOUBLE_EQ(countToMilliseconds(0x800000, 0x400002, 0x10000), 0.2048);
}

} // namespace
} // namespace tarvik
