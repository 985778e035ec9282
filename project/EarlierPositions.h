#pragma once
// The positions a machine's earlier tests named (front light curtain, rear door), offered when
// the next test's position is chosen. Cheap enough for a dialog that is opening: only the
// project files directly in one folder, the newest names first, within a count and a time.

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace tarvik {

struct EarlierPositionsLimits {
    size_t maxFiles = 200;
    std::chrono::milliseconds maxTime { 250 };
};

// The positions that project files directly in `folder` give for `machineId` (compared as the
// machine history groups machines), each once (compared as the history groups positions), in
// the order of the files' names from the last (project names begin with their date, so the
// newest first). Files that cannot be read are skipped; a folder that cannot be listed gives none.
std::vector<std::string> earlierPositions(
    const std::string& folder, const std::string& machineId, const EarlierPositionsLimits& limits = {});

} // namespace tarvik
