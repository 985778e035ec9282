#include "ui/ResultIndicators.h"

#include "core/Units.h"

#include <cmath>

namespace tarvik {

namespace {

// A statistic that is not finite has no digits to show: the placeholder stands for it.
std::string millisecondsText(double ms, const NumberLocale& locale)
{
    return std::isfinite(ms) ? formatNumber(ms, 5, 0, locale) + " ms" : NoStatisticText;
}

} // namespace

IndicatorTexts computeIndicators(const StopTimeSeries& series, std::size_t listRows, int32_t kind,
    const SafetyDistanceInputs& inputs, const NumberLocale& locale, SafetyDistanceResult& result)
{
    IndicatorTexts texts;
    texts.safetyDistance = NoSafetyDistanceText;
    if (series.empty()) {
        texts.count = "0";
        texts.mean = texts.sigma = texts.meanPlus3Sigma = texts.maximum = NoStatisticText;
        return texts;
    }

    const StopTimeStatistics stats = series.statistics();
    texts.count = formatInteger(stats.Count, 5, 0);
    texts.mean = millisecondsText(stats.Mean, locale);
    texts.sigma = millisecondsText(stats.Sigma, locale);
    texts.meanPlus3Sigma = millisecondsText(stats.MeanPlus3Sigma, locale);
    texts.maximum = millisecondsText(stats.Maximum, locale);
    // The distance follows the rows the user sees, which are the series after each rebuild.
    if (listRows < kMinimumValuesForTestTime)
        return texts;
    if (!stats.HasTestTime) {
        // Ten values whose statistics overflowed: no distance, and no inches of an earlier one.
        result.millimetres = -1;
        texts.safetyDistanceHint = std::string(NoSafetyDistanceInchText);
        return texts;
    }

    texts.underlined
        = stats.Source == TestTimeSource::Maximum ? UnderlinedStatistic::Maximum : UnderlinedStatistic::MeanPlus3Sigma;
    result.millimetres = -1;
    const std::optional<double> mm = safetyDistanceFor(kind, stats.TestTime / 1000.0, inputs);
    if (mm && !std::isfinite(*mm)) {
        // The formula overflowed: no distance, and nothing that looks like one.
        texts.safetyDistanceHint = std::string(NoSafetyDistanceInchText);
        return texts;
    }
    if (mm) {
        result.millimetres = *mm;
        result.inches = *mm / kMillimetresPerInch;
    }
    texts.safetyDistance = formatNumber(result.millimetres, 5, 0, locale) + " mm";
    // Without a computed distance the inches are those of an earlier series; they must not
    // be shown as if they belonged to this one.
    texts.safetyDistanceHint = result.millimetres == -1 ? std::string(NoSafetyDistanceInchText)
                                                        : formatNumber(result.inches, 5, 2, locale) + " inch";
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
