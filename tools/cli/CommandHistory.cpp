// history: every test of every machine below a folder, with the trend of its test time.

#include "Commands.h"
#include "core/SafetyDevice.h"
#include "core/UtcTime.h"
#include "project/MachineHistory.h"
#include "project/MachineHistoryCsv.h"

#include <iostream>

namespace tarvik::cli {
namespace {

constexpr const char* kUsage = "usage: history DIR [--machine ID] [--csv] [--trend-warning-percent P]";

std::string testJson(const HistoryTest& test)
{
    const bool any = test.statistics.count > 0;
    JsonObject json;
    json.string("file", test.file)
        .string("measured_at", formatUtcIso8601(test.date))
        .string("date_source", test.dateSource == DateSource::Recorded ? "recorded" : "modified")
        .number("count", test.statistics.count)
        .number("mean_ms", any ? std::optional(test.statistics.mean) : std::nullopt)
        .number("max_ms", any ? std::optional(test.statistics.maximum) : std::nullopt)
        .number("mean_plus_3sigma_ms", any ? std::optional(test.statistics.meanPlus3Sigma) : std::nullopt)
        .number("test_time_ms", test.testTimeMs())
        .string("kind", kindIdentifier(test.kind))
        .string("standard", standardIdentifier(test.standard))
        .number("safety_distance_mm", test.safetyDistanceMm);
    if (test.mountedDistanceMm)
        json.number("mounted_distance_mm", test.mountedDistanceMm);
    if (test.verdict)
        json.string("verdict", test.verdict->pass ? "pass" : "fail");
    return json.str();
}

std::string trendJson(const MachineTrend& trend)
{
    JsonObject json;
    json.number("change_ms", trend.changeMs)
        .number("change_percent", trend.changePercent)
        .number("change_from_first_ms", trend.changeFromFirstMs)
        .number("change_from_first_percent", trend.changeFromFirstPercent)
        .boolean("warning", trend.warning)
        .string("mark",
            trend.mark == TrendMark::Warning      ? "warning"
                : trend.mark == TrendMark::Rising ? "rising"
                                                  : "steady");
    return json.str();
}

// Appends to `out`: a history of thousands of tests is one long text.
template <typename T, typename F> void appendJsonList(std::string& out, const std::vector<T>& items, F json)
{
    out += '[';
    for (size_t i = 0; i < items.size(); ++i) {
        if (i)
            out += ',';
        out += json(items[i]);
    }
    out += ']';
}

} // namespace

int runHistory(const Context& context, const Args& args)
{
    auto options = parseOptions(args, { "machine", "trend-warning-percent" }, { "csv" });
    if (!options)
        return ExitUsage;
    if (options->positional.size() != 1)
        return usageError(kUsage);
    HistoryScanOptions scanOptions;
    if (options->has("trend-warning-percent")) {
        int exitCode = ExitOk;
        const std::optional<double> value
            = rangedOption(*options, "trend-warning-percent", Parameter::TrendWarningPercent, context.locale, exitCode);
        if (!value)
            return exitCode;
        scanOptions.trendWarningPercent = *value;
    }

    FileResult<HistoryScan> scanned = scanMachineHistory(options->positional[0], scanOptions);
    if (!scanned)
        return inputError(scanned.error());
    std::vector<MachineHistory> machines = std::move(scanned.value().machines);
    if (const auto machine = options->last("machine")) {
        const std::string key = machineKey(*machine);
        std::erase_if(machines, [&](const MachineHistory& m) { return machineKey(m.machineId) != key; });
    }

    const std::vector<UnreadableFile>& unreadable = scanned.value().unreadable;
    if (options->flags.count("csv")) {
        std::cout << machineHistoryCsv(machines, context.locale);
        for (const UnreadableFile& file : unreadable)
            std::cerr << "tarvik-cli: unreadable: " << file.file << ": " << file.reason << "\n";
        return ExitOk;
    }
    std::string out = "{\"machines\":";
    appendJsonList(out, machines, [](const MachineHistory& m) {
        std::string tests;
        appendJsonList(tests, m.tests, testJson);
        return JsonObject()
            .string("machine_id", m.machineId)
            .raw("tests", tests)
            .raw("trend", trendJson(m.trend))
            .str();
    });
    out += ",\"unreadable\":";
    appendJsonList(out, unreadable,
        [](const UnreadableFile& f) { return JsonObject().string("file", f.file).string("reason", f.reason).str(); });
    out += "}\n";
    std::cout << out;
    return ExitOk;
}

} // namespace tarvik::cli
