/*
 * Gives tests a throwaway folder and byte-exact file access. A ScratchDir makes its folder when
 * constructed and deletes it with all contents when destroyed, so a test keeps it alive while it
 * uses files inside. Files are written and read in binary mode, so line ends and encoding marks
 * pass unchanged.
 */
#include "TestFiles.h"

#include <fstream>
#include <iterator>
#include <random>

namespace tarvik::test {

ScratchDir::ScratchDir()
{
    std::random_device random;
    m_path = std::filesystem::temp_directory_path() / ("tarvik-settings-test-" + std::to_string(random()));
    std::filesystem::create_directories(m_path);
}

ScratchDir::~ScratchDir()
{
    // The error_code overload keeps remove_all from throwing out of a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

void writeFile(const std::filesystem::path& file, std::string_view bytes)
{
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string firstDifference(std::string_view actual, std::string_view expected)
{
    if (actual == expected)
        return {};
    size_t i = 0;
    while (i < actual.size() && i < expected.size() && actual[i] == expected[i])
        ++i;
    auto around = [i](std::string_view s) {
        // The excerpt starts 20 bytes before the difference: at i = 50 it covers bytes 30 to 69,
        // at i = 5 it starts at 0.
        const size_t from = i < 20 ? 0 : i - 20;
        return "\"" + std::string(s.substr(from, 40)) + "\"";
    };
    return "first difference at byte " + std::to_string(i) + ": actual " + around(actual) + ", expected "
        + around(expected) + " (sizes " + std::to_string(actual.size()) + " and " + std::to_string(expected.size())
        + ")";
}

} // namespace tarvik::test
