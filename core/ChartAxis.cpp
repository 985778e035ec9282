#include "ChartAxis.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarvik {

double niceStep(double roughStep)
{
    if (!(roughStep > 0) || !std::isfinite(roughStep))
        return 1;
    const double power = std::pow(10.0, std::floor(std::log10(roughStep)));
    const double fraction = roughStep / power;
    // A small tolerance so that 0.2 stays 0.2 although 0.2 / 0.1 is 2.0000000000000004.
    constexpr double slack = 1e-9;
    double nice = 10;
    if (fraction <= 1 + slack)
        nice = 1;
    else if (fraction <= 2 + slack)
        nice = 2;
    else if (fraction <= 5 + slack)
        nice = 5;
    return nice * power;
}

AxisTicks niceTicks(double low, double high, int targetCount, bool wholeNumbers)
{
    AxisTicks ticks;
    if (!std::isfinite(low) || !std::isfinite(high) || low > high) {
        ticks.values = { 0.0, 1.0 };
        return ticks;
    }
    targetCount = std::max(targetCount, 1);
    if (low == high) {
        // One value: a range of one round unit around it (one count for counts).
        const double magnitude = std::fabs(low);
        const double half = wholeNumbers ? 1.0 : (magnitude > 0 ? niceStep(magnitude / 10) : 1.0);
        low -= half;
        high += half;
    }
    double step = niceStep((high - low) / targetCount);
    if (wholeNumbers)
        step = std::max(step, 1.0);
    // Ticks are counted from zero, so each is an exact multiple of the step up to one rounding.
    const double first = std::floor(low / step);
    const double last = std::ceil(high / step);
    ticks.step = step;
    ticks.low = first * step;
    ticks.high = last * step;
    const double count = last - first;
    // A range wider than the doubles can step through is left with its two ends.
    if (count > 1000) {
        ticks.values = { ticks.low, ticks.high };
    } else {
        for (double k = first; k <= last; ++k)
            ticks.values.push_back(k * step);
    }
    ticks.decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
    return ticks;
}

std::string tickLabel(double value, int decimals, const NumberLocale& locale)
{
    // Half a unit of the last decimal shown: below that, the value is zero on the label.
    if (std::fabs(value) < 0.5 * std::pow(10.0, -decimals))
        value = 0;
    return formatNumber(value, 0, decimals, locale);
}

double LinearScale::operator()(double value) const
{
    const double span = domainHigh - domainLow;
    if (span == 0 || !std::isfinite(span))
        return (rangeLow + rangeHigh) / 2;
    return rangeLow + (value - domainLow) / span * (rangeHigh - rangeLow);
}

} // namespace tarvik
