#pragma once
// The entries of one folder, for a walk through folders (the machine history). One file per
// system: FolderEntries_posix.cpp, FolderEntries_win.cpp. On Windows the C runtime that
// std::filesystem lists folders with takes no path longer than 260 characters; the Win32 calls
// behind this seam do.

#include <filesystem>
#include <system_error>
#include <vector>

namespace tarvik {

// `folder` / name for each entry but "." and "..", in the system's order; empty with `error`
// set when the folder cannot be listed.
std::vector<std::filesystem::path> listFolder(const std::filesystem::path& folder, std::error_code& error);

} // namespace tarvik
