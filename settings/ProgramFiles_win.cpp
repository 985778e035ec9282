// Where the program's files lie on Windows: the user's settings in the roaming application
// data folder, %APPDATA%\Tarvik\tarvik.ini.

#include "settings/ProgramFiles.h"

#include <string>

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

namespace tarvik {

const char* const kUserSettingsFolderName = "Tarvik";

std::filesystem::path userConfigHome()
{
    // APPDATA first: it is what the user's session says, and what tests point elsewhere.
    if (const wchar_t* appData = ::_wgetenv(L"APPDATA"); appData != nullptr && *appData != L'\0') {
        const std::filesystem::path folder(appData);
        if (folder.is_absolute())
            return folder;
    }
    PWSTR known = nullptr;
    std::filesystem::path folder;
    if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &known)))
        folder = known;
    ::CoTaskMemFree(known);
    return folder;
}

bool isFolderWritable(const std::filesystem::path& folder)
{
    // Access rights on Windows are best answered by trying: a file that is deleted when closed.
    for (int attempt = 0; attempt < 10; ++attempt) {
        const std::filesystem::path probe = folder
            / (L".tarvik-write-test-" + std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(attempt));
        HANDLE file = ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
            FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            ::CloseHandle(file);
            return true;
        }
        if (::GetLastError() != ERROR_FILE_EXISTS)
            return false;
    }
    return false;
}

} // namespace tarvik
