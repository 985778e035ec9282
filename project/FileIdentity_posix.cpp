/*
 * Identifies a path through stat by device and inode together, because an inode number is unique
 * only within its device.
 */
#include "project/FileIdentity.h"

#include <sys/stat.h>

namespace tarvik {

bool identifyFile(const std::filesystem::path& path, FileIdentity& identity, bool& isFolder)
{
    struct stat info { };
    if (::stat(path.c_str(), &info) != 0)
        return false;
    identity = { static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino) };
    isFolder = S_ISDIR(info.st_mode);
    return true;
}

} // namespace tarvik
