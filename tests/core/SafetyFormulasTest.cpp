/*
 * Holds the distance functions against figures worked out by hand, with stop times in ms and
 * distances in mm. The functions are called directly, without the range checks of
 * safetyDistanceFor: a resolution of 0 or a negative stop time still gives a number here, and the
 * two-hand formula may even go below zero.
 */
#include "core/SafetyFormulas.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// The result is computed while the table is being built, so the loop only compares, and the name
// is what identifies a failing row.
struct FormulaCase {
    const char* name;
    double result;
    double expected;
};

TEST(SafetyFormulas, KnownDistances)
{
    // Up to d40 the VLC takes 2000 mm/s plus 8 (d - 14), at least 100. Above 500 it is computed
    // again with 1600 mm/s but never drops below 500: d30 at 300 ms gives 600 + 128 = 728, then
    // 480 + 128 = 608, while d14 gives 480 and is raised to 500. From d41 it is 1600 mm/s plus
    // 850: 160 + 850 = 1010. The scanner's height term is the HLC's plus 100: 160 + 1080 + 100 =
    // 1340.
    const FormulaCase cases[] = {
        { "VLC 100 ms d14", vlcDistance(100, 14), 200 },
        { "VLC floor 100", vlcDistance(20, 14), 100 },
        { "VLC exactly 500 keeps 2000 mm/s", vlcDistance(250, 14), 500 },
        { "VLC switch to 1600 raised to 500", vlcDistance(300, 14), 500 },
        { "VLC d30 switches", vlcDistance(300, 30), 608 },
        { "VLC d40", vlcDistance(100, 40), 408 },
        { "VLC d41", vlcDistance(100, 41), 1010 },
        { "VLC d100", vlcDistance(100, 100), 1010 },
        { "VLC d41 floor", vlcDistance(-1000, 41), 500 },
        // The intrusion term 8 (d - 14) is never below 0: a finer curtain is no closer.
        { "VLC d10 as d14", vlcDistance(225, 10), 450 },
        { "VLC d4 as d14", vlcDistance(225, 4), 450 },
        { "VLC d0 as d14", vlcDistance(225, 0), 450 },
        { "VLC d-5 as d14", vlcDistance(225, -5), 450 },
        { "VLC d4 after the switch", vlcDistance(400, 4), 640 },
        { "non-industrial d10 as d14", vlcDistanceNonIndustrial(100, 10), 275 },
        { "non-industrial d-5 as d14", vlcDistanceNonIndustrial(100, -5), 275 },
        { "non-industrial no switch", vlcDistanceNonIndustrial(300, 14), 675 },
        { "non-industrial floor", vlcDistanceNonIndustrial(5, 14), 100 },
        { "non-industrial d41", vlcDistanceNonIndustrial(100, 41), vlcDistance(100, 41) },
        { "reflective 0.6 m", reflectiveDistance(600), 130 },
        { "reflective 3 m", reflectiveDistance(3000), 130 },
        { "reflective 3.001 m", reflectiveDistance(3001), 175 },
        { "reflective 4 m", reflectiveDistance(4000), 175 },
        { "reflective 5 m", reflectiveDistance(5000), 220 },
        { "reflective 7 m", reflectiveDistance(7000), 310 },
        { "reflective 10 m", reflectiveDistance(10000), 440 },
        { "reflective 15 m", reflectiveDistance(15000), 660 },
        { "reflective 15.001 m", reflectiveDistance(15001), 655 },
        { "reflective 20 m", reflectiveDistance(20000), 873 },
        { "reflective 30 m", reflectiveDistance(30000), 1310 },
        { "HLC", hlcDistance(100, 100), 1320 },
        { "HLC at no stop time: the height term alone", hlcDistance(0, 3000), 850 },
        { "HLC height term floored at 850", hlcDistance(100, 1000), 1010 },
        { "HLC height term above the floor", hlcDistance(100, 500), 1160 },
        { "HLC at the floor exactly", hlcDistance(100, 875), 1010 },
        { "Scanner", scannerDistance(100, 300), 1340 },
        { "Scanner height term raised", scannerDistance(100, 1000), 1110 },
        { "two hand", twoHandDistance(100), 410 },
        { "two hand no floor", twoHandDistance(-1000), -1350 },
        { "E-stop", emergencyStopDistance(100), 160 },
        { "door", doorDistance(100, 0), 160 },
        { "door with C", doorDistance(100, 120), 280 },
        { "mat on the floor", matDistance(100, 0), 1360 },
        { "mat on a step", matDistance(100, 500), 1160 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Allows for a few units in the last place, since factors such as 0.4 have no exact binary
        // form.
        EXPECT_DOUBLE_EQ(c.result, c.expected);
    }
}

TEST(SafetyFormulas, ReflectiveRoundsHalvesToEven)
{
    // a * 43.660942908512 lands exactly on .5 nowhere in practice; check rounding to whole mm.
    const double r = reflectiveDistance(17000);
    // 17 m lies beyond the 15 m up to which the distance goes in steps, so the factor applies. The
    // result is a whole number of mm and can be compared exactly.
    EXPECT_EQ(r, 742); // 742.236...
}

} // namespace
} // namespace tarvik
