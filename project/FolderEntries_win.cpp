/*
 * Lists the direct entries of one folder with the Win32 find functions, using the folder path plus
 * a star as the search pattern. Win32 errors are reported as errno values in the generic category,
 * and an error part way through discards the entries gathered so far.
 */
#include "project/FolderEntries.h"

#include "core/Win32Files.h"

#include <windows.h>

namespace tarvik {

std::vector<std::filesystem::path> listFolder(const std::filesystem::path& folder, std::error_code& error)
{
    error.clear();
    std::vector<std::filesystem::path> entries;
    std::wstring pattern = win32Path(folder.native());
    if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L'/')
        pattern += L'\\';
    pattern += L'*';
    WIN32_FIND_DATAW found {};
    HANDLE search = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) {
        error = std::error_code(errnoForWin32Error(::GetLastError()), std::generic_category());
        return entries;
    }
    do {
        const std::wstring_view name(found.cFileName);
        if (name != L"." && name != L"..")
            entries.push_back(folder / found.cFileName);
    } while (::FindNextFileW(search, &found));
    // Read before FindClose, which may set a last error of its own.
    const DWORD last = ::GetLastError();
    ::FindClose(search);
    if (last != ERROR_NO_MORE_FILES) {
        error = std::error_code(errnoForWin32Error(last), std::generic_category());
        entries.clear();
    }
    return entries;
}

} // namespace tarvik
