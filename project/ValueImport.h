#pragma once
// Reading stopping times from a text file: one value per line in milliseconds, in the
// user's locale. A line counts only when its whole text is a number; every other line
// (empty, header, comment, unit, thousands separator) is skipped without a word.

#include "core/FileResult.h"
#include "core/NumberFormat.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// Feeds each accepted value of `text` to `accept`, in file order. Lines end with CR LF, LF
// or CR; the bytes are decoded as ImportTextDecoder.h says (UTF-8, UTF-16 with a byte-order
// mark, else 8-bit text, Windows-1250).
void forEachImportedValue(std::string_view text, const NumberLocale& locale, const std::function<void(double)>& accept);

// Told after each block read: bytes read so far and the file's size when it was opened
// (0 when unknown). A window shows progress and keeps its events flowing from here.
using ImportProgress = std::function<void(uint64_t bytesRead, uint64_t bytesTotal)>;

// A values file larger than this is refused, and an endless input (a FIFO, a terminal,
// /dev/zero) ends here: 256 MiB hold some 30 million values.
inline constexpr uint64_t kMaxImportBytes = uint64_t { 256 } << 20;

// The same over a file, read in blocks so a large file never sits in memory twice. Fails
// with the system's error text when the file cannot be opened or read, and when it holds more
// than kMaxImportBytes; values accepted before the failure have already been passed on.
FileStatus forEachImportedValueInFile(const std::string& path, const NumberLocale& locale,
    const std::function<void(double)>& accept, const ImportProgress& progress = {});

// Parses one line as the import does (the line without its line end).
std::optional<double> parseImportedLine(std::string_view line, const NumberLocale& locale);

} // namespace tarvik
