/*
 * Lists the direct entries of one folder with the standard directory iterator; an error part way
 * through discards the paths gathered so far.
 */
#include "project/FolderEntries.h"

namespace tarvik {

std::vector<std::filesystem::path> listFolder(const std::filesystem::path& folder, std::error_code& error)
{
    std::vector<std::filesystem::path> entries;
    std::filesystem::directory_iterator iterator(folder, error);
    for (; !error && iterator != std::filesystem::directory_iterator(); iterator.increment(error))
        entries.push_back(iterator->path());
    if (error)
        entries.clear();
    return entries;
}

} // namespace tarvik
