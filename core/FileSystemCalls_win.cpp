// The file system calls of a save on Windows: the POSIX calls of the seam made with the
// wide-character Win32 file API. Paths arrive as UTF-8 and go through win32Path (absolute, and
// "\\?\" in front of a long one).
//
// The rename is the replace: ReplaceFileW over an existing file, because it keeps the old file's
// attributes, security and creation time (a plain move would give the report the folder's
// default rights); MoveFileExW(REPLACE_EXISTING | WRITE_THROUGH) where there is none.
// ReplaceFileW is always given a backup name of our own beside the target:
// - without one it may delete the old file before the new one is in place
//   (ERROR_UNABLE_TO_MOVE_REPLACEMENT); with one the old file is only renamed, and a failure
//   renames it back;
// - without one Wine moves the old file aside under a name from GetTempFileNameW ("rf1a2b.tmp",
//   made empty before the move) and leaves that file behind when the move fails, for example
//   when a PDF viewer holds the target open; its buffer for that folder is also only 260
//   characters long.
// The backup is deleted once the new file is in place. A target that another program holds
// open without letting others delete it fails with ETXTBSY, which the save reports as "open in
// another program"; the old file stays as it was.

#include "core/FileSystemCalls.h"

#include "core/FileNameRules.h"
#include "core/Win32Files.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <io.h>
#include <string>

#include <windows.h>

namespace tarvik {
namespace {

int failWithLastError()
{
    errno = errnoForWin32Error(::GetLastError());
    return -1;
}

bool exists(const std::wstring& path)
{
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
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

// A name beside the temporary file ".NAME.XXXXXXXX.tmp" for the old file while it is replaced:
// ".NAME.XXXXXXXX.old", with a number added in the unlikely case that it is taken.
std::wstring backupNameFor(const std::wstring& temporary)
{
    const std::wstring stem = temporary.ends_with(L".tmp") ? temporary.substr(0, temporary.size() - 4) : temporary;
    std::wstring name = stem + L".old";
    for (int number = 2; exists(name) && number < 100; ++number)
        name = stem + L"." + std::to_wstring(number) + L".old";
    return name;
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
            win32Path(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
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
        const std::wstring source = win32Path(from);
        const std::wstring target = win32Path(to);
        if (!exists(target)) {
            if (::MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
                return 0;
            return failWithLastError();
        }
        const std::wstring backup = backupNameFor(source);
        if (::ReplaceFileW(
                target.c_str(), source.c_str(), backup.c_str(), REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
            // The old file's name goes now, its bytes when the last program holding it lets go.
            ::DeleteFileW(backup.c_str());
            return 0;
        }
        const DWORD error = ::GetLastError();
        // The old file was renamed to the backup, the new one could not take its name: put the
        // old one back, so that the target is as it was.
        if (!exists(target) && exists(backup))
            ::MoveFileExW(backup.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
        // Windows says "sharing violation", Wine "access denied" for a file held open.
        errno = (error == ERROR_ACCESS_DENIED && heldOpenElsewhere(target)) ? ETXTBSY : errnoForWin32Error(error);
        return -1;
    }

    int unlink(const char* path) override { return ::DeleteFileW(win32Path(path).c_str()) ? 0 : failWithLastError(); }

    // The replace and the move write through; Windows cannot flush a folder.
    int fsyncFolder(const char*) override { return 0; }
};

} // namespace

int pathInfo(const std::string& path, bool, PathInfo& info)
{
    // Links are not followed on Windows: a save replaces what is at the path.
    const std::wstring wide = win32Path(path);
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
