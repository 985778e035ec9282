/*
 * Decides whether a device is mounted far enough away and turns that decision into displayable
 * numbers. The decision uses the unrounded distances; the display step then searches for the
 * fewest decimals that agree with it, and the text is filled from those numbers.
 */
#include "core/MountingVerdict.h"

#include "core/DistanceRounding.h"
#include "core/TextPattern.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

constexpr int kMostVerdictDecimals = 3;

double roundedTo(double value, double scale)
{
    return std::round(value * scale) / scale;
}

bool contradicts(const MountingVerdict& verdict, double shownMounted, double shownRequired)
{
    // Equal shown distances contradict a fail but not a pass, just as equality passes in the
    // verdict itself.
    return verdict.pass ? shownMounted < shownRequired : shownMounted >= shownRequired;
}

} // namespace

std::optional<MountingVerdict> mountingVerdict(std::optional<double> mountedMm, std::optional<double> requiredMm)
{
    if (!mountedMm || !requiredMm || !std::isfinite(*mountedMm) || !std::isfinite(*requiredMm))
        return std::nullopt;
    return MountingVerdict { .pass = *mountedMm >= *requiredMm, .mountedMm = *mountedMm, .requiredMm = *requiredMm };
}

ShownVerdictNumbers shownVerdictNumbers(const MountingVerdict& verdict)
{
    ShownVerdictNumbers shown;
    double scale = 1;
    // A pass with 500.3 mounted and 500.15 required would show 500 against 501, so the loop goes
    // on to one decimal: 500.3 against 500.2. The margin 0.15 then becomes floor(1.5) / 10 = 0.1.
    for (shown.decimals = 0;; ++shown.decimals, scale *= 10) {
        shown.mountedMm = roundedTo(verdict.mountedMm, scale);
        // Rounded up, as the safety distance is shown everywhere else: the verdict names the
        // same number as the headline above it.
        shown.requiredMm = roundUpToStep(verdict.requiredMm, 1 / scale);
        // At the last permitted decimal the loop ends even if the shown distances still disagree
        // with the verdict.
        if (!contradicts(verdict, shown.mountedMm, shown.requiredMm) || shown.decimals == kMostVerdictDecimals)
            break;
    }
    // Counted in units of the last shown decimal, so that floor and ceil below act on that digit.
    const double difference = std::abs(verdict.differenceMm()) * scale;
    // Rounded toward the unsafe side; the small tolerance keeps 0.1 - 0.0999999 from becoming 1.
    const double tolerance = 1e-9 * std::max(1.0, difference);
    shown.marginMm = (verdict.pass ? std::floor(difference + tolerance) : std::ceil(difference - tolerance)) / scale;
    return shown;
}

std::string verdictText(const MountingVerdict& verdict, const VerdictTexts& texts, const NumberLocale& locale)
{
    const ShownVerdictNumbers shown = shownVerdictNumbers(verdict);
    return fillPattern(verdict.pass ? texts.pass : texts.fail,
        {
            formatNumber(shown.mountedMm, 0, shown.decimals, locale),
            formatNumber(shown.requiredMm, 0, shown.decimals, locale),
            formatNumber(shown.marginMm, 0, shown.decimals, locale),
        });
}

} // namespace tarvik
