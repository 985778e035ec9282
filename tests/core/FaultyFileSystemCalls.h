#pragma once
// File system calls that fail on purpose: the Nth call of one kind (and, unless told otherwise,
// every later one of that kind, as a full disk does) fails with a chosen errno. Every other
// call goes to the real system. Writes can be cut into small pieces, so that a save makes many
// writes and "a later write" exists also for a small file.

#include "core/FileSystemCalls.h"

#include <array>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <string_view>

namespace tarvik::test {

enum class FsCall { Open, Write, Fchmod, Fsync, Close, Link, Rename, Unlink, FsyncFolder, Count };

inline std::string_view fsCallName(FsCall call)
{
    constexpr std::array<std::string_view, static_cast<size_t>(FsCall::Count)> names { "open", "write", "fchmod",
        "fsync", "close", "link", "rename", "unlink", "folder fsync" };
    return names[static_cast<size_t>(call)];
}

struct FsFault {
    FsCall call = FsCall::Count; // Count: nothing fails
    int from = 1;                // the first failing call of that kind, counted from 1
    int error = EIO;
    int times = INT_MAX; // how many calls fail from `from` on
};

class FaultyFileSystemCalls final : public FileSystemCalls {
public:
    explicit FaultyFileSystemCalls(FsFault fault, size_t maxWriteBytes = SIZE_MAX)
        : m_fault(fault)
        , m_maxWriteBytes(maxWriteBytes)
    {
    }

    int calls(FsCall call) const { return m_counts[static_cast<size_t>(call)]; }

    int open(const char* path, int flags, mode_t mode) override
    {
        return fails(FsCall::Open) ? -1 : real().open(path, flags, mode);
    }
    ssize_t write(int fd, const void* data, size_t size) override
    {
        return fails(FsCall::Write) ? -1 : real().write(fd, data, size < m_maxWriteBytes ? size : m_maxWriteBytes);
    }
    int fchmod(int fd, mode_t mode) override { return fails(FsCall::Fchmod) ? -1 : real().fchmod(fd, mode); }
    int fsync(int fd) override { return fails(FsCall::Fsync) ? -1 : real().fsync(fd); }
    int close(int fd) override
    {
        // Linux releases the descriptor also when close reports an error.
        const int result = real().close(fd);
        return fails(FsCall::Close) ? -1 : result;
    }
    int link(const char* from, const char* to) override { return fails(FsCall::Link) ? -1 : real().link(from, to); }
    int rename(const char* from, const char* to) override
    {
        return fails(FsCall::Rename) ? -1 : real().rename(from, to);
    }
    int unlink(const char* path) override { return fails(FsCall::Unlink) ? -1 : real().unlink(path); }
    int fsyncFolder(const char* folder) override
    {
        return fails(FsCall::FsyncFolder) ? -1 : real().fsyncFolder(folder);
    }

private:
    static FileSystemCalls& real() { return posixFileSystemCalls(); }

    bool fails(FsCall call)
    {
        const int n = ++m_counts[static_cast<size_t>(call)];
        if (call != m_fault.call || n < m_fault.from || n - m_fault.from >= m_fault.times)
            return false;
        errno = m_fault.error;
        return true;
    }

    FsFault m_fault;
    size_t m_maxWriteBytes;
    std::array<int, static_cast<size_t>(FsCall::Count)> m_counts {};
};

} // namespace tarvik::test
