/*
 * Writes one CSV row per test, machine by machine and oldest test first within each. For each
 * machine the retest status of every position is worked out once and then shared by that
 * position's rows. Each cell passes through the same quoting step, and numbers are rounded and
 * formatted for the locale before that. The header and the rows are separate lists whose columns
 * must be kept in the same order.
 */
#include "project/MachineHistoryCsv.h"

#include "core/SafetyDevice.h"
#include "core/TestReasons.h"
#include "core/UtcTime.h"
#include "project/MachineHistoryDue.h"

#include <cmath>
#include <initializer_list>
#include <optional>
#include <vector>

namespace tarvik {

namespace {

std::string csvField(const std::string& text, char separator)
{
    // Only text holding the separator, a quote or a line break needs quoting. Inside quotes a
    // quote is doubled, so 5" pipe becomes "5"" pipe".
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
    // Scaling by 1000 and back rounds to three decimals: 12.34567 becomes 12346 / 1000, which is
    // 12.346. The empty second setting keeps thousands separators out.
    return formatGeneral(std::round(*value * 1000) / 1000, { locale.decimalSeparator, "" });
}

// "after-repair", or "other: why" with the reason's text.
std::string reasonField(const TestDetails& details)
{
    const TestReasonName* name = testReasonName(details.reason);
    // A reason without a known name gives an empty cell instead of reading through a null pointer.
    std::string field = name ? name->identifier : "";
    if (details.reason == TestReason::Other && !details.reasonText.empty())
        field += ": " + details.reasonText;
    return field;
}

} // namespace

std::string machineHistoryCsv(
    std::span<const MachineHistory> machines, const NumberLocale& locale, CalendarDate today, const RetestRule& rule)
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
        "test_time_ms", "kind", "standard", "safety_distance_mm", "mounted_distance_mm", "verdict", "file", "position",
        "reason", "last_test", "next_due", "due_state" });
    for (const MachineHistory& machine : machines) {
        std::vector<const RetestStatus*> statusOfTest(machine.tests.size());
        std::vector<RetestStatus> statuses;
        // The reserve is required, not just faster: statusOfTest keeps pointers to elements of
        // this vector, and a reallocation during the loop would leave them dangling.
        statuses.reserve(machine.positions.size());
        for (const PositionHistory& position : machine.positions) {
            statuses.push_back(positionRetestStatus(machine, position, today, rule));
            for (size_t index : position.tests)
                statusOfTest[index] = &statuses.back();
        }
        for (size_t i = 0; i < machine.tests.size(); ++i) {
            const HistoryTest& test = machine.tests[i];
            // Null for a test that no position lists; its three due columns then stay empty.
            const RetestStatus* status = statusOfTest[i];
            // Without values the mean, maximum and sigma cells are left empty, so that default
            // figures are not taken for measured ones.
            const bool any = test.statistics.count > 0;
            line({ machine.machineId, formatUtcIso8601(test.date),
                test.dateSource == DateSource::Recorded ? "recorded" : "modified",
                std::to_string(test.statistics.count), any ? number(test.statistics.mean, locale) : "",
                any ? number(test.statistics.maximum, locale) : "",
                any ? number(test.statistics.meanPlus3Sigma, locale) : "", number(test.testTimeMs(), locale),
                kindIdentifier(test.kind), standardIdentifier(test.standard), number(test.safetyDistanceMm, locale),
                number(test.mountedDistanceMm, locale), test.verdict ? (test.verdict->pass ? "pass" : "fail") : "",
                test.file, test.details.position, reasonField(test.details), status ? isoDate(status->lastTest) : "",
                status ? isoDate(status->nextDue) : "", status ? dueStateIdentifier(status->state) : "" });
        }
    }
    return csv;
}

} // namespace tarvik
