#include "project/ProjectFileSource.h"

#include "core/FileSystemCalls.h"

#include <cerrno>

namespace tarvik {
namespace {

// The system's reason for the call that just failed, in words and as a portable code.
FileStatus systemFailure(const std::string& prefix)
{
    const std::error_code code(errno, std::generic_category());
    return FileStatus::failure(prefix + code.message(), code);
}

} // namespace

ProjectFileSource::ProjectFileSource(const std::string& path)
{
    // A device is not opened at all: opening a serial port alone can switch its lines.
    PathInfo info;
    if (pathInfo(path, true, info) == 0 && !info.isRegularFile) {
        m_opened = FileStatus::failure(path + ": not a regular file");
        return;
    }
    m_file.emplace(path);
    if (!m_file->isOpen() || !m_file->status(m_status))
        m_opened = systemFailure(path + ": ");
    // Opening a FIFO never waits (ReadOnlyFile); a FIFO or a device has no end to read to.
    else if (!m_status.isRegularFile)
        m_opened = FileStatus::failure(path + ": not a regular file");
    else if (m_status.size > kMaxProjectFileSize)
        m_opened = FileStatus::failure(path + ": file of " + std::to_string(m_status.size) + " bytes is larger than "
            + std::to_string(kMaxProjectFileSize));
    if (!m_opened)
        m_status.size = 0;
}

FileStatus ProjectFileSource::read(uint64_t offset, std::span<uint8_t> into)
{
    if (!m_file)
        return m_opened;
    size_t got = 0;
    if (!m_file->readInto(offset, into, got))
        return systemFailure({});
    if (got < into.size())
        return FileStatus::failure("file became shorter while it was read");
    return FileStatus::success({});
}

} // namespace tarvik
