#pragma once
// Reading a whole file into memory, with a cap against files that are not what they claim.

#include "core/FileResult.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tarvik {

// Reads a whole file. Fails with the system's text when it cannot be opened or read, and
// when it holds more than `maxBytes`.
FileResult<std::vector<uint8_t>> readWholeFile(const std::string& path, uint64_t maxBytes);

} // namespace tarvik
