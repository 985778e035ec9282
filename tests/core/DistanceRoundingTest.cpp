/*
 * Checks that distances are rounded up to whole millimetres, tenths of an inch or hundredths of an
 * inch, so that a shown minimum is never below the computed one. The difficulty is floating point
 * noise: a value that misses a whole step by a few units in the last place must count as that
 * step.
 */
#include "core/DistanceRounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tarvik {
namespace {

TEST(DistanceRounding, MinimumDistancesRoundUp)
{
    struct Case {
        const char* name;
        double value;
        double millimetres;
    };
    // 466.001 is a real excess and gives 467, while 466.00000000000006 is noise and stays 466. A
    // plain ceil would turn the latter into 467.
    const Case cases[] = {
        { "a fraction rounds up", 466.15999999999997, 467 },
        { "half a millimetre rounds up", 976.5, 977 },
        { "just above a whole number", 466.001, 467 },
        { "exact whole number stays", 466, 466 },
        { "floating noise above a whole number", 466.00000000000006, 466 },
        { "floating noise below a whole number", 465.99999999999994, 466 },
        { "0.1 + 0.2 style noise", (0.1 + 0.2) * 1000, 300 },
        { "a large distance", 159999846.4, 159999847 },
        { "zero", 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(roundUpMillimetres(c.value), c.millimetres);
    }
}

TEST(DistanceRounding, InchesRoundUpToTenths)
{
    struct Case {
        double value;
        double inches;
    };
    // The fifth value is 466 mm in inches, about 18.346, after a detour that adds rounding steps;
    // it still gives 18.4.
    const Case cases[] = {
        { 18.35, 18.4 },
        { 18.3, 18.3 },
        { 18.31, 18.4 },
        { 38.44, 38.5 },
        { 466 / 25.4 * 25.4 / 25.4, 18.4 },
        { 25.4 / 25.4, 1.0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_DOUBLE_EQ(roundUpInches(c.value), c.inches);
    }
}

TEST(DistanceRounding, InchHundredthsRoundUp)
{
    EXPECT_DOUBLE_EQ(roundUpInchHundredths(56.821), 56.83);
    EXPECT_DOUBLE_EQ(roundUpInchHundredths(56.82), 56.82);
    EXPECT_DOUBLE_EQ(roundUpInchHundredths(15.75), 15.75);
}

TEST(DistanceRounding, NotFiniteStaysAsItIs)
{
    // NaN is unequal to itself, so isnan has to do the check.
    EXPECT_TRUE(std::isnan(roundUpMillimetres(std::nan(""))));
    EXPECT_EQ(roundUpMillimetres(std::numeric_limits<double>::infinity()), std::numeric_limits<double>::infinity());
}

} // namespace
} // namespace tarvik
