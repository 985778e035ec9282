#pragma once
// The system calls a file save makes, behind a small interface so that tests can make any one
// of them fail (a full disk on the third write, a rename refused) without a broken disk.
//
// Each call behaves as its POSIX namesake: the result, and errno when it fails. The default
// is the real system; ScopedFileSystemCalls replaces it for the life of one scope.

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

namespace tarvik {

class FileSystemCalls {
public:
    virtual ~FileSystemCalls() = default;

    // stat(): what is at `path`, following symbolic links.
    virtual int stat(const char* path, struct stat* info) = 0;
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

// The real system calls.
FileSystemCalls& posixFileSystemCalls();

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
