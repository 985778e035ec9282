#include "BmpReader.h"

#include "project/Bmp.h"
#include "project/FileRead.h"

#include <span>

namespace tarvik {
namespace {

// Room for the largest picture the BMP reader accepts, 32 bits per pixel, and its headers.
constexpr uint64_t kMaxBmpFileBytes = kMaxBmpPixels * 4 + (1 << 16);

BmpReadResult fromBytes(std::span<const uint8_t> data)
{
    size_t position = 0;
    FileResult<Picture> picture = readBmp(data, position);
    if (!picture)
        return { std::nullopt, picture.error() };
    return { std::move(picture.value()), {} };
}

} // namespace

// The one BMP reader of the program is the project file's, which reads pictures from any
// position of a file; a BMP file on its own is the case that starts at 0.
BmpReadResult readBmp(std::string_view bytes)
{
    return fromBytes(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

BmpReadResult readBmpFile(const std::string& fileName)
{
    FileResult<std::vector<uint8_t>> bytes = readWholeFile(fileName, kMaxBmpFileBytes);
    if (!bytes)
        return { std::nullopt, bytes.error() };
    return fromBytes(bytes.value());
}

} // namespace tarvik
