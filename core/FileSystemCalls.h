#pragma once
// The system calls a file save makes, behind a small interface so that tests can make any one
// of them fail (a full disk on the third write, a rename refused) without a broken disk.
//
// Each call behaves as its POSIX namesake: the result, and errno when it fails. The default
// is the real system; ScopedFileSystemCalls replaces it for the life of one scope.
// One implementation per system: FileSystemCalls_posix.cpp, FileSystemCalls_win.cpp (paths are
// UTF-8 there and go to the wide-character Win32 file API).

#include <fcntl.h>
#include <sys/types.h>

#include <cstddef>
#include <string>

// Windows never hands these descriptors to started programs, so it has no flag for it.
#ifndef O_CLOEXEC
#define O_CLOEXEC 0
#endif

namespace tarvik {

class FileSystemCalls {
public:
    virtual ~FileSystemCalls() = default;

    virtual int open(const char* path, int flags, mode_t mode) = 0;
    virtual ssize_t write(int fd, const void* data, size_t size) = 0;
    virtual int fchmod(int fd, mode_t mode) = 0;
    virtual int fsync(int fd) = 0;
    virtual int close(int fd) = 0;
    // linkat(AT_FDCWD, from, AT_FDCWD, to, AT_SYMLINK_FOLLOW): names an unnamed file.
    virtual int link(const char* from, const char* to) = 0;
    virtual int rename(const char* from, const char* to) = 0;
    virtual int unlink(const char* path) = 0;
    // Opens the folder, fsyncs it and closes it: makes a rename in it durable.
    virtual int fsyncFolder(const char* folder) = 0;
};

// The real system calls (on Windows, the same calls made with the Win32 file API).
FileSystemCalls& posixFileSystemCalls();

// What a save needs to know of a path before it writes.
struct PathInfo {
    bool isSymbolicLink = false;
    // False for a folder, a device, a FIFO or a socket: a save replaces only a regular file.
    bool isRegularFile = false;
    // The POSIX permission bits; 0 on Windows, where the replace itself keeps the attributes.
    mode_t permissions = 0;
};

// lstat (followLinks false) or stat: 0, or -1 with errno (ENOENT when nothing is there).
int pathInfo(const std::string& path, bool followLinks, PathInfo& info);

// readlink: the text of the symbolic link `path`, or -1 with errno.
int readSymbolicLink(const std::string& path, std::string& target);

// Whether `c` separates folders in a path: '/' everywhere, '\' too on Windows.
bool isPathSeparator(char c);

// Why the system would refuse `name` (one path component) as a file name, or empty: nothing
// on Linux but what the kernel says; on Windows its naming rules (core/FileNameRules.h).
std::string unusableFileName(const std::string& name);

// The calls in use: the real ones unless a ScopedFileSystemCalls is alive.
FileSystemCalls& fileSystemCalls();

// Puts `calls` in place of the current calls until the end of the scope. For tests; not
// meant to be used from two threads at once.
class ScopedFileSystemCalls {
public:
    explicit ScopedFileSystemCalls(FileSystemCalls& calls);
    ~ScopedFileSystemCalls();
    ScopedFileSystemCalls(const ScopedFileSystemCalls&) = delete;
    ScopedFileSystemCalls& operator=(const ScopedFileSystemCalls&) = delete;

private:
    FileSystemCalls* m_previous;
};

} // namespace tarvik
