// The file system calls of a save on Windows: the POSIX calls of the seam made with the
// wide-character Win32 file API. Paths arrive as UTF-8; they are made absolute (ReplaceFileW
// under Wine refuses relative ones) and get the "\\?\" prefix when they are longer than the
// classic 260 characters.
//
// The rename is the replace: ReplaceFileW over an existing file (it keeps the old file's
// attributes and security), MoveFileExW(REPLACE_EXISTING | WRITE_THROUGH) where there is none.
// A target that another program holds open without letting others delete it fails with ETXTBSY,
// which the save reports as "open in another program"; the old file stays as it was.

#include "core/FileSystemCalls.h"

#include "core/FileNameRules.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <io.h>
#include <string>

#include <windows.h>

namespace tarvik {
namespace {

std::wstring fromUtf8(const std::string& text)
{
    if (text.empty())
        return {};
    const int size = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

// The absolute wide path, with the long-path prefix where it is needed.
std::wstring systemPath(const char* path)
{
    const std::wstring wide = fromUtf8(path);
    if (wide.rfind(LR"(\\?\)", 0) == 0)
        return wide;
    DWORD size = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return wide;
    std::wstring full(size, L'\0');
    size = ::GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
    full.resize(size);
    if (full.size() < MAX_PATH - 12)
        return full;
    if (full.rfind(LR"(\\)", 0) == 0)
        return LR"(\\?\UNC\)" + full.substr(2);
    return LR"(\\?\)" + full;
}

// errno for the Win32 error of the call that just failed.
int errnoFor(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_CANNOT_MAKE:
        return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
    case ERROR_USER_MAPPED_FILE:
        return ETXTBSY;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
        return EINVAL;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    case ERROR_INVALID_HANDLE:
        return EBADF;
    default:
        return EIO;
    }
}

int failWithLastError()
{
    errno = errnoFor(::GetLastError());
    return -1;
}

// Whether another program holds `path` open without letting it be deleted or replaced.
bool heldOpenElsewhere(const std::wstring& path)
{
    HANDLE probe = ::CreateFileW(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe == INVALID_HANDLE_VALUE)
        return ::GetLastError() == ERROR_SHARING_VIOLATION;
    ::CloseHandle(probe);
    return false;
}

HANDLE handleOf(int fd)
{
    return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

class WindowsFileSystemCalls final : public FileSystemCalls {
public:
    int open(const char* path, int flags, mode_t) override
    {
        // A save creates its temporary file (O_CREAT | O_EXCL) and writes it; nothing else.
        if ((flags & O_CREAT) == 0 || (flags & O_EXCL) == 0) {
            errno = EINVAL;
            return -1;
        }
        HANDLE file = ::CreateFileW(
            systemPath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return failWithLastError();
        const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(file), _O_WRONLY | _O_BINARY);
        if (fd < 0) {
            ::CloseHandle(file);
            errno = EMFILE;
        }
        return fd;
    }

    ssize_t write(int fd, const void* data, size_t size) override
    {
        DWORD written = 0;
        const DWORD chunk = size > UINT_MAX ? UINT_MAX : static_cast<DWORD>(size);
        if (!::WriteFile(handleOf(fd), data, chunk, &written, nullptr))
            return failWithLastError();
        return static_cast<ssize_t>(written);
    }

    // ReplaceFileW gives the new file the old one's attributes and security.
    int fchmod(int, mode_t) override { return 0; }

    int fsync(int fd) override { return ::FlushFileBuffers(handleOf(fd)) ? 0 : failWithLastError(); }

    int close(int fd) override { return ::_close(fd) == 0 ? 0 : -1; }

    // Not used: Windows has no unnamed files to name.
    int link(const char*, const char*) override
    {
        errno = ENOSYS;
        return -1;
    }

    int rename(const char* from, const char* to) override
    {
        const std::wstring source = systemPath(from);
        const std::wstring target = systemPath(to);
        if (::GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES) {
            if (::MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
                return 0;
            return failWithLastError();
        }
        if (::ReplaceFileW(target.c_str(), source.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
            return 0;
        const DWORD error = ::GetLastError();
        // Windows says "sharing violation", Wine "access denied" for a file held open.
        errno = (error == ERROR_ACCESS_DENIED && heldOpenElsewhere(target)) ? ETXTBSY : errnoFor(error);
        return -1;
    }

    int unlink(const char* path) override { return ::DeleteFileW(systemPath(path).c_str()) ? 0 : failWithLastError(); }

    // The replace and the move write through; Windows cannot flush a folder.
    int fsyncFolder(const char*) override { return 0; }
};

} // namespace

int pathInfo(const std::string& path, bool, PathInfo& info)
{
    // Links are not followed on Windows: a save replaces what is at the path.
    const std::wstring wide = systemPath(path.c_str());
    WIN32_FILE_ATTRIBUTE_DATA data {};
    if (!::GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data))
        return failWithLastError();
    info.isSymbolicLink = false;
    info.isRegularFile = (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
    info.permissions = 0;
    if (info.isRegularFile) {
        // A device name (NUL, COM1) or a named pipe can pass the attributes; its handle tells.
        HANDLE probe
            = ::CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (probe != INVALID_HANDLE_VALUE) {
            info.isRegularFile = ::GetFileType(probe) == FILE_TYPE_DISK;
            ::CloseHandle(probe);
        }
    }
    return 0;
}

int readSymbolicLink(const std::string&, std::string&)
{
    errno = EINVAL;
    return -1;
}

bool isPathSeparator(char c)
{
    return c == '/' || c == '\\';
}

std::string unusableFileName(const std::string& name)
{
    return windowsFileNameProblem(name);
}

FileSystemCalls& posixFileSystemCalls()
{
    static WindowsFileSystemCalls calls;
    return calls;
}

} // namespace tarvik
