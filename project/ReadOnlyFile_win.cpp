/*
 * Opens, queries and reads a file through Win32 calls and reports failures in errno, as the POSIX
 * side does. The constructor keeps the handle as an integer in m_file, the other methods turn it
 * back with handleOf, and the destructor closes it. A failed open leaves INVALID_HANDLE_VALUE
 * there, so ask isOpen before status or a read.
 */
#include "project/ReadOnlyFile.h"

#include "core/Win32Files.h"

#include <cerrno>

#include <windows.h>

namespace tarvik {
namespace {

HANDLE handleOf(intptr_t file)
{
    return reinterpret_cast<HANDLE>(file);
}

// Has to run straight after the failed call, because a further Win32 call may replace the last
// error.
void setErrnoFromLastError()
{
    errno = errnoForWin32Error(::GetLastError());
}

} // namespace

ReadOnlyFile::ReadOnlyFile(const std::string& path)
    // Others may go on reading, writing or replacing the file while it is read.
    : m_file(reinterpret_cast<intptr_t>(
        ::CreateFileW(win32Path(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)))
{
    if (isOpen())
        return;
    setErrnoFromLastError();
    // Windows opens no folder this way and says "access denied"; Linux opens it and says what it is.
    if (errno == EACCES) {
        const DWORD attributes = ::GetFileAttributesW(win32Path(path).c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            errno = EISDIR;
    }
}

ReadOnlyFile::~ReadOnlyFile()
{
    if (isOpen())
        ::CloseHandle(handleOf(m_file));
}

bool ReadOnlyFile::isOpen() const
{
    return handleOf(m_file) != INVALID_HANDLE_VALUE;
}

bool ReadOnlyFile::status(Status& status) const
{
    BY_HANDLE_FILE_INFORMATION info {};
    if (!::GetFileInformationByHandle(handleOf(m_file), &info)) {
        setErrnoFromLastError();
        return false;
    }
    status.isRegularFile
        = ::GetFileType(handleOf(m_file)) == FILE_TYPE_DISK && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    status.size = (static_cast<uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    // FILETIME counts 100 ns from 1601-01-01.
    const uint64_t ticks
        = (static_cast<uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) | info.ftLastWriteTime.dwLowDateTime;
    // Whole seconds, less the 11,644,473,600 between 1601 and 1970: 116,444,736,000,000,000 ticks
    // give 0.
    status.modified = static_cast<int64_t>(ticks / 10'000'000) - 11'644'473'600;
    return true;
}

bool ReadOnlyFile::readInto(uint64_t offset, std::span<uint8_t> into, size_t& got) const
{
    got = 0;
    while (got < into.size()) {
        // The offset travels with each read, split into 32-bit halves: 0x100000010 becomes Offset
        // 0x10 and OffsetHigh 1.
        OVERLAPPED position {};
        position.Offset = static_cast<DWORD>(offset + got);
        position.OffsetHigh = static_cast<DWORD>((offset + got) >> 32);
        const size_t left = into.size() - got;
        // ReadFile takes a 32-bit count, so one call asks for at most 1 GiB and the loop fetches
        // the rest.
        const DWORD want = left > 0x40000000 ? 0x40000000 : static_cast<DWORD>(left);
        DWORD part = 0;
        if (!::ReadFile(handleOf(m_file), into.data() + got, want, &part, &position)) {
            // A read that starts at the end of a file fails with this code; it counts as success
            // with fewer bytes in `got`.
            if (::GetLastError() == ERROR_HANDLE_EOF)
                break;
            setErrnoFromLastError();
            return false;
        }
        if (part == 0)
            break;
        got += part;
    }
    return true;
}

} // namespace tarvik
