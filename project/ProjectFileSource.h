#pragma once
// A project file opened for the readers (readProjectFile, readProjectSummary) through the
// system's seam (project/ReadOnlyFile.h): a regular file no larger than kMaxProjectFileSize,
// read where the reader asks, inside the size it had when it was opened.

#include "core/FileResult.h"
#include "project/ProjectFile.h"
#include "project/ReadOnlyFile.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tarvik {

class ProjectFileSource final : public ProjectByteSource {
public:
    explicit ProjectFileSource(const std::string& path);

    // Success, or why the file cannot be read as a project ("<path>: <reason>"); where the
    // system refused, the failure carries its code.
    const FileStatus& opened() const { return m_opened; }
    int64_t modified() const { return m_status.modified; }

    uint64_t size() const override { return m_status.size; }
    FileStatus read(uint64_t offset, std::span<uint8_t> into) override;

private:
    std::optional<ReadOnlyFile> m_file;
    ReadOnlyFile::Status m_status;
    FileStatus m_opened = FileStatus::success({});
};

} // namespace tarvik
