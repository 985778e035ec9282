#include "SafetyFormulas.h"

#include <cmath>

namespace tarvik {

namespace {

// The reach over a horizontal field, C = 1200 - 0.4 H: it shrinks with the field's height, but
// never below 850 mm, since a field mounted high is no closer to safe than one the arm reaches
// across.
double reachOverField(double H)
{
    const double C = 1200 - 0.4 * H;
    return C < 850 ? 850 : C;
}

// The intrusion allowance of a curtain, 8 (d - 14): a finer resolution than 14 mm stops a
// finger earlier, but never lets the curtain stand closer than the 14 mm one.
double intrusion(double d)
{
    const double C = 8 * (d - 14);
    return C < 0 ? 0 : C;
}

} // namespace

double vlcDistance(double stopTimeMs, double d)
{
    const double T = stopTimeMs / 1000;
    if (d > 40) {
        const double S = 1600 * T + 850;
        return S < 500 ? 500 : S;
    }
    double S = 2000 * T + intrusion(d);
    if (S < 100)
        S = 100;
    // Above 500 mm the approach speed drops to 1600 mm/s; exactly 500 keeps 2000 mm/s.
    if (S > 500) {
        S = 1600 * T + intrusion(d);
        if (S < 500)
            S = 500;
    }
    return S;
}

double vlcDistanceNonIndustrial(double stopTimeMs, double d)
{
    const double T = stopTimeMs / 1000;
    if (d > 40) {
        const double S = 1600 * T + 850;
        return S < 500 ? 500 : S;
    }
    const double S = 2000 * T + intrusion(d) + 75;
    return S < 100 ? 100 : S;
}

double reflectiveDistance(double D)
{
    const double a = D / 1000;
    if (a <= 3)
        return 130;
    if (a <= 4)
        return 175;
    if (a <= 5)
        return 220;
    if (a <= 7)
        return 310;
    if (a <= 10)
        return 440;
    if (a <= 15)
        return 660;
    // 1000 * tan 2.5 degrees, rounded to whole millimetres with halves to even.
    return std::nearbyint(a * 43.660942908512);
}

double hlcDistance(double stopTimeMs, double H)
{
    const double T = stopTimeMs / 1000;
    const double S = 1600 * T + reachOverField(H);
    return S < 100 ? 100 : S;
}

double scannerDistance(double stopTimeMs, double H)
{
    const double T = stopTimeMs / 1000;
    const double S = 1600 * T + 100 + reachOverField(H);
    return S < 100 ? 100 : S;
}

double twoHandDistance(double stopTimeMs)
{
    const double T = stopTimeMs / 1000;
    return 1600 * T + 250;
}

double emergencyStopDistance(double stopTimeMs)
{
    const double T = stopTimeMs / 1000;
    return 1600 * T;
}

double doorDistance(double stopTimeMs, double C)
{
    const double T = stopTimeMs / 1000;
    return 1600 * T + C;
}

double matDistance(double stopTimeMs, double h)
{
    const double T = stopTimeMs / 1000;
    return 1600 * T + (1200 - 0.4 * h);
}

} // namespace tarvik
