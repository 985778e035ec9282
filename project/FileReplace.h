#pragma once
// Writing a whole file so that a failure never destroys the file that was there: the bytes go
// to a temporary file in the same folder, which then replaces the target in one rename.

#include "project/FileResult.h"

#include <cstdint>
#include <span>
#include <vector>
#include <string>

namespace tarvik {

// Replaces (or creates) `path` with `bytes`. On failure the target is untouched, the
// temporary file is removed and the error carries the system's text.
FileStatus replaceFileContents(const std::string& path, std::span<const uint8_t> bytes);

// Reads a whole file. Fails with the system's text when it cannot be opened or read, and
// when it holds more than `maxBytes`.
FileResult<std::vector<uint8_t>> readWholeFile(const std::string& path, uint64_t maxBytes);

} // namespace tarvik
