#pragma once
// Shared by the writer and report tests: files in a scratch folder and the Debian PDF tools.

#include <cstdio>
#include <filesystem>
#include <string>

namespace tarvik::test {

// A fresh folder below the system's temporary folder, removed with the object.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& name);
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    std::filesystem::path file(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& bytes);

struct CommandOutput {
    int status = -1;
    std::string output; // standard output and error
};

// Runs a shell command line built only from fixed words and our own scratch paths.
CommandOutput runCommand(const std::string& commandLine);

// "qpdf --check" output and status; status 0 means no errors and no warnings.
CommandOutput qpdfCheck(const std::filesystem::path& pdf);
// The text pdftotext finds, UTF-8, with the physical layout kept.
std::string pdfToText(const std::filesystem::path& pdf);

// Content of page k (from 0): the bytes between "stream\r\n" and "endstream" of object 22 + 3k.
std::string pageContent(const std::string& pdf, int page);

// The text written at (x, y) millimetres on a page content, or "<none>".
std::string textAt(const std::string& content, int x, int y);

// The number of pages the document says it has.
size_t pageCount(const std::string& pdf);

} // namespace tarvik::test
