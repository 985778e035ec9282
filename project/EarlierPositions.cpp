/*
 * Collects the distinct test positions of one machine by listing a folder, ordering its project
 * files by name and reading a summary of each. Machines and positions are compared through
 * machineKey and positionKey, not by their raw text.
 */
#include "project/EarlierPositions.h"

#include "core/PathText.h"
#include "project/FolderEntries.h"
#include "project/MachineHistory.h"
#include "project/ProjectSummary.h"

#include <QString>

#include <algorithm>
#include <new>
#include <set>

namespace tarvik {

std::vector<std::string> earlierPositions(
    const std::string& folder, const std::string& machineId, const EarlierPositionsLimits& limits)
{
    const auto deadline = std::chrono::steady_clock::now() + limits.maxTime;
    const std::string wanted = machineKey(machineId);
    std::error_code error;
    std::vector<std::string> files;
    for (const std::filesystem::path& entry : listFolder(pathFromUtf8(folder), error)) {
        const QString extension = QString::fromStdString(utf8Path(entry.extension()));
        if (extension.compare(QStringLiteral(".tPRJ"), Qt::CaseInsensitive) == 0)
            files.push_back(utf8Path(entry));
    }
    // Sorting through reverse iterators puts the last name first. It must precede the cut, so that
    // the files dropped are those with the earliest names.
    std::sort(files.rbegin(), files.rend());
    if (files.size() > limits.maxFiles)
        files.resize(limits.maxFiles);

    std::vector<std::string> positions;
    std::set<std::string> seen;
    for (const std::string& file : files) {
        // Tested between files, so a read under way is finished and the positions found so far are
        // still returned.
        if (std::chrono::steady_clock::now() > deadline)
            break;
        FileResult<ProjectSummary> summary = FileResult<ProjectSummary>::failure({});
        try {
            summary = readProjectSummary(file);
        } catch (const std::bad_alloc&) {
            continue;
        }
        if (!summary || !summary.value().extension)
            continue;
        if (machineKey(summary.value().record.fields().machineId) != wanted)
            continue;
        const std::string position
            = QString::fromStdString(summary.value().extension->test.position).trimmed().toStdString();
        // The first spelling met for a key is the one kept, trimmed.
        if (!position.empty() && seen.insert(positionKey(position)).second)
            positions.push_back(position);
    }
    return positions;
}

} // namespace tarvik
