#pragma once
// The history of the machines tested: every project file below a folder, grouped by machine ID
// and, within a machine, by position (the safety device tested: front light curtain, rear door),
// each position's tests ordered by date with the trend of the test time. A stop time that grows
// from test to test is how a worn brake shows first.

#include "core/MeasurementResults.h"
#include "core/SafetyStandard.h"
#include "core/StopTimeSeries.h"
#include "core/TestDetails.h"
#include "project/ProjectSummary.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace tarvik {

inline constexpr double kDefaultTrendWarningPercent = 10;

enum class DateSource {
    Recorded, // the time of the measurement, from the file's extension block
    Modified, // the file's modification time: the file has no block
};

// One test: one project file, its results recomputed with today's formulas.
struct HistoryTest {
    std::string file;
    std::string machineId; // as stored
    int64_t date = 0;      // seconds since 1970 UTC
    DateSource dateSource = DateSource::Modified;
    StopTimeStatistics statistics; // Count 0 for a file without values
    int32_t kind = 0;
    SafetyStandard standard = SafetyStandard::Iso13855;
    std::optional<double> safetyDistanceMm;
    std::optional<double> mountedDistanceMm;
    std::optional<MountingVerdict> verdict;
    TestDetails details; // why, where and by whom; defaults for files without them

    std::optional<double> testTimeMs() const
    {
        return statistics.hasTestTime ? std::optional<double>(statistics.testTime) : std::nullopt;
    }
};

enum class TrendMark { Steady, Rising, Warning };

// The test time of the latest test that has one, against the one before it and the first.
struct MachineTrend {
    std::optional<double> changeMs;
    std::optional<double> changePercent;
    std::optional<double> changeFromFirstMs;
    std::optional<double> changeFromFirstPercent;
    // The latest test time grew by more than the set percentage, or the latest test failed.
    bool warning = false;
    TrendMark mark = TrendMark::Steady;
};

// One safety device of a machine: its tests and their trend. Tests of different positions are
// never compared with each other.
struct PositionHistory {
    std::string position;      // trimmed, as the latest test stores it; empty: tests without one
    std::vector<size_t> tests; // indexes into MachineHistory::tests, oldest first
    MachineTrend trend;
};

struct MachineHistory {
    std::string machineId;                  // trimmed, as the latest test stores it; empty for files without one
    std::vector<HistoryTest> tests;         // every position's, oldest first
    std::vector<PositionHistory> positions; // ordered by position, tests without one first
    // The trend that needs attention first among the positions' (a warning before a rise), so a
    // machine with one position has that position's trend.
    MachineTrend trend;

    std::vector<HistoryTest> testsOf(const PositionHistory& position) const;
};

struct UnreadableFile {
    std::string file;
    std::string reason;
    std::error_code systemError; // set when the system refused to list or read it
};

struct HistoryScan {
    std::vector<MachineHistory> machines; // ordered by machine ID, files without one last
    std::vector<UnreadableFile> unreadable;
    bool cancelled = false;
};

struct HistoryScanOptions {
    double trendWarningPercent = kDefaultTrendWarningPercent;
    // Asked between files; the scan ends early, with what it read, when it says yes.
    std::function<bool()> cancelled;
    // Told after each file: files read so far, files found so far.
    std::function<void(size_t read, size_t found)> progress;
};

// The project files (*.tPRJ, any case) below `folder`, each once, sorted. A symbolic link is
// followed, but no folder and no file is visited twice, so link loops end. Folders that cannot
// be read go to `unreadable`. Fails only when `folder` itself cannot be read.
FileResult<std::vector<std::string>> findProjectFiles(
    const std::string& folder, std::vector<UnreadableFile>& unreadable, const std::function<bool()>& cancelled = {});

// The test a file's summary gives.
HistoryTest historyTestOf(const std::string& file, const ProjectSummary& summary);

// The key machines are grouped by: the ID trimmed and compared without case.
std::string machineKey(const std::string& machineId);

// `tests` oldest first.
MachineTrend machineTrend(const std::vector<HistoryTest>& tests, double warningPercent);

// The key positions are grouped by: as machineKey.
std::string positionKey(const std::string& position);

// Groups tests by machine and each machine's tests by position, orders the tests by date (then
// file) and gives each position's trend.
std::vector<MachineHistory> groupByMachine(std::vector<HistoryTest> tests, double warningPercent);

// Finds and reads every project file below `folder`. Fails only when `folder` cannot be read.
FileResult<HistoryScan> scanMachineHistory(const std::string& folder, const HistoryScanOptions& options = {});

} // namespace tarvik
