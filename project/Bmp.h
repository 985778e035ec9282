#pragma once
// Windows BMP files, as project files embed them one after the other.
//
// Writing gives what a 24-bit bitmap writes of itself: the 14-byte file header, the 40-byte
// information header, no colour table, rows bottom-up padded to four bytes. A 640 x 480
// picture makes 921,654 bytes.
//
// Reading takes one BMP from a position in a buffer: the file header (type "BM"), the
// information header (12, 40 or more bytes), the colour table and the pixel bytes the
// information header gives, so that the next picture starts right behind. 1, 4, 8, 16, 24 and
// 32 bits per pixel, uncompressed (16 and 32 bits also with bit-field masks), rows bottom-up
// or top-down. Every size is checked against the bytes left before anything is allocated.

#include "core/FileResult.h"
#include "core/Picture.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace tarvik {

// Pictures larger than this in either direction, or with more pixels in all, are refused.
inline constexpr int kMaxBmpSide = 16384;
inline constexpr uint64_t kMaxBmpPixels = 40'000'000;

// Size in bytes of the 24-bit BMP file of a picture of that size.
uint64_t bmpFileSize(int width, int height);

// Appends the 24-bit bottom-up BMP file of `picture` to `out`. The picture must not be null
// and must hold width * height * 3 bytes.
void appendBmp(const Picture& picture, std::vector<uint8_t>& out);
std::vector<uint8_t> encodeBmp(const Picture& picture);

// Where a BMP file's parts lie, from its headers; offsets from the file's first byte.
struct BmpLayout {
    int64_t width = 0;
    int64_t height = 0; // positive; topDown tells the row order
    bool topDown = false;
    uint32_t bitsPerPixel = 0;
    bool core = false; // a 12-byte information header, 3-byte colour table entries
    std::array<uint32_t, 3> masks {};
    uint64_t paletteStart = 0;
    uint64_t paletteEntries = 0;
    uint64_t pixelStart = 0;
    uint64_t stride = 0;
    uint64_t end = 0; // behind the last pixel byte: where the next picture starts
};

// The largest header a BMP may have before its pixels: file and information headers, bit-field
// masks and a full colour table.
inline constexpr size_t kMaxBmpHeadBytes = 14 + 124 + 12 + 256 * 4;

// Checks the headers of a BMP file of which `head` holds the first bytes and `left` bytes are
// there in all, without reading the pixels: what readBmp checks before it decodes. `head` needs
// at most kMaxBmpHeadBytes.
FileResult<BmpLayout> measureBmp(std::span<const uint8_t> head, uint64_t left);

// Reads `into.size()` bytes at `offset` (from the picture's first byte; always inside the
// layout's `end`) into `into`; false when they cannot be read.
using BmpByteReader = std::function<bool(uint64_t offset, std::span<uint8_t> into)>;

// Decodes the pixels of a BMP that measureBmp accepted. `head` holds the picture's first bytes
// up to the end of its colour table at least; the pixel rows are read through `read` a few at
// a time, so that a picture read from a file never sits in memory twice. Fails only when a
// read fails.
FileResult<Picture> decodeBmp(const BmpLayout& layout, std::span<const uint8_t> head, const BmpByteReader& read);

// Reads the BMP file that starts at data[position]. On success `position` moves behind the
// picture's pixel bytes; on failure it is unchanged and the error names what was wrong.
FileResult<Picture> readBmp(std::span<const uint8_t> data, size_t& position);

} // namespace tarvik
