#include "ValueImport.h"

#include "core/Cp1250.h"
#include "core/ParameterRanges.h"
#include "core/TextPattern.h"
#include "project/ImportTextDecoder.h"
#include "project/ReadOnlyFile.h"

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

std::optional<double> importedStopTime(std::string_view line, const NumberLocale& locale)
{
    return inRange(Parameter::StopTime, parseImportedLine(line, locale));
}

namespace {

// Counts the lines as they come and applies the rule to each.
class LineSink {
public:
    LineSink(const NumberLocale& locale, const std::function<void(double)>& accept)
        : m_locale(locale)
        , m_accept(accept)
    {
    }

    void take(std::string_view line)
    {
        ++m_line;
        if (const std::optional<double> value = importedStopTime(line, m_locale)) {
            ++m_summary.added;
            m_accept(*value);
            return;
        }
        if (line.find_first_not_of(" \t") == std::string_view::npos)
            return; // a blank line is no value left out
        ++m_summary.skipped;
        if (m_summary.firstSkippedLines.size() < kListedSkippedLines)
            m_summary.firstSkippedLines.push_back(m_line);
    }

    const ImportSummary& summary() const { return m_summary; }

private:
    const NumberLocale& m_locale;
    const std::function<void(double)>& m_accept;
    uint64_t m_line = 0;
    ImportSummary m_summary;
};

// Splits at CR, LF and CR LF. Returns how many bytes were consumed; an unfinished last line
// is left for the next block unless `final`.
size_t splitLines(std::string_view text, bool final, LineSink& sink)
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
        sink.take(text.substr(start, i - start));
        i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
        start = i;
    }
    if (final && start < text.size()) {
        sink.take(text.substr(start));
        return text.size();
    }
    return start;
}

} // namespace

ImportSummary forEachImportedValue(
    std::string_view text, const NumberLocale& locale, const std::function<void(double)>& accept)
{
    LineSink sink(locale, accept);
    splitLines(decodeImportText(text), true, sink);
    return sink.summary();
}

FileResult<ImportSummary> forEachImportedValueInFile(const std::string& path, const NumberLocale& locale,
    const std::function<void(double)>& accept, const ImportProgress& progress)
{
    using Result = FileResult<ImportSummary>;
    LineSink sink(locale, accept);
    // Binary: the lines end as the file has them (CRLF or LF), on every system.
    const ReadOnlyFile file(path);
    ReadOnlyFile::Status status;
    if (!file.isOpen() || !file.status(status))
        return Result::failure(std::strerror(errno));
    ImportTextDecoder decoder;
    const auto tooLarge = [] {
        return Result::failure(
            "larger than " + std::to_string(kMaxImportBytes >> 20) + " MiB, the most a values file may hold");
    };
    constexpr size_t kBlock = 1 << 20;
    // A single line longer than any sensible number is carried over only up to this size;
    // beyond it the line cannot be a number and is dropped.
    constexpr size_t kLongestLine = 1 << 16;
    // A FIFO or a device says 0 here; the count of bytes read below stops those.
    const uint64_t total = status.size;
    if (total > kMaxImportBytes)
        return tooLarge();
    uint64_t done = 0;
    std::string pending;
    std::vector<uint8_t> block;
    for (;;) {
        if (!file.readAt(done, kBlock, block))
            return Result::failure(std::strerror(errno));
        const size_t got = block.size();
        if (got == 0) {
            pending += decoder.decode({}, true);
            splitLines(pending, true, sink);
            return Result::success(sink.summary());
        }
        done += got;
        // An endless input (a FIFO, /dev/zero, a growing log) ends here.
        if (done > kMaxImportBytes)
            return tooLarge();
        pending += decoder.decode({ reinterpret_cast<const char*>(block.data()), got }, false);
        const size_t used = splitLines(pending, false, sink);
        pending.erase(0, used);
        if (pending.size() > kLongestLine)
            pending.assign("x"); // keeps the rest of this line from ever parsing
        if (progress)
            progress(done, total);
    }
}

std::string importSummaryText(const ImportSummary& summary, const NumberLocale& locale, const ImportSummaryTexts& texts)
{
    std::string text = summary.addedNothing()
        ? texts.nothingAdded
        : fillPattern(texts.added, { formatInteger(static_cast<long long>(summary.added), 0, 0) });
    if (summary.skipped > 0) {
        std::string numbers;
        for (const uint64_t line : summary.firstSkippedLines)
            numbers += (numbers.empty() ? "" : ", ") + formatInteger(static_cast<long long>(line), 0, 0);
        if (summary.skipped > summary.firstSkippedLines.size())
            numbers += ", …";
        text += "\n"
            + fillPattern(texts.skipped, { formatInteger(static_cast<long long>(summary.skipped), 0, 0), numbers });
    }
    if (summary.skipped > 0 || summary.addedNothing())
        text += "\n" + fillPattern(texts.rule, { rangeText(Parameter::StopTime, locale) });
    return text;
}

} // namespace tarvik
