#include "ui/ResultIndicators.h"

#include "core/DistanceRounding.h"

#include <cmath>

namespace tarvik {

namespace {

// A statistic that is not finite has no digits to show: the placeholder stands for it.
std::string millisecondsText(double ms, const NumberLocale& locale)
{
    return std::isfinite(ms) ? formatNumber(ms, 5, 0, locale) + " ms" : NoStatisticText;
}

UnderlinedStatistic underlinedSource(const StopTimeStatistics& stats)
{
    return stats.source == TestTimeSource::Maximum ? UnderlinedStatistic::Maximum : UnderlinedStatistic::MeanPlus3Sigma;
}

// "Ds = 63 in/s × (100.0 + 10.0 + 30.0) ms + 48.00 in = 56.82 in"
std::string ansiFormulaText(const AnsiDistanceTerms& terms, const NumberLocale& locale)
{
    const auto ms = [&locale](double value) { return formatNumber(value, 0, 1, locale); };
    return "Ds = " + formatNumber(kAnsiHandSpeedInchesPerSecond, 0, 0, locale) + " in/s × (" + ms(terms.stoppingTimeMs)
        + " + " + ms(terms.responseTimeMs) + " + " + ms(terms.brakeMonitorMs) + ") ms + "
        + formatNumber(terms.penetrationInches, 0, 2, locale)
        + " in = " + formatNumber(roundUpInchHundredths(terms.distanceInches), 0, 2, locale) + " in";
}

} // namespace

std::string inchesFirstText(double inches, double millimetres, const NumberLocale& locale)
{
    return formatNumber(roundUpInches(inches), 0, 1, locale) + " in ("
        + formatNumber(roundUpMillimetres(millimetres), 0, 0, locale) + " mm)";
}

IndicatorTexts computeIndicators(const MeasurementResults& results, const SafetyDistanceResult& distance,
    const NumberLocale& locale, const VerdictTexts& verdictTexts)
{
    IndicatorTexts texts;
    texts.standard = standardName(results.standard);
    texts.safetyDistance = NoSafetyDistanceText;
    if (!results.statistics) {
        texts.count = "0";
        texts.mean = texts.sigma = texts.meanPlus3Sigma = texts.maximum = NoStatisticText;
        return texts;
    }

    const StopTimeStatistics& stats = *results.statistics;
    texts.count = formatInteger(stats.count, 5, 0);
    texts.mean = millisecondsText(stats.mean, locale);
    texts.sigma = millisecondsText(stats.sigma, locale);
    texts.meanPlus3Sigma = millisecondsText(stats.meanPlus3Sigma, locale);
    texts.maximum = millisecondsText(stats.maximum, locale);
    switch (results.distanceState) {
    case SafetyDistanceState::TooFewValues:
        return texts;
    case SafetyDistanceState::NoTestTime:
        // Ten values whose statistics overflowed: no distance, and no inches of an earlier one.
        texts.safetyDistanceHint = std::string(NoSafetyDistanceInchText);
        return texts;
    case SafetyDistanceState::Overflow:
        // The formula overflowed: no distance, and nothing that looks like one.
        texts.underlined = underlinedSource(stats);
        texts.safetyDistanceHint = std::string(NoSafetyDistanceInchText);
        return texts;
    case SafetyDistanceState::UnusableParameter:
    case SafetyDistanceState::Computed:
        break;
    }
    texts.underlined = underlinedSource(stats);
    // An unusable parameter gives no distance, and nothing that looks like one; the inches of an
    // earlier series must not be shown as if they belonged to this one. A distance shows rounded
    // up, so that mounting at the number shown is never too close.
    if (!results.hasDistance()) {
        texts.safetyDistanceHint = std::string(NoSafetyDistanceInchText);
        return texts;
    }
    texts.safetyDistance = formatNumber(roundUpMillimetres(distance.millimetres), 5, 0, locale) + " mm";
    texts.safetyDistanceHint = formatNumber(roundUpInches(distance.inches), 5, 1, locale) + " inch";
    if (results.ansiTerms) {
        texts.safetyDistance = inchesFirstText(distance.inches, distance.millimetres, locale);
        texts.safetyDistanceHint = ansiFormulaText(*results.ansiTerms, locale);
    }
    if (results.verdict) {
        texts.verdict = verdictText(*results.verdict, verdictTexts, locale);
        texts.verdictPass = results.verdict->pass;
    }
    return texts;
}

std::string listRowNumberText(std::size_t index)
{
    return std::to_string(index + 1);
}

std::string listStopTimeText(double ms, const NumberLocale& locale)
{
    return formatNumber(ms, 5, 1, locale);
}

} // namespace tarvik
