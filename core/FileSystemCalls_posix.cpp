// The file system calls of a save on Linux and other POSIX systems.

#include "core/FileSystemCalls.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tarvik {
namespace {

// Holds no state and passes results and errno through unchanged, so short writes and interrupted
// calls are left to the caller. The leading :: is needed: without it each method would call
// itself.
class PosixFileSystemCalls final : public FileSystemCalls {
public:
    int open(const char* path, int flags, mode_t mode) override { return ::open(path, flags, mode); }
    ssize_t write(int fd, const void* data, size_t size) override { return ::write(fd, data, size); }
    int fchmod(int fd, mode_t mode) override { return ::fchmod(fd, mode); }
    int fsync(int fd) override { return ::fsync(fd); }
    int close(int fd) override { return ::close(fd); }
    int link(const char* from, const char* to) override
    {
        // With this flag a `from` that is a symbolic link, such as a /proc/self/fd entry, stands
        // for the file behind it.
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
        // Kept because close may overwrite errno, and the caller needs the reason fsync failed.
        const int error = errno;
        ::close(fd);
        errno = error;
        return synced;
    }
};

} // namespace

int pathInfo(const std::string& path, bool followLinks, PathInfo& info)
{
    struct stat status { };
    // On failure `info` stays untouched. When links are followed, isSymbolicLink comes out false.
    if ((followLinks ? ::stat(path.c_str(), &status) : ::lstat(path.c_str(), &status)) != 0)
        return -1;
    info.isSymbolicLink = S_ISLNK(status.st_mode);
    info.isRegularFile = S_ISREG(status.st_mode);
    info.permissions = status.st_mode & 07777;
    return 0;
}

int readSymbolicLink(const std::string& path, std::string& target)
{
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t got = ::readlink(path.c_str(), buffer.data(), buffer.size());
        if (got < 0)
            return -1;
        // readlink cuts a long text without an error and adds no terminator, so a full buffer may
        // be incomplete: a target of 256 bytes is read again with 512.
        if (static_cast<size_t>(got) < buffer.size()) {
            target.assign(buffer.data(), static_cast<size_t>(got));
            return 0;
        }
        buffer.resize(buffer.size() * 2);
    }
}

bool isPathSeparator(char c)
{
    return c == '/';
}

std::string unusableFileName(const std::string&)
{
    return {};
}

FileSystemCalls& posixFileSystemCalls()
{
    // Built on first use, so it is ready even for callers that run during static initialisation.
    static PosixFileSystemCalls calls;
    return calls;
}

} // namespace tarvik
