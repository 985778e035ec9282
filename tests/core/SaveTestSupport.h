/*
 * A SaveFolder creates its own directory and deletes it with everything inside when it goes out of
 * scope, so it must outlive every use of its paths. The free functions work on any path: two move
 * whole files byte by byte, and two list names so a test can see what a save left behind.
 */
#pragma once
// Small file helpers for the save tests: a scratch folder, whole-file bytes, and what a save
// left behind in a folder.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace tarvik::test {

class SaveFolder {
public:
    SaveFolder()
    {
        std::random_device random;
        // create_directory returns false when the name is already taken, and the next round then
        // draws another. Only a directory created here is stored, so the destructor cannot delete
        // one that existed before.
        for (int attempt = 0; attempt < 100 && m_path.empty(); ++attempt) {
            std::filesystem::path candidate
                = std::filesystem::temp_directory_path() / ("tarvik-save-" + std::to_string(random()));
            if (std::filesystem::create_directory(candidate))
                m_path = std::move(candidate);
        }
        // With an empty path, file() would give names relative to the working directory.
        if (m_path.empty())
            std::abort();
    }
    ~SaveFolder()
    {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    // Two copies would own, and delete, the same folder.
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::string file(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

inline std::string readBytes(const std::filesystem::path& file)
{
    // Binary mode keeps line ends unchanged on Windows. A file that cannot be opened reads as an
    // empty string.
    std::ifstream in(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

inline void writeBytes(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The names in a folder, sorted.
inline std::vector<std::string> folderEntries(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // directory_iterator promises no order.
    std::sort(names.begin(), names.end());
    return names;
}

// Names that look like a save's temporary file (ours, ".NAME.XXXXXXXX.tmp", or another's).
inline std::vector<std::string> temporaryFiles(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const std::string& name : folderEntries(folder))
        if (name.find(".tmp") != std::string::npos)
            names.push_back(name);
    return names;
}

} // namespace tarvik::test
