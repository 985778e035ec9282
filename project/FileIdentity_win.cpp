/*
 * Identifies a path by opening it and combining the volume serial number with the file index.
 * Failures are translated into errno, as callers expect on either system.
 */
#include "project/FileIdentity.h"

#include "core/Win32Files.h"

#include <cerrno>

#include <windows.h>

namespace tarvik {

bool identifyFile(const std::filesystem::path& path, FileIdentity& identity, bool& isFolder)
{
    // No access rights needed to read a file's identity; backup semantics open folders too.
    HANDLE file
        = ::CreateFileW(win32Path(path.native()).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        errno = errnoForWin32Error(::GetLastError());
        return false;
    }
    BY_HANDLE_FILE_INFORMATION info {};
    // The result is kept so that the handle is closed on both outcomes before returning.
    const bool known = ::GetFileInformationByHandle(file, &info);
    ::CloseHandle(file);
    if (!known) {
        errno = EIO;
        return false;
    }
    // The 64-bit index arrives in halves; the high one is widened before the shift so its bits
    // survive.
    identity = { info.dwVolumeSerialNumber, (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow };
    isFolder = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    return true;
}

} // namespace tarvik
