#pragma once
// Which file or folder a path names, so that a walk through folders visits each once, however
// many links lead to it. One file per system: FileIdentity_posix.cpp, FileIdentity_win.cpp.

#include <compare>
#include <cstdint>
#include <filesystem>

namespace tarvik {

struct FileIdentity {
    uint64_t volume = 0;
    uint64_t file = 0;
    auto operator<=>(const FileIdentity&) const = default;
};

// Follows links. False, with the reason in errno, when the path cannot be looked at.
bool identifyFile(const std::filesystem::path& path, FileIdentity& identity, bool& isFolder);

} // namespace tarvik
