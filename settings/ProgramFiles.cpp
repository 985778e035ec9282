#include "ProgramFiles.h"

#include <system_error>

namespace tarvik {
namespace {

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
    if (endsWithIgnoringCase(result.filename().string(), ".exe"))
        return result.replace_extension(".ini");
    result += ".ini";
    return result;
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
    for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
        if (error)
            break;
        const std::filesystem::path& path = it->path();
        const std::string fileName = path.filename().string();
        if (!endsWithIgnoringCase(fileName, ".ini") || it->is_directory(error))
            continue;
        names.push_back(fileName.substr(0, fileName.size() - 4));
    }
    return names;
}

} // namespace tarvik
