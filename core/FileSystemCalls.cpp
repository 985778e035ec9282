#include "core/FileSystemCalls.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvik {
namespace {

class PosixFileSystemCalls final : public FileSystemCalls {
public:
    int stat(const char* path, struct stat* info) override { return ::stat(path, info); }
    int open(const char* path, int flags, mode_t mode) override { return ::open(path, flags, mode); }
    ssize_t write(int fd, const void* data, size_t size) override { return ::write(fd, data, size); }
    int fchmod(int fd, mode_t mode) override { return ::fchmod(fd, mode); }
    int fsync(int fd) override { return ::fsync(fd); }
    int close(int fd) override { return ::close(fd); }
    int link(const char* from, const char* to) override
    {
        return ::linkat(AT_FDCWD, from, AT_FDCWD, to, AT_SYMLINK_FOLLOW);
    }
    int rename(const char* from, const char* to) override { return ::rename(from, to); }
    int unlink(const char* path) override { return ::unlink(path); }
    int fsyncFolder(const char* folder) override
    {
        const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return -1;
        const int synced = ::fsync(fd);
        const int error = errno;
        ::close(fd);
        errno = error;
        return synced;
    }
};

std::atomic<FileSystemCalls*> g_current { nullptr };

} // namespace

FileSystemCalls& posixFileSystemCalls()
{
    static PosixFileSystemCalls calls;
    return calls;
}

FileSystemCalls& fileSystemCalls()
{
    FileSystemCalls* current = g_current.load();
    return current ? *current : posixFileSystemCalls();
}

ScopedFileSystemCalls::ScopedFileSystemCalls(FileSystemCalls& calls)
    : m_previous(g_current.exchange(&calls))
{
}

ScopedFileSystemCalls::~ScopedFileSystemCalls()
{
    g_current.store(m_previous);
}

} // namespace tarvik
