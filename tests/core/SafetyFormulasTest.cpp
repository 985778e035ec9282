#include "core/SafetyFormulas.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

struct FormulaCase {
    const char* name;
    double result;
    double expected;
};

TEST(SafetyFormulas, KnownDistances)
{
    const FormulaCase cases[] = {
        { "VLC 100 ms d14", Vypocet_VLC(0.1, 14), 200 },
        { "VLC floor 100", Vypocet_VLC(0.02, 14), 100 },
        { "VLC exactly 500 keeps 2000 mm/s", Vypocet_VLC(0.25, 14), 500 },
        { "VLC switch to 1600 raised to 500", Vypocet_VLC(0.3, 14), 500 },
        { "VLC d30 switches", Vypocet_VLC(0.3, 30), 608 },
        { "VLC d40", Vypocet_VLC(0.1, 40), 408 },
        { "VLC d41", Vypocet_VLC(0.1, 41), 1010 },
        { "VLC d100", Vypocet_VLC(0.1, 100), 1010 },
        { "VLC d41 floor", Vypocet_VLC(-1, 41), 500 },
        { "non-industrial no switch", Vypocet_VLC_Non_Industrial(0.3, 14), 675 },
        { "non-industrial floor", Vypocet_VLC_Non_Industrial(0.005, 14), 100 },
        { "non-industrial d41", Vypocet_VLC_Non_Industrial(0.1, 41), Vypocet_VLC(0.1, 41) },
        { "reflective 0.6 m", Vypocet_VLC_reflective(600), 130 },
        { "reflective 3 m", Vypocet_VLC_reflective(3000), 130 },
        { "reflective 3.001 m", Vypocet_VLC_reflective(3001), 175 },
        { "reflective 4 m", Vypocet_VLC_reflective(4000), 175 },
        { "reflective 5 m", Vypocet_VLC_reflective(5000), 220 },
        { "reflective 7 m", Vypocet_VLC_reflective(7000), 310 },
        { "reflective 10 m", Vypocet_VLC_reflective(10000), 440 },
        { "reflective 15 m", Vypocet_VLC_reflective(15000), 660 },
        { "reflective 15.001 m", Vypocet_VLC_reflective(15001), 655 },
        { "reflective 20 m", Vypocet_VLC_reflective(20000), 873 },
        { "reflective 30 m", Vypocet_VLC_reflective(30000), 1310 },
        { "HLC", Vypocet_HLC(0.1, 100), 1320 },
        { "HLC floor", Vypocet_HLC(0, 3000), 100 },
        { "HLC no 850 floor", Vypocet_HLC(0.1, 1000), 960 },
        { "Scanner", Vypocet_Scanner(0.1, 300), 1340 },
        { "Scanner height term raised", Vypocet_Scanner(0.1, 1000), 1110 },
        { "two hand", vypocet_TwoHand(0.1), 410 },
        { "two hand no floor", vypocet_TwoHand(-1), -1350 },
        { "E-stop", vypocet_EStop(0.1), 160 },
        { "door", vypocet_Door(0.1, 0), 160 },
        { "door with C", vypocet_Door(0.1, 120), 280 },
        { "mat on the floor", vypocet_Mat(0.1, 0), 1360 },
        { "mat on a step", vypocet_Mat(0.1, 500), 1160 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(c.result, c.expected);
    }
}

TEST(SafetyFormulas, ReflectiveRoundsHalvesToEven)
{
    // a * 43.660942908512 lands exactly on .5 nowhere in practice; check rounding to whole mm.
    const double r = Vypocet_VLC_reflective(17000);
    EXPECT_EQ(r, 742); // 742.236...
}

} // namespace
} // namespace tarvik
