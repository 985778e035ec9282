// Where the program's files lie on Linux and other POSIX systems.

#include "settings/ProgramFiles.h"

#include <cstdlib>

#include <unistd.h>

namespace tarvik {

const char* const kUserSettingsFolderName = "tarvik";

std::filesystem::path userConfigHome()
{
    return userConfigHome(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

bool isFolderWritable(const std::filesystem::path& folder)
{
    return ::access(folder.c_str(), W_OK) == 0;
}

} // namespace tarvik
