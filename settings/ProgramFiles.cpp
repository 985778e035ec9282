/*
 * Works out the paths of the settings and language files from the executable's path, the
 * environment and what is on disk. settingsFileFor gathers the folder's writability and the
 * configuration home and leaves the decision to chooseSettingsFile, which takes them as arguments.
 * The settings path returned need not exist yet.
 */
#include "ProgramFiles.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "core/PathText.h"

#include <system_error>

namespace tarvik {
namespace {

// Only text is folded to lower case, and only A to Z, so suffix must be given in lower case.
bool endsWithIgnoringCase(std::string_view text, std::string_view suffix)
{
    if (text.size() < suffix.size())
        return false;
    for (size_t i = 0; i < suffix.size(); ++i) {
        char c = text[text.size() - suffix.size() + i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != suffix[i])
            return false;
    }
    return true;
}

} // namespace

std::filesystem::path settingsFilePath(const std::filesystem::path& executable)
{
    std::filesystem::path result = executable;
    if (endsWithIgnoringCase(utf8Path(result.filename()), ".exe"))
        return result.replace_extension(".ini");
    // Appending keeps a dot in the name: tarvik-2.1 becomes tarvik-2.1.ini, where
    // replace_extension would give tarvik-2.ini.
    result += ".ini";
    return result;
}

SettingsFile chooseSettingsFile(
    const std::filesystem::path& executable, bool programFolderWritable, const std::filesystem::path& configHome)
{
    const std::filesystem::path beside = settingsFilePath(executable);
    const SettingsFile perUser { configHome / kUserSettingsFolderName / "tarvik.ini", true };
    std::error_code error;
    // Without a configuration home perUser would be a relative path, so this comes first, even
    // before the installed mark.
    if (configHome.empty())
        return { beside, false };
    // Tested before writability, since root can write to an installed folder too.
    if (std::filesystem::exists(executable.parent_path() / kInstalledMarkFileName, error))
        return perUser;
    if (programFolderWritable || std::filesystem::exists(beside, error))
        return { beside, false };
    return perUser;
}

SettingsFile settingsFileFor(const std::filesystem::path& executable)
{
    // A bare name such as "tarvik" has an empty parent path, which names no folder to test.
    const std::filesystem::path folder = executable.parent_path().empty() ? "." : executable.parent_path();
    return chooseSettingsFile(executable, isFolderWritable(folder), userConfigHome());
}

std::filesystem::path userConfigHome(const char* xdgConfigHome, const char* home)
{
    // A relative XDG_CONFIG_HOME is invalid and ignored, as the XDG base directory rules say.
    if (xdgConfigHome && xdgConfigHome[0] == '/')
        return xdgConfigHome;
    if (home && home[0] != '\0')
        return std::filesystem::path(home) / ".config";
    return {};
}

std::string userDocumentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The system may name a documents folder that was never made, so its existence is checked too.
    if (!documents.isEmpty() && QDir(documents).exists())
        return QFile::encodeName(documents).toStdString();
    return QFile::encodeName(QDir::homePath()).toStdString();
}

std::filesystem::path languagesDirectory(const std::filesystem::path& executable)
{
    return executable.parent_path() / "Languages";
}

std::filesystem::path languageFilePath(const std::filesystem::path& executable, std::string_view language)
{
    if (language.find_first_of("/\\:") != std::string_view::npos)
        return {};
    return languagesDirectory(executable) / (std::string(language) + ".ini");
}

std::vector<std::string> availableLanguages(const std::filesystem::path& directory)
{
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator it(directory, error);
    if (error)
        return names;
    // A failed increment leaves the iterator at its end, so the names found up to then are still
    // returned.
    for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
        if (error)
            break;
        const std::filesystem::path& path = it->path();
        const std::string fileName = utf8Path(path.filename());
        if (!endsWithIgnoringCase(fileName, ".ini") || it->is_directory(error))
            continue;
        names.push_back(fileName.substr(0, fileName.size() - 4));
    }
    return names;
}

} // namespace tarvik
