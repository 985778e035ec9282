#include "core/DistanceRounding.h"

#include <cmath>

namespace tarvik {

double roundUpToStep(double value, double step)
{
    if (!std::isfinite(value))
        return value;
    const double steps = value / step;
    const double whole = std::round(steps);
    if (std::abs(steps - whole) <= kDistanceRoundingTolerance)
        return whole * step;
    return std::ceil(steps) * step;
}

double roundUpMillimetres(double millimetres)
{
    return roundUpToStep(millimetres, 1);
}

double roundUpInches(double inches)
{
    // Tenths counted as whole numbers, so that 18.4 is the double nearest to 18.4.
    return roundUpToStep(inches * 10, 1) / 10;
}

double roundUpInchHundredths(double inches)
{
    return roundUpToStep(inches * 100, 1) / 100;
}

} // namespace tarvik
