#include "project/ReadOnlyFile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvik {

ReadOnlyFile::ReadOnlyFile(const std::string& path)
    // Without O_NONBLOCK, opening a FIFO named like a project would wait for a writer.
    : m_file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY))
{
}

ReadOnlyFile::~ReadOnlyFile()
{
    if (m_file >= 0)
        ::close(static_cast<int>(m_file));
}

bool ReadOnlyFile::isOpen() const
{
    return m_file >= 0;
}

bool ReadOnlyFile::status(Status& status) const
{
    struct stat info { };
    if (::fstat(static_cast<int>(m_file), &info) != 0)
        return false;
    status.isRegularFile = S_ISREG(info.st_mode);
    status.size = static_cast<uint64_t>(info.st_size);
    status.modified = static_cast<int64_t>(info.st_mtime);
    return true;
}

bool ReadOnlyFile::readAt(uint64_t offset, size_t count, std::vector<uint8_t>& into, size_t at) const
{
    into.resize(at + count);
    size_t done = 0;
    while (done < count) {
        const ssize_t got = ::pread(
            static_cast<int>(m_file), into.data() + at + done, count - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        done += static_cast<size_t>(got);
    }
    into.resize(at + done);
    return true;
}

} // namespace tarvik
