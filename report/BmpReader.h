#pragma once
// Reads a Windows BMP file on its own (1, 4, 8, 16, 24 and 32 bits per pixel, bit fields
// for 16 and 32) into the program's RGB picture. Every size in the file is checked against
// the bytes that are there before anything is allocated.

#include "core/Picture.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

struct BmpReadResult {
    std::optional<Picture> picture; // empty on failure
    std::string error;              // why, for messages and tests
};

BmpReadResult readBmp(std::string_view bytes);
BmpReadResult readBmpFile(const std::string& fileName);

} // namespace tarvik
