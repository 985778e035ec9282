/*
 * Prepares paths for the wide-character Win32 calls and maps their error codes to errno values. A
 * UTF-8 path is widened first, then made absolute, and gets the long-path prefix only when its
 * length requires it.
 */
#include "core/Win32Files.h"

#include <cerrno>

#include <windows.h>

namespace tarvik {
namespace {

std::wstring wideFromUtf8(std::string_view text)
{
    if (text.empty())
        return {};
    // The first call only measures. The length is passed explicitly, so the size counts no
    // terminator and the string needs no trimming.
    const int size = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

} // namespace

std::wstring win32Path(const std::wstring& wide)
{
    // A path that already has the prefix is returned as it is, so calling this twice doesn't
    // prefix it twice.
    if (wide.empty() || wide.starts_with(LR"(\\?\)"))
        return wide;
    // With no buffer the result includes the terminating null; the second call returns the length
    // without it, hence the resize.
    DWORD size = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return wide;
    std::wstring full(size, L'\0');
    size = ::GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
    full.resize(size);
    // A file name of up to 12 characters must still fit below the limit (CreateDirectoryW's rule).
    if (full.size() < MAX_PATH - 12)
        return full;
    // A network path takes the UNC form in place of its two leading backslashes: \\server\share
    // becomes \\?\UNC\server\share.
    if (full.starts_with(LR"(\\)"))
        return LR"(\\?\UNC\)" + full.substr(2);
    return LR"(\\?\)" + full;
}

std::wstring win32Path(std::string_view utf8)
{
    return win32Path(wideFromUtf8(utf8));
}

int errnoForWin32Error(unsigned long error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_CANNOT_MAKE:
    case ERROR_PRIVILEGE_NOT_HELD:
        return EACCES;
    // Codes for a file that is in use are kept apart from a denied access, so callers can tell the
    // two cases apart.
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
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    default:
        return EIO;
    }
}

} // namespace tarvik
