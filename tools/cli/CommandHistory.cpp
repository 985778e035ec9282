// history: every test of every machine below a folder, with the trend of its test time per
// position; with --due, the positions due for a test, one line each.

#include "Commands.h"
#include "core/RetestSchedule.h"
#include "core/SafetyDevice.h"
#include "core/TestReasons.h"
#include "core/UtcTime.h"
#include "project/MachineHistory.h"
#include "project/MachineHistoryCsv.h"
#include "project/MachineHistoryDue.h"

#include <cmath>
#include <ctime>
#include <iostream>

namespace tarvik::cli {
namespace {

// Written when there is not exactly one folder, or when --csv and --due are given together.
constexpr const char* kUsage = "usage: history DIR [--machine ID] [--csv | --due [--within DAYS]] "
                               "[--interval-months N] [--trend-warning-percent P]";

// A whole number from `lowest` to `highest`; nothing, with the usage message written, otherwise.
std::optional<int> wholeOption(
    const ParsedOptions& options, const char* name, int lowest, int highest, const NumberLocale& locale)
{
    // A missing option ends as an error too, with an empty text in the message, so callers ask
    // has() first and keep their default otherwise.
    const std::optional<std::string> text = options.last(name);
    const std::optional<double> value = text ? parseNumberArgument(*text, locale) : std::nullopt;
    // The last test refuses fractions such as 2.5 and also NaN, which passes both range
    // comparisons. What remains lies between two ints, so the cast below cannot overflow.
    if (!value || *value < lowest || *value > highest || std::floor(*value) != *value) {
        usageError(std::string("--") + name + ": not a whole number from " + std::to_string(lowest) + " to "
            + std::to_string(highest) + ": " + text.value_or(""));
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

// A text of the --due list as one field: tabs and line breaks would split the line.
std::string dueField(std::string text)
{
    // The cast to unsigned char keeps UTF-8 text whole: where char is signed, bytes from 0x80 up
    // are negative and would count as below 0x20. A tab, as in "A\tB", becomes a space, "A B".
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = ' ';
    return text;
}

// One line per position that is overdue or due within the rule's days, most due first:
// state, next due date, machine ID, position, last test date, file (tab-separated, ISO dates).
// ExitBadInput when any of them is overdue, so that a scheduled job can mail the list.
int printDueList(const std::vector<MachineHistory>& machines, CalendarDate today, const RetestRule& rule)
{
    bool anyOverdue = false;
    std::string out;
    // The order comes from positionsByDueDate; the loop only leaves lines out.
    for (const DuePosition& due : positionsByDueDate(machines, today, rule)) {
        if (due.status.state == DueState::Fine)
            continue;
        // Stays true once set. A list whose positions are all merely due soon is printed as well
        // but returns ExitOk.
        anyOverdue = anyOverdue || due.status.state == DueState::Overdue;
        // The leading std::string makes every + a concatenation of text. A position without a last
        // test gets an empty file field, so each line keeps its six columns.
        out += std::string(dueStateIdentifier(due.status.state)) + '\t' + isoDate(due.status.nextDue) + '\t'
            + dueField(due.machine->machineId) + '\t' + dueField(due.position->position) + '\t'
            + isoDate(due.status.lastTest) + '\t' + dueField(due.lastTest ? due.lastTest->file : "") + '\n';
    }
    std::cout << out;
    return anyOverdue ? ExitBadInput : ExitOk;
}

// One test as a JSON object. Absent data takes two forms: the statistics keys are there with null,
// while reason_text, mounted_distance_mm and verdict are left out altogether.
std::string testJson(const HistoryTest& test)
{
    // Without values the statistics hold no meaningful mean or maximum, so the three keys below
    // become null instead of a number a reader could take for a measurement.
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
        .number("safety_distance_mm", test.safetyDistanceMm)
        .string("position", test.details.position);
    // A reason without a name gives a null pointer; the key is still written, with an empty text.
    const TestReasonName* reason = testReasonName(test.details.reason);
    json.string("reason", reason ? reason->identifier : "");
    if (!test.details.reasonText.empty())
        json.string("reason_text", test.details.reasonText);
    if (test.mountedDistanceMm)
        json.number("mounted_distance_mm", test.mountedDistanceMm);
    if (test.verdict)
        json.string("verdict", test.verdict->pass ? "pass" : "fail");
    return json.str();
}

// Serves both the trend of a whole machine and that of one position. The result is finished JSON,
// so callers add it with raw(); string() would quote it.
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
    // The comma goes before each item but the first: two items give "[a,b]", none gives "[]".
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
    auto options
        = parseOptions(args, { "machine", "trend-warning-percent", "within", "interval-months" }, { "csv", "due" });
    if (!options)
        return ExitUsage;
    // has() looks at names only, so this refuses the pair --csv --due wherever the two stand among
    // the arguments.
    if (options->positional.size() != 1 || (options->has("csv") && options->has("due")))
        return usageError(kUsage);
    // Scripts give the interval here; the command reads no settings.
    RetestRule rule;
    // Without the option the rule keeps its own default. wholeOption has already written the
    // message when it returns nothing.
    if (options->has("interval-months")) {
        const auto months = wholeOption(*options, "interval-months", 0, kHighestRetestIntervalMonths, context.locale);
        if (!months)
            return ExitUsage;
        rule.intervalMonths = *months;
    }
    // Taken without --due as well, because the rule also decides the due states in the CSV and
    // JSON output.
    if (options->has("within")) {
        const auto days = wholeOption(*options, "within", 0, kHighestDueSoonDays, context.locale);
        if (!days)
            return ExitUsage;
        rule.dueSoonDays = *days;
    }
    // Read once, so a run that crosses midnight still judges every position by the same day. It is
    // the local date, not the UTC one.
    const CalendarDate today = localDateOf(static_cast<long long>(std::time(nullptr)));
    HistoryScanOptions scanOptions;
    if (options->has("trend-warning-percent")) {
        // rangedOption stores here what to return when it refuses the value.
        int exitCode = ExitOk;
        const std::optional<double> value
            = rangedOption(*options, "trend-warning-percent", Parameter::TrendWarningPercent, context.locale, exitCode);
        if (!value)
            return exitCode;
        scanOptions.trendWarningPercent = *value;
    }

    // Comes after all option checks, so a mistyped option is reported without waiting for the scan
    // of the folder.
    FileResult<HistoryScan> scanned = scanMachineHistory(options->positional[0], scanOptions);
    if (!scanned)
        return inputError(scanned.error());
    // Moves only the machines out. The list of unreadable files stays inside `scanned` and is used
    // by reference below, so `scanned` has to live to the end of the function.
    std::vector<MachineHistory> machines = std::move(scanned.value().machines);
    if (const auto machine = options->last("machine")) {
        // Both sides go through machineKey, so IDs match by key and not by the exact text typed.
        // An ID that matches nothing leaves an empty list, which is still a successful run.
        // Unreadable files are not filtered.
        const std::string key = machineKey(*machine);
        std::erase_if(machines, [&](const MachineHistory& m) { return machineKey(m.machineId) != key; });
    }

    const std::vector<UnreadableFile>& unreadable = scanned.value().unreadable;
    // Goes to standard error, so the CSV or due list on standard output holds nothing but data.
    // The JSON output does not call it, as it carries these files under its own key.
    const auto listUnreadable = [&] {
        for (const UnreadableFile& file : unreadable)
            std::cerr << "tarvik-cli: unreadable: " << file.file << ": " << file.reason << "\n";
    };
    if (options->flags.count("csv")) {
        std::cout << machineHistoryCsv(machines, context.locale, today, rule);
        listUnreadable();
        return ExitOk;
    }
    if (options->flags.count("due")) {
        listUnreadable();
        // The only output whose exit code depends on the content: ExitBadInput when a position is
        // overdue.
        return printDueList(machines, today, rule);
    }
    std::string out = "{\"machines\":";
    appendJsonList(out, machines, [&](const MachineHistory& m) {
        // The inner lists are built as text first and then put into the machine's object with
        // raw().
        std::string tests;
        appendJsonList(tests, m.tests, testJson);
        std::string positions;
        appendJsonList(positions, m.positions, [&](const PositionHistory& p) {
            // Uses the same `today` and `rule` as the machine's due state below, so the two are
            // judged alike.
            const RetestStatus status = positionRetestStatus(m, p, today, rule);
            return JsonObject()
                .string("position", p.position)
                .raw("trend", trendJson(p.trend))
                .string("last_test", isoDate(status.lastTest))
                .string("next_due", isoDate(status.nextDue))
                .string("due_state", dueStateIdentifier(status.state))
                .str();
        });
        return JsonObject()
            .string("machine_id", m.machineId)
            .raw("tests", tests)
            .raw("trend", trendJson(m.trend))
            .raw("positions", positions)
            .string("due_state", dueStateIdentifier(machineDueState(m, today, rule)))
            .str();
    });
    // Written even when every file could be read, as an empty list, so readers can rely on the
    // key.
    out += ",\"unreadable\":";
    appendJsonList(out, unreadable,
        [](const UnreadableFile& f) { return JsonObject().string("file", f.file).string("reason", f.reason).str(); });
    out += "}\n";
    std::cout << out;
    return ExitOk;
}

} // namespace tarvik::cli
