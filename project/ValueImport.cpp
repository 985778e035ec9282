#include "ValueImport.h"
#include "project/ReadOnlyFile.h"

#include "core/Cp1250.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace tarvik {

std::optional<double> parseImportedLine(std::string_view line, const NumberLocale& locale)
{
    const bool ascii
        = std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii)
        return parseNumber(line, locale);
    return parseNumber(cp1250ToUtf8(line), locale);
}

namespace {

// Splits at CR, LF and CR LF. Returns how many bytes were consumed; an unfinished last line
// is left for the next block unless `final`.
size_t splitLines(
    std::string_view text, bool final, const NumberLocale& locale, const std::function<void(double)>& accept)
{
    size_t start = 0;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c != '\n' && c != '\r') {
            ++i;
            continue;
        }
        // A CR at the block's end may be the first half of CR LF.
        if (c == '\r' && i + 1 == text.size() && !final)
            break;
        if (auto value = parseImportedLine(text.substr(start, i - start), locale))
            accept(*value);
        i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
        start = i;
    }
    if (final && start < text.size()) {
        if (auto value = parseImportedLine(text.substr(start), locale))
            accept(*value);
        return text.size();
    }
    return start;
}

} // namespace

void forEachImportedValue(std::string_view text, const NumberLocale& locale, const std::function<void(double)>& accept)
{
    splitLines(text, true, locale, accept);
}

FileStatus forEachImportedValueInFile(const std::string& path, const NumberLocale& locale,
    const std::function<void(double)>& accept, const ImportProgress& progress)
{
    // Binary: the lines end as the file has them (CRLF or LF), on every system.
    const ReadOnlyFile file(path);
    ReadOnlyFile::Status status;
    if (!file.isOpen() || !file.status(status))
        return FileStatus::failure(std::strerror(errno));
    constexpr size_t kBlock = 1 << 20;
    // A single line longer than any sensible number is carried over only up to this size;
    // beyond it the line cannot be a number and is dropped.
    constexpr size_t kLongestLine = 1 << 16;
    const uint64_t total = status.size;
    uint64_t done = 0;
    std::string pending;
    std::vector<uint8_t> block;
    for (;;) {
        if (!file.readAt(done, kBlock, block))
            return FileStatus::failure(std::strerror(errno));
        const size_t got = block.size();
        if (got == 0) {
            splitLines(pending, true, locale, accept);
            return FileStatus::success({});
        }
        pending.append(reinterpret_cast<const char*>(block.data()), got);
        done += got;
        const size_t used = splitLines(pending, false, locale, accept);
        pending.erase(0, used);
        if (pending.size() > kLongestLine)
            pending.assign("x"); // keeps the rest of this line from ever parsing
        if (progress)
            progress(done, total);
    }
}

} // namespace tarvik
