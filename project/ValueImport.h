#pragma once
// Reading stopping times from a text file: one value per line in milliseconds, in the
// user's locale. A line gives a value only when its whole text is a number that is a stop time
// the instrument could have measured (core/ParameterRanges.h: finite, above 0, at most the
// instrument's longest count). Every other line that is not blank (header, comment, unit,
// thousands separator, 0, a negative or too large number) is skipped and counted, so that the
// user is told which lines were left out.

#include "core/FileResult.h"
#include "core/NumberFormat.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// The summary names at most this many skipped lines.
inline constexpr size_t kListedSkippedLines = 5;

// What an import did.
struct ImportSummary {
    uint64_t added = 0;
    uint64_t skipped = 0;                    // lines that are neither a stop time nor blank
    std::vector<uint64_t> firstSkippedLines; // their numbers, from 1, the first kListedSkippedLines

    bool addedNothing() const { return added == 0; }
};

// Feeds each accepted value of `text` to `accept`, in file order. Lines end with CR LF, LF
// or CR; the bytes are decoded as ImportTextDecoder.h says (UTF-8, UTF-16 with a byte-order
// mark, else 8-bit text, Windows-1250).
ImportSummary forEachImportedValue(
    std::string_view text, const NumberLocale& locale, const std::function<void(double)>& accept);

// Told after each block read: bytes read so far and the file's size when it was opened
// (0 when unknown). A window shows progress and keeps its events flowing from here.
using ImportProgress = std::function<void(uint64_t bytesRead, uint64_t bytesTotal)>;

// A values file larger than this is refused, and an endless input (a FIFO, a terminal,
// /dev/zero) ends here: 256 MiB hold some 30 million values.
inline constexpr uint64_t kMaxImportBytes = uint64_t { 256 } << 20;

// The same over a file, read in blocks so a large file never sits in memory twice. Fails
// with the system's error text when the file cannot be opened or read, and when it holds more
// than kMaxImportBytes; values accepted before the failure have already been passed on.
FileResult<ImportSummary> forEachImportedValueInFile(const std::string& path, const NumberLocale& locale,
    const std::function<void(double)>& accept, const ImportProgress& progress = {});

// Parses one line as the import does (the line without its line end): any number, no range.
std::optional<double> parseImportedLine(std::string_view line, const NumberLocale& locale);

// The import's rule for one line: a stop time in range, or nothing.
std::optional<double> importedStopTime(std::string_view line, const NumberLocale& locale);

// The sentences of the summary; %1 is a number or a list. The language catalogue's words
// (section Import) replace these defaults in the window.
struct ImportSummaryTexts {
    std::string added = "Values added: %1";
    std::string nothingAdded = "No values were added.";
    std::string skipped = "Lines skipped: %1 (line numbers: %2)";
    std::string rule = "A line counts when it holds one stop time in the range %1.";
};

// "Values added: 12\nLines skipped: 7 (line numbers: 1, 2, 4, 5, 9, …)\nA line counts when ...",
// the skipped and rule lines only when a line was skipped or nothing was added.
std::string importSummaryText(
    const ImportSummary& summary, const NumberLocale& locale, const ImportSummaryTexts& texts = {});

} // namespace tarvik
