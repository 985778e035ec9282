#pragma once
// What a project file says about its measurement, read without its pictures: the values, the
// record and the extension block. The pictures' headers are checked and skipped, their pixels
// never read, so reading many files costs what their values cost.

#include "core/FileResult.h"
#include "project/ProjectExtension.h"
#include "project/ProjectRecord.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

struct ProjectSummary {
    std::vector<double> values;
    ProjectRecord record;
    size_t pictureCount = 0;
    int64_t modified = 0;                      // the file's modification time, seconds since 1970 UTC
    std::optional<ProjectExtension> extension; // when the file holds a valid block
};

// Fails, naming the defect, where readProjectFile would: a file that cannot be opened, is not a
// regular file or is larger than kMaxProjectFileSize, a part cut short, a bad value or record,
// a picture whose headers do not fit the bytes left.
FileResult<ProjectSummary> readProjectSummary(const std::string& path);

} // namespace tarvik
