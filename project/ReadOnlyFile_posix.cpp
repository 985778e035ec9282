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
    // Reading then waits for data as it should: a values file piped in comes as it is written,
    // and a FIFO without a writer reads as empty.
    if (m_file >= 0) {
        const int flags = ::fcntl(static_cast<int>(m_file), F_GETFL);
        if (flags >= 0)
            ::fcntl(static_cast<int>(m_file), F_SETFL, flags & ~O_NONBLOCK);
    }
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

bool ReadOnlyFile::readInto(uint64_t offset, std::span<uint8_t> into, size_t& got) const
{
    got = 0;
    while (got < into.size()) {
        const int fd = static_cast<int>(m_file);
        ssize_t part = ::pread(fd, into.data() + got, into.size() - got, static_cast<off_t>(offset + got));
        // A pipe cannot be read at an offset; it is read in order, where the last read ended.
        if (part < 0 && errno == ESPIPE)
            part = ::read(fd, into.data() + got, into.size() - got);
        if (part < 0 && errno == EINTR)
            continue;
        if (part < 0)
            return false;
        if (part == 0)
            break;
        got += static_cast<size_t>(part);
    }
    return true;
}

} // namespace tarvik
