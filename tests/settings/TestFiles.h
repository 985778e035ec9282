#pragma once
// A scratch folder per test, removed afterwards.

#include <filesystem>
#include <string>
#include <string_view>

namespace tarvik::test {

class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

void writeFile(const std::filesystem::path& file, std::string_view bytes);
std::string readFile(const std::filesystem::path& file);

// "" when equal, else where and how the two byte strings first differ.
std::string firstDifference(std::string_view actual, std::string_view expected);

} // namespace tarvik::test
