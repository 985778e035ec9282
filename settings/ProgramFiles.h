#pragma once
// Where the program's own files lie: all beside the executable.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// The settings file: the executable's path with ".ini" in place of ".exe", or with ".ini"
// appended when the name has no ".exe" ("/opt/tarvik/tarvik" -> "/opt/tarvik/tarvik.ini").
std::filesystem::path settingsFilePath(const std::filesystem::path& executable);

// The folder "Languages" beside the executable.
std::filesystem::path languagesDirectory(const std::filesystem::path& executable);

// "Languages/<language>.ini" beside the executable. A language name that would leave the
// folder (one with a path separator or a drive colon) names no file: the result is empty, and
// a load of an empty path gives the built-in texts.
std::filesystem::path languageFilePath(const std::filesystem::path& executable, std::string_view language);

// The language names (file names without ".ini") of the language files in `directory`, in the
// order the file system lists them. A missing folder gives an empty list.
std::vector<std::string> availableLanguages(const std::filesystem::path& directory);

} // namespace tarvik
