/*
 * Gives the report tests scratch folders, whole-file reads and writes, runs of command-line PDF
 * tools, and lookups in the raw bytes of a written PDF. The tool helpers go through runCommand,
 * which gathers output and exit status. The lookups search for exact byte patterns and fixed
 * object numbers, so they depend on the layout PdfWriter produces.
 */
#include "PdfTestSupport.h"

#include "report/PdfWriter.h"

#include <array>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvik::test {

ScratchDir::ScratchDir(const std::string& name)
{
    std::random_device random;
    m_path = std::filesystem::temp_directory_path()
        / ("tarvik-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
    std::filesystem::create_directories(m_path);
}

ScratchDir::~ScratchDir()
{
    // The overload with an error_code does not throw filesystem_error, which must not escape from
    // a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

CommandOutput runCommand(const std::string& commandLine)
{
    // pclose yields the exit status, which a plain unique_ptr deleter would lose, so it goes out
    // through a pointer. rawStatus is therefore valid only after the inner block has ended.
    struct PipeCloser {
        int* status;
        void operator()(FILE* pipe) const { *status = ::pclose(pipe); }
    };
    CommandOutput result;
    int rawStatus = -1;
    {
        std::unique_ptr<FILE, PipeCloser> pipe(
            ::popen((commandLine + " 2>&1").c_str(), "r"), PipeCloser { &rawStatus });
        if (!pipe)
            return result;
        std::array<char, 4096> buffer {};
        size_t n = 0;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0)
            result.output.append(buffer.data(), n);
    }
    // A command killed by a signal has no exit code and gives -1.
    result.status = WIFEXITED(rawStatus) ? WEXITSTATUS(rawStatus) : -1;
    return result;
}

static std::string quoted(const std::filesystem::path& path)
{
    return "'" + path.string() + "'";
}

CommandOutput qpdfCheck(const std::filesystem::path& pdf)
{
    return runCommand("qpdf --check " + quoted(pdf));
}

std::string pdfToText(const std::filesystem::path& pdf)
{
    return runCommand("pdftotext -layout -enc UTF-8 " + quoted(pdf) + " -").output;
}

std::string pageContent(const std::string& pdf, int page)
{
    // Page 0 is object 22 and page 1 is object 25. The line break put in front for the search
    // keeps 22 0 obj from matching inside 122 0 obj.
    const std::string start = std::to_string(22 + 3 * page) + " 0 obj\r\n";
    const size_t object = pdf.find("\r\n" + start);
    if (object == std::string::npos)
        return "<no object " + start + ">";
    const size_t begin = pdf.find("stream\r\n", object) + 8;
    const size_t end = pdf.find("endstream\r\nendobj\r\n", begin);
    return pdf.substr(begin, end - begin);
}

std::string textAt(const std::string& content, int x, int y)
{
    // For (50, 270) this looks for 142 765 Td, a line break and an opening parenthesis. Converting
    // with PdfWriter::pt gives the same rounded integers as the writer.
    const std::string position = std::to_string(PdfWriter::pt(x)) + " " + std::to_string(PdfWriter::pt(y)) + " Td\r\n(";
    const size_t at = content.find(position);
    if (at == std::string::npos)
        return "<none>";
    const size_t begin = at + position.size();
    return content.substr(begin, content.find(") Tj\r\n", begin) - begin);
}

size_t pageCount(const std::string& pdf)
{
    const std::string key = "/Count ";
    const size_t at = pdf.find(key, pdf.find("20 0 obj"));
    return std::stoul(pdf.substr(at + key.size()));
}

} // namespace tarvik::test
