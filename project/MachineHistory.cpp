/*
 * Turns a folder tree of project files into machines, positions and trends. A scan first collects
 * the file paths, then reads each file's summary and recomputes its results into one test, and
 * finally groups the tests. Grouping sorts a machine's tests by date before positions refer to
 * them by index, so the order of that vector must not change afterwards. Unreadable folders and
 * files gather in one shared list and do not stop the scan; cancelling keeps what was read so far.
 */
#include "project/MachineHistory.h"

#include "core/PathText.h"
#include "project/FileIdentity.h"
#include "project/FolderEntries.h"
#include "project/MeasurementProject.h"

#include <QString>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <new>
#include <set>
#include <utility>

namespace tarvik {

namespace {

namespace fs = std::filesystem;

bool hasProjectExtension(const fs::path& path)
{
    const std::string extension = utf8Path(path.extension());
    return extension.size() == 5 && QString::fromStdString(extension).compare(".tPRJ", Qt::CaseInsensitive) == 0;
}

std::string trimmed(const std::string& text)
{
    return QString::fromStdString(text).trimmed().toStdString();
}

} // namespace

FileResult<std::vector<std::string>> findProjectFiles(
    const std::string& folder, std::vector<UnreadableFile>& unreadable, const std::function<bool()>& cancelled)
{
    using Result = FileResult<std::vector<std::string>>;
    const fs::path root = pathFromUtf8(folder);
    FileIdentity rootIdentity;
    bool rootIsFolder = false;
    if (!identifyFile(root, rootIdentity, rootIsFolder))
        return Result::failure(folder + ": " + std::strerror(errno));
    if (!rootIsFolder)
        return Result::failure(folder + ": not a folder");
    std::error_code error;

    std::vector<std::string> files;
    // The root's identity is entered at the start, so a link further down that leads back to it is
    // not walked again.
    std::set<FileIdentity> seen { rootIdentity };
    // Depth-first with a stack of its own: a deep tree cannot exhaust the call stack.
    std::vector<fs::path> folders { root };
    while (!folders.empty()) {
        // Cancelling is not a failure: the files found so far are still sorted and returned as a
        // success, and the caller has to ask the callback itself to learn that the list is
        // partial.
        if (cancelled && cancelled())
            break;
        const fs::path current = std::move(folders.back());
        folders.pop_back();
        const std::vector<fs::path> entries = listFolder(current, error);
        if (error) {
            // Only the folder asked for is a failure (it is taken first); one below it is
            // listed as unreadable.
            if (current == root)
                return Result::failure(folder + ": " + error.message());
            unreadable.push_back({ utf8Path(current), error.message(), error });
            continue;
        }
        for (const fs::path& entry : entries) {
            FileIdentity identity;
            bool isFolder = false;
            // Links are followed; a dangling one is skipped as nothing to read.
            if (!identifyFile(entry, identity, isFolder))
                continue;
            // Checked before the identity is recorded. Otherwise a link named notes.txt to a
            // project file could claim that file's identity first, and the entry with the project
            // extension would be skipped as a duplicate.
            if (!isFolder && !hasProjectExtension(entry))
                continue;
            // Of several paths to the same file or folder, the first one met is kept.
            if (!seen.insert(identity).second)
                continue;
            if (isFolder)
                folders.push_back(entry);
            else
                files.push_back(utf8Path(entry));
        }
    }
    // Folders are listed in no fixed order and walked from a stack, so sorting is what makes the
    // order of the result repeatable.
    std::sort(files.begin(), files.end());
    return Result::success(std::move(files));
}

HistoryTest historyTestOf(const std::string& file, const ProjectSummary& summary)
{
    const ProjectRecordFields fields = summary.record.fields();
    const ProjectExtension* extension = summary.extension ? &*summary.extension : nullptr;
    const SelectedSafetyDevice device = selectedDeviceFromProject(fields, extension, SelectedSafetyDevice {});
    HistoryTest test;
    test.file = file;
    test.machineId = fields.machineId;
    // The date and its source are chosen by the same condition and must stay in step, since the
    // source tells the reader which of the two times this is.
    test.date = extension ? extension->measuredAt : summary.modified;
    test.dateSource = extension ? DateSource::Recorded : DateSource::Modified;
    test.kind = fields.kindNumber;
    test.standard = device.setup.standard;
    test.mountedDistanceMm = device.mountedDistanceMm;
    const MeasurementResults results
        = computeMeasurementResults(summary.values, device.setup, device.mountedDistanceMm);
    // Without statistics the test keeps its default ones, which readers recognise by a count of 0.
    if (results.statistics)
        test.statistics = *results.statistics;
    if (results.hasDistance())
        test.safetyDistanceMm = results.distanceMm;
    test.verdict = results.verdict;
    if (extension)
        test.details = extension->test;
    return test;
}

std::string machineKey(const std::string& machineId)
{
    // Case folding makes the key independent of spelling: " Press-7 " and "PRESS-7" both give
    // "press-7". An ID of spaces alone gives the empty key, the same as no ID.
    return QString::fromStdString(machineId).trimmed().toCaseFolded().toStdString();
}

MachineTrend machineTrend(const std::vector<HistoryTest>& tests, double warningPercent)
{
    // Tests without a test time are left out of the comparison, so the two latest times may come
    // from tests that are not neighbours. With times 100, 104 and 120 ms and a limit of 10, the
    // change is 16 ms or about 15.4 %, which warns, and the change from the first is 20 ms or 20
    // %.
    MachineTrend trend;
    std::vector<double> times;
    for (const HistoryTest& test : tests)
        if (const std::optional<double> time = test.testTimeMs())
            times.push_back(*time);
    const auto percentOf = [](double change, double base) -> std::optional<double> {
        // No percentage can be formed on a base of zero or less; it stays empty rather than
        // becoming infinite.
        if (base <= 0)
            return std::nullopt;
        return change / base * 100;
    };
    if (times.size() >= 2) {
        const double latest = times.back();
        trend.changeMs = latest - times[times.size() - 2];
        trend.changePercent = percentOf(*trend.changeMs, times[times.size() - 2]);
        trend.changeFromFirstMs = latest - times.front();
        trend.changeFromFirstPercent = percentOf(*trend.changeFromFirstMs, times.front());
    }
    // Growth without a percentage counts as too much, because there is no figure to hold against
    // the limit. The limit itself is still allowed: from 100 to 110 ms at 10 % is marked as
    // rising, not as a warning.
    const bool grewTooMuch
        = trend.changeMs && *trend.changeMs > 0 && (!trend.changePercent || *trend.changePercent > warningPercent);
    // Looks at the last test of all, even one that has no test time and so played no part in the
    // changes above.
    const bool latestFailed = !tests.empty() && tests.back().verdict && !tests.back().verdict->pass;
    trend.warning = grewTooMuch || latestFailed;
    trend.mark = trend.warning                  ? TrendMark::Warning
        : trend.changeMs && *trend.changeMs > 0 ? TrendMark::Rising
                                                : TrendMark::Steady;
    return trend;
}

std::string positionKey(const std::string& position)
{
    return machineKey(position);
}

std::vector<HistoryTest> MachineHistory::testsOf(const PositionHistory& position) const
{
    std::vector<HistoryTest> chosen;
    chosen.reserve(position.tests.size());
    // The position holds indexes only, so its tests are copied into a list of their own, in the
    // same order, for machineTrend to compare.
    for (size_t index : position.tests)
        chosen.push_back(tests[index]);
    return chosen;
}

namespace {

// Ranks the marks explicitly, so the choice of a machine's trend does not depend on the order of
// the enumerators.
int attention(TrendMark mark)
{
    return mark == TrendMark::Warning ? 2 : mark == TrendMark::Rising ? 1 : 0;
}

void groupByPosition(MachineHistory& machine, double warningPercent)
{
    std::map<std::string, std::vector<size_t>> byKey;
    // Walking the tests in date order leaves each index list ascending. Its last index is
    // therefore the position's latest test, and indexes of different positions can be compared to
    // see which was tested later.
    for (size_t i = 0; i < machine.tests.size(); ++i)
        byKey[positionKey(machine.tests[i].details.position)].push_back(i);
    // Index of the latest test of the position whose trend the machine currently shows; empty
    // until the first position has been taken, whatever its mark.
    std::optional<size_t> latestOfChosen;
    for (auto& [key, indexes] : byKey) {
        PositionHistory position;
        // The displayed name comes from the latest test's spelling, not from the folded key, and
        // has to be read before the index list is moved away.
        position.position = trimmed(machine.tests[indexes.back()].details.position);
        position.tests = std::move(indexes);
        position.trend = machineTrend(machine.testsOf(position), warningPercent);
        // The trend that needs attention first; between equals, the position tested last.
        if (!latestOfChosen || attention(position.trend.mark) > attention(machine.trend.mark)
            || (attention(position.trend.mark) == attention(machine.trend.mark)
                && position.tests.back() > *latestOfChosen)) {
            machine.trend = position.trend;
            latestOfChosen = position.tests.back();
        }
        machine.positions.push_back(std::move(position));
    }
}

} // namespace

std::vector<MachineHistory> groupByMachine(std::vector<HistoryTest> tests, double warningPercent)
{
    std::map<std::string, std::vector<HistoryTest>> byKey;
    for (HistoryTest& test : tests)
        byKey[machineKey(test.machineId)].push_back(std::move(test));
    std::vector<MachineHistory> machines;
    machines.reserve(byKey.size());
    for (auto& [key, group] : byKey) {
        // The file name breaks ties between equal dates, so which test counts as the latest does
        // not vary from scan to scan.
        std::sort(group.begin(), group.end(), [](const HistoryTest& a, const HistoryTest& b) {
            return std::tie(a.date, a.file) < std::tie(b.date, b.file);
        });
        MachineHistory machine;
        // Read while the group still holds its tests; the next statement moves them out.
        machine.machineId = trimmed(group.back().machineId);
        machine.tests = std::move(group);
        // Needs the tests sorted and already in the machine, as it stores indexes into them.
        groupByPosition(machine, warningPercent);
        machines.push_back(std::move(machine));
    }
    // The files without a machine ID (key "") come last.
    std::stable_partition(
        machines.begin(), machines.end(), [](const MachineHistory& m) { return !m.machineId.empty(); });
    return machines;
}

namespace {

// A file whose values do not fit in memory is one unreadable file; the scan goes on.
FileResult<ProjectSummary> readSummaryWithinMemory(const std::string& file)
{
    try {
        return readProjectSummary(file);
    } catch (const std::bad_alloc&) {
        return FileResult<ProjectSummary>::failure("not enough memory to read it");
    }
}

} // namespace

FileResult<HistoryScan> scanMachineHistory(const std::string& folder, const HistoryScanOptions& options)
{
    HistoryScan scan;
    auto files = findProjectFiles(folder, scan.unreadable, options.cancelled);
    if (!files)
        return FileResult<HistoryScan>::failure(files.error());
    // Asked again because a search that was cancelled returns a plain success with a partial list.
    // The callback must therefore keep saying yes once it has done so.
    scan.cancelled = options.cancelled && options.cancelled();
    std::vector<HistoryTest> tests;
    size_t read = 0;
    for (const std::string& file : files.value()) {
        if (scan.cancelled || (options.cancelled && options.cancelled())) {
            scan.cancelled = true;
            break;
        }
        const FileResult<ProjectSummary> summary = readSummaryWithinMemory(file);
        if (summary) {
            tests.push_back(historyTestOf(file, summary.value()));
        } else {
            // The reader names the file first; the list names it already.
            std::string reason = summary.error();
            // Removes the path and the two characters of ": " after it, and only when the message
            // really begins that way; other messages stay whole.
            if (reason.starts_with(file + ": "))
                reason.erase(0, file.size() + 2);
            scan.unreadable.push_back({ file, std::move(reason), summary.systemError() });
        }
        if (options.progress)
            options.progress(++read, files.value().size());
    }
    // Also reached after cancelling, so the tests read until then are still grouped and given
    // trends.
    scan.machines = groupByMachine(std::move(tests), options.trendWarningPercent);
    return FileResult<HistoryScan>::success(std::move(scan));
}

} // namespace tarvik
