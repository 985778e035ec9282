/*
 * Turns RGB pictures into 24-bit BMP bytes and BMP bytes back into RGB pictures. Reading has two
 * stages: measureBmp turns the headers into a BmpLayout of checked sizes and offsets, and
 * decodeBmp trusts that layout, so it must only be given one that measureBmp returned for the same
 * bytes. readBmp joins the two for a buffer in memory, while a caller with another source can
 * supply its own head bytes and reader. Writing and reading share rowStride, so both agree on row
 * padding.
 */
#include "project/Bmp.h"

#include "project/LittleEndian_p.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string>

namespace tarvik {
namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;
constexpr size_t kCoreHeaderSize = 12;
// The largest information header in use (BITMAPV5HEADER).
constexpr size_t kLargestInfoHeaderSize = 124;
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiBitfields = 3;

// Bytes from one row to the next: the row's bits rounded up to whole 32-bit words. Five pixels at
// 24 bits are 120 bits, (120 + 31) / 32 = 4 words, so 16 bytes, one of them padding.
uint64_t rowStride(uint64_t width, uint32_t bitsPerPixel)
{
    return (width * bitsPerPixel + 31) / 32 * 4;
}

// One channel described by a bit mask, scaled to 8 bits.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    // A zero mask leaves shift and bits at 0, and the call operator then gives 0 for every pixel.
    // The early return also keeps shift from becoming 32, which would be undefined for a 32-bit
    // value. Mask 0x03E0 gives shift 5 and bits 5.
    explicit Channel(uint32_t m)
        : mask(m)
    {
        if (m == 0)
            return;
        shift = std::countr_zero(m);
        bits = std::popcount(m);
    }
    uint8_t operator()(uint32_t pixel) const
    {
        if (bits == 0)
            return 0;
        const uint32_t value = (pixel & mask) >> shift;
        // Wide channels keep their top eight bits: a 10-bit 1023 becomes 1023 >> 2 = 255.
        if (bits >= 8)
            return static_cast<uint8_t>(value >> (bits - 8));
        // Narrow channels are stretched so that the largest value reaches 255, rounded to nearest.
        // With 5 bits the maximum is 31: 31 gives 255, and 16 gives (4080 + 15) / 31 = 132.
        const uint32_t maximum = (1u << bits) - 1;
        return static_cast<uint8_t>((value * 255 + maximum / 2) / maximum);
    }
};

std::string dimensions(int64_t width, int64_t height)
{
    return std::to_string(width) + " x " + std::to_string(height);
}

} // namespace

uint64_t bmpFileSize(int width, int height)
{
    return kFileHeaderSize + kInfoHeaderSize
        + rowStride(static_cast<uint64_t>(width), 24) * static_cast<uint64_t>(height);
}

void appendBmp(const Picture& picture, std::vector<uint8_t>& out)
{
    const auto width = static_cast<uint64_t>(picture.width);
    const auto height = static_cast<uint64_t>(picture.height);
    const uint64_t stride = rowStride(width, 24);
    const uint64_t total = bmpFileSize(picture.width, picture.height);
    // Kept as an offset, because the resize may move the buffer; the pointer is taken only
    // afterwards. The zero fill also supplies the row padding and the header fields that are not
    // set below.
    const size_t start = out.size();
    out.resize(start + total, 0);
    uint8_t* p = out.data() + start;
    p[0] = 'B';
    p[1] = 'M';
    le::put32(p + 2, static_cast<uint32_t>(total));
    le::put32(p + 10, kFileHeaderSize + kInfoHeaderSize);
    uint8_t* info = p + kFileHeaderSize;
    le::put32(info, kInfoHeaderSize);
    le::put32(info + 4, static_cast<uint32_t>(picture.width));
    le::put32(info + 8, static_cast<uint32_t>(picture.height));
    le::put16(info + 12, 1);
    le::put16(info + 14, 24);
    le::put32(info + 16, kBiRgb);
    le::put32(info + 20, static_cast<uint32_t>(stride * height));
    // Resolution and colour counts stay 0: no preferred resolution, no colour table.
    uint8_t* pixels = info + kInfoHeaderSize;
    for (uint64_t y = 0; y < height; ++y) {
        // The file's first row is the picture's bottom one: with 480 rows, y = 0 takes row 479.
        const uint8_t* src = picture.row(static_cast<int>(height - 1 - y));
        uint8_t* dst = pixels + y * stride;
        for (uint64_t x = 0; x < width; ++x) {
            // The picture holds red, green, blue; the file wants blue, green, red.
            dst[3 * x] = src[3 * x + 2];
            dst[3 * x + 1] = src[3 * x + 1];
            dst[3 * x + 2] = src[3 * x];
        }
    }
}

std::vector<uint8_t> encodeBmp(const Picture& picture)
{
    std::vector<uint8_t> out;
    // Reserving the exact size first means the resize in appendBmp needs no second allocation.
    out.reserve(bmpFileSize(picture.width, picture.height));
    appendBmp(picture, out);
    return out;
}

// The checks build on each other: each one makes the reads or the arithmetic after it valid, so
// their order matters. `left` bounds where the pixels may end, while `head` bounds what can be
// read here.
FileResult<BmpLayout> measureBmp(std::span<const uint8_t> head, uint64_t left)
{
    using Result = FileResult<BmpLayout>;
    // `head` is the start of the picture; never more than the bytes left.
    if (head.size() > left)
        head = head.first(static_cast<size_t>(left));
    const uint8_t* const begin = head.data();
    const uint64_t available = head.size();
    // 18 bytes cover the type, the pixel offset at 10 and the information header's size at 14,
    // which are read before the full header length is known.
    if (available < kFileHeaderSize + 4)
        return Result::failure("BMP header cut short, " + std::to_string(left) + " bytes left");
    if (begin[0] != 'B' || begin[1] != 'M')
        return Result::failure("not a BMP file (it does not start with \"BM\")");
    const uint32_t pixelOffset = le::u32(begin + 10);
    const uint32_t infoSize = le::u32(begin + kFileHeaderSize);
    const bool core = infoSize == kCoreHeaderSize;
    if (!core && (infoSize < kInfoHeaderSize || infoSize > kLargestInfoHeaderSize))
        return Result::failure("BMP information header of unknown size " + std::to_string(infoSize));
    // From here on every fixed field of the information header can be read without another length
    // check.
    if (available < kFileHeaderSize + infoSize)
        return Result::failure("BMP information header cut short, " + std::to_string(left) + " bytes left");
    const uint8_t* info = begin + kFileHeaderSize;

    int64_t width = 0;
    int64_t height = 0;
    uint32_t bitsPerPixel = 0;
    uint32_t compression = kBiRgb;
    uint32_t coloursUsed = 0;
    if (core) {
        // The 12-byte header has unsigned 16-bit sides, so its rows are always bottom-up, and it
        // keeps the defaults for compression and colour count.
        width = le::u16(info + 4);
        height = le::u16(info + 6);
        bitsPerPixel = le::u16(info + 10);
    } else {
        width = le::i32(info + 4);
        height = le::i32(info + 8);
        bitsPerPixel = le::u16(info + 14);
        compression = le::u32(info + 16);
        coloursUsed = le::u32(info + 32);
    }
    // A negative height marks rows stored from the top. The sign is dropped in 64 bits, so even
    // the smallest 32-bit value negates without overflow.
    const bool topDown = height < 0;
    if (topDown)
        height = -height;
    // Refusing zero here also guarantees a stride above zero, by which decodeBmp divides.
    if (width <= 0 || height <= 0)
        return Result::failure("BMP of " + dimensions(width, height) + " pixels");
    // 8000 x 5000 is exactly 40,000,000 pixels and passes; 16384 x 16384 keeps to the side limit
    // but fails on the pixel count.
    if (width > kMaxBmpSide || height > kMaxBmpSide || static_cast<uint64_t>(width * height) > kMaxBmpPixels)
        return Result::failure("BMP header claims " + dimensions(width, height)
            + " pixels, more than a picture may have (" + std::to_string(left) + " bytes left)");
    switch (bitsPerPixel) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        break;
    default:
        return Result::failure("BMP with " + std::to_string(bitsPerPixel) + " bits per pixel");
    }
    if (compression != kBiRgb && !(compression == kBiBitfields && (bitsPerPixel == 16 || bitsPerPixel == 32)))
        return Result::failure("BMP compression " + std::to_string(compression) + " with "
            + std::to_string(bitsPerPixel) + " bits per pixel is not supported");

    uint64_t headerEnd = kFileHeaderSize + infoSize;
    // Bit-field masks: inside a V2 or later header, else right behind a 40-byte one.
    std::array<uint32_t, 3> masks { 0x7C00, 0x03E0, 0x001F };
    // The defaults apply when no masks are stored: five bits per channel at 16 bits, eight at 32.
    // Other depths ignore them.
    if (bitsPerPixel == 32)
        masks = { 0x00FF0000, 0x0000FF00, 0x000000FF };
    if (compression == kBiBitfields) {
        // Masks behind a 40-byte header belong to no header size, so headerEnd moves from 54 to 66
        // and the colour table is looked for after them. Larger headers already count the masks in
        // infoSize, and need at least 52 bytes to hold all three.
        if (infoSize == kInfoHeaderSize) {
            if (available < headerEnd + 12)
                return Result::failure("BMP bit-field masks cut short");
            headerEnd += 12;
        } else if (infoSize < kInfoHeaderSize + 12) {
            return Result::failure(
                "BMP information header of " + std::to_string(infoSize) + " bytes has no room for bit-field masks");
        }
        // Both places start 40 bytes into the information header, so one loop reads either.
        for (size_t i = 0; i < 3; ++i)
            masks[i] = le::u32(info + kInfoHeaderSize + 4 * i);
    }

    uint64_t paletteEntries = coloursUsed;
    // Zero means a full table for indexed depths: 4 bits gives 16 entries. At 16 bits and more a
    // given count is still kept, since those entries take up room before the pixels.
    if (bitsPerPixel <= 8 && paletteEntries == 0)
        paletteEntries = uint64_t { 1 } << bitsPerPixel;
    // This limit keeps the table within kMaxBmpHeadBytes and the size sums below small.
    if (paletteEntries > 256)
        return Result::failure("BMP colour table of " + std::to_string(paletteEntries) + " entries");
    const uint64_t entrySize = core ? 3 : 4;
    const uint64_t paletteEnd = headerEnd + paletteEntries * entrySize;
    if (available < paletteEnd)
        return Result::failure("BMP colour table cut short, " + std::to_string(left) + " bytes left");

    // The pixels follow the colour table, or start later where the file header says so.
    const uint64_t pixelStart = pixelOffset > paletteEnd ? pixelOffset : paletteEnd;
    const uint64_t stride = rowStride(static_cast<uint64_t>(width), bitsPerPixel);
    const uint64_t pixelBytes = stride * static_cast<uint64_t>(height);
    // The first test must come first: the unsigned subtraction would wrap if pixelStart lay beyond
    // `left`.
    if (pixelStart > left || left - pixelStart < pixelBytes)
        return Result::failure("BMP header claims " + dimensions(width, height) + " pixels at "
            + std::to_string(bitsPerPixel) + " bits (" + std::to_string(pixelBytes) + " bytes), "
            + std::to_string(left > pixelStart ? left - pixelStart : 0) + " bytes left");

    BmpLayout layout;
    layout.width = width;
    layout.height = height;
    layout.topDown = topDown;
    layout.bitsPerPixel = bitsPerPixel;
    layout.core = core;
    layout.masks = masks;
    layout.paletteStart = headerEnd;
    layout.paletteEntries = paletteEntries;
    layout.pixelStart = pixelStart;
    layout.stride = stride;
    layout.end = pixelStart + pixelBytes;
    return Result::success(layout);
}

FileResult<Picture> decodeBmp(const BmpLayout& layout, std::span<const uint8_t> head, const BmpByteReader& read)
{
    using Result = FileResult<Picture>;
    const int64_t width = layout.width;
    const int64_t height = layout.height;
    const uint32_t bitsPerPixel = layout.bitsPerPixel;
    const uint64_t entrySize = layout.core ? 3 : 4;
    const uint64_t paletteEntries = layout.paletteEntries;
    // Checked again because the caller passes `head` anew and it may be shorter than the one that
    // was measured.
    if (head.size() < layout.paletteStart + paletteEntries * entrySize)
        return Result::failure("BMP colour table cut short");
    const uint8_t* palette = head.data() + layout.paletteStart;
    const uint64_t stride = layout.stride;

    Picture picture;
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.rgb.resize(static_cast<size_t>(width * height * 3));
    const Channel red(layout.masks[0]), green(layout.masks[1]), blue(layout.masks[2]);
    // About 1 MiB of rows at a time; a row is at most 64 KiB.
    const uint64_t rowsPerRead = std::max<uint64_t>(1, (uint64_t { 1 } << 20) / stride);
    std::vector<uint8_t> rows;
    for (int64_t firstRow = 0; firstRow < height;) {
        const uint64_t count = std::min<uint64_t>(rowsPerRead, static_cast<uint64_t>(height - firstRow));
        // The reader fills exactly the size of this buffer, so the last block shrinks to the rows
        // that remain.
        rows.resize(static_cast<size_t>(count * stride));
        if (!read(layout.pixelStart + static_cast<uint64_t>(firstRow) * stride, rows))
            return Result::failure("BMP pixels cannot be read");
        // firstRow advances here with each row, which is why the outer loop has no step of its
        // own.
        for (uint64_t k = 0; k < count; ++k, ++firstRow) {
            const uint8_t* src = rows.data() + k * stride;
            // firstRow counts rows as stored; bottom-up files map it to the mirrored picture row.
            uint8_t* dst = picture.row(static_cast<int>(layout.topDown ? firstRow : height - 1 - firstRow));
            if (bitsPerPixel == 24) {
                // The format the program writes: only the byte order of each pixel changes.
                for (int64_t x = 0; x < width; ++x, dst += 3, src += 3) {
                    dst[0] = src[2];
                    dst[1] = src[1];
                    dst[2] = src[0];
                }
                continue;
            }
            for (int64_t x = 0; x < width; ++x, dst += 3) {
                if (bitsPerPixel == 32 || bitsPerPixel == 16) {
                    const uint32_t value = bitsPerPixel == 32 ? le::u32(src + 4 * x) : le::u16(src + 2 * x);
                    dst[0] = red(value);
                    dst[1] = green(value);
                    dst[2] = blue(value);
                    continue;
                }
                // Indexed pixels are packed from the high bits of each byte down. At 4 bits, pixel
                // 1 starts at bit 4 and gets shift 0, the low half of byte 0; at 1 bit, pixel 5
                // gets shift 2. At 8 bits the shift is always 0.
                const uint64_t bit = static_cast<uint64_t>(x) * bitsPerPixel;
                const unsigned shift = static_cast<unsigned>(8 - bitsPerPixel - bit % 8);
                const uint32_t index = (src[bit / 8] >> shift) & ((1u << bitsPerPixel) - 1);
                // An index behind the colour table shows black, as Windows draws it.
                if (index < paletteEntries) {
                    // Entries are stored blue, green, red; a fourth byte, where there is one, is
                    // skipped.
                    const uint8_t* entry = palette + index * entrySize;
                    dst[0] = entry[2];
                    dst[1] = entry[1];
                    dst[2] = entry[0];
                } else {
                    dst[0] = dst[1] = dst[2] = 0;
                }
            }
        }
    }
    return Result::success(std::move(picture));
}

FileResult<Picture> readBmp(std::span<const uint8_t> data, size_t& position)
{
    using Result = FileResult<Picture>;
    // Guards subspan, which needs an offset within the data. A position exactly at the end passes
    // and fails in measureBmp as a header cut short.
    if (position > data.size())
        return Result::failure("picture starts behind the end of the data");
    const std::span<const uint8_t> pictureBytes = data.subspan(position);
    const FileResult<BmpLayout> measured = measureBmp(pictureBytes, pictureBytes.size());
    if (!measured)
        return Result::failure(measured.error());
    // The copy needs no range check of its own: measureBmp has shown that the layout's end lies
    // within pictureBytes, and decodeBmp asks for nothing beyond it.
    FileResult<Picture> picture
        = decodeBmp(measured.value(), pictureBytes, [&](uint64_t offset, std::span<uint8_t> into) {
              std::copy_n(pictureBytes.begin() + static_cast<std::ptrdiff_t>(offset), into.size(), into.begin());
              return true;
          });
    // The layout's end counts from this picture's first byte, so it is added to the position
    // rather than assigned.
    if (picture)
        position += static_cast<size_t>(measured.value().end);
    return picture;
}

} // namespace tarvik
