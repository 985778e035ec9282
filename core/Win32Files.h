#pragma once
// What the Windows halves of the file seams share (core/FileSystemCalls_win.cpp,
// project/ReadOnlyFile_win.cpp, project/FileIdentity_win.cpp, project/FolderEntries_win.cpp):
// the path the wide-character Win32 calls are given, and errno for a Win32 error. Windows only.

#include <string>
#include <string_view>

namespace tarvik {

// The absolute wide-character path for the Win32 file calls: "\\?\C:\..." (or "\\?\UNC\...")
// when it is longer than the classic 260 characters, which the calls refuse otherwise.
// ReplaceFileW under Wine also refuses relative paths, so every path is made absolute.
std::wstring win32Path(std::string_view utf8);
std::wstring win32Path(const std::wstring& wide);

// The POSIX error a Win32 error (GetLastError) stands for, so that the logic above the seams
// reads one vocabulary on both systems: ENOENT, EACCES, EISDIR, ETXTBSY, ENOSPC, ... (EIO for
// the rest).
int errnoForWin32Error(unsigned long error);

} // namespace tarvik
