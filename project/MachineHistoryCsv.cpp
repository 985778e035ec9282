#include "project/MachineHistoryCsv.h"

#include "core/SafetyDevice.h"
#include "core/UtcTime.h"

#include <cmath>
#include <initializer_list>
#include <optional>

namespace tarvik {

namespace {

std::string csvField(const std::string& text, char separator)
{
    if (text.find_first_of(std::string { separator, '"', '\n', '\r' }) == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string number(std::optional<double> value, const NumberLocale& locale)
{
    // A statistic that overflowed is no number: an empty cell, never "INF".
    if (!value || !std::isfinite(*value))
        return {};
    // Up to three decimals, as the values were measured; no thousands separators in a cell.
    // Beyond 15 digits rounding to decimals means nothing (and would overflow): the marked
    // scientific form.
    if (std::fabs(*value) >= kLargestFixedValue)
        return formatScientific(*value, locale);
    return formatGeneral(std::round(*value * 1000) / 1000, { locale.decimalSeparator, "" });
}

} // namespace

std::string machineHistoryCsv(std::span<const MachineHistory> machines, const NumberLocale& locale)
{
    const char separator = locale.decimalSeparator == "," ? ';' : ',';
    std::string csv;
    const auto line = [&](std::initializer_list<std::string> fields) {
        bool first = true;
        for (const std::string& field : fields) {
            if (!first)
                csv += separator;
            csv += csvField(field, separator);
            first = false;
        }
        csv += "\r\n";
    };
    line({ "machine_id", "measured_at", "date_source", "count", "mean_ms", "max_ms", "mean_plus_3sigma_ms",
        "test_time_ms", "kind", "standard", "safety_distance_mm", "mounted_distance_mm", "verdict", "file" });
    for (const MachineHistory& machine : machines) {
        for (const HistoryTest& test : machine.tests) {
            const bool any = test.statistics.count > 0;
            line({ machine.machineId, formatUtcIso8601(test.date),
                test.dateSource == DateSource::Recorded ? "recorded" : "modified",
                std::to_string(test.statistics.count), any ? number(test.statistics.mean, locale) : "",
                any ? number(test.statistics.maximum, locale) : "",
                any ? number(test.statistics.meanPlus3Sigma, locale) : "", number(test.testTimeMs(), locale),
                kindIdentifier(test.kind), standardIdentifier(test.standard), number(test.safetyDistanceMm, locale),
                number(test.mountedDistanceMm, locale), test.verdict ? (test.verdict->pass ? "pass" : "fail") : "",
                test.file });
        }
    }
    return csv;
}

} // namespace tarvik
