#pragma once
// Where the program's own files lie: all beside the executable, but for the settings of an
// installed program or of one whose folder the user may not write, which are the user's own.
// The system's part is in ProgramFiles_posix.cpp and ProgramFiles_win.cpp.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// The settings file: the executable's path with ".ini" in place of ".exe", or with ".ini"
// appended when the name has no ".exe" ("/opt/tarvik/tarvik" -> "/opt/tarvik/tarvik.ini").
std::filesystem::path settingsFilePath(const std::filesystem::path& executable);

// Where the settings are kept, and what follows from it.
struct SettingsFile {
    std::filesystem::path path;
    // True when the settings are the user's own (the program's folder is not writable): the
    // folders for projects, reports and pictures then start at the user's documents folder.
    bool perUser = false;
};

// The file that marks a program folder made by the Debian package or the Windows installer.
inline constexpr const char* kInstalledMarkFileName = "tarvik-installed.txt";

// The folder below the configuration home that holds the user's settings: "tarvik" on Linux,
// "Tarvik" on Windows.
extern const char* const kUserSettingsFolderName;

// An installed program (kInstalledMarkFileName beside it) always uses the user's own settings,
// "<configHome>/<kUserSettingsFolderName>/tarvik.ini", for every user, root included, and
// never writes into its folder. Otherwise the settings are beside the program
// (settingsFilePath) when a settings file is there or the program's folder is writable: a
// portable folder stays portable; else they are the user's own. Without a configuration home
// they are beside the program.
SettingsFile chooseSettingsFile(
    const std::filesystem::path& executable, bool programFolderWritable, const std::filesystem::path& configHome);

// chooseSettingsFile for the running user: the folder's writability as the system answers
// it, the configuration home from the environment (userConfigHome).
SettingsFile settingsFileFor(const std::filesystem::path& executable);

// $XDG_CONFIG_HOME when it is an absolute path, else "$HOME/.config"; empty without either.
std::filesystem::path userConfigHome(const char* xdgConfigHome, const char* home);

// The running user's configuration home: on Linux userConfigHome(XDG_CONFIG_HOME, HOME); on
// Windows %APPDATA% (the roaming application data folder).
std::filesystem::path userConfigHome();

// Whether the running user may create files in `folder`.
bool isFolderWritable(const std::filesystem::path& folder);

// The user's documents folder, or the home folder when there is none.
std::string userDocumentsFolder();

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
