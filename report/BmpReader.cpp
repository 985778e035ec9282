#include "BmpReader.h"

#include <array>
#include <bit>
#include <cstdint>
#include <fstream>
#include <iterator>

namespace tarvik {
namespace {

// Larger pictures than this are refused rather than allocated.
constexpr uint64_t kMaxPixels = 64ULL * 1024 * 1024;
constexpr uint64_t kMaxFileBytes = 512ULL * 1024 * 1024;

uint32_t le16(std::string_view b, size_t at)
{
    return static_cast<uint8_t>(b[at]) | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8;
}

uint32_t le32(std::string_view b, size_t at)
{
    return le16(b, at) | le16(b, at + 2) << 16;
}

BmpReadResult fail(std::string why)
{
    return {std::nullopt, "not a readable BMP picture: " + std::move(why)};
}

// One channel of a bit-field pixel scaled to 8 bits.
uint8_t channel(uint32_t pixel, uint32_t mask)
{
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask >> shift);
    const uint32_t value = (pixel & mask) >> shift;
    const uint32_t maximum = bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
    return static_cast<uint8_t>((static_cast<uint64_t>(value) * 255 + maximum / 2) / maximum);
}

} // namespace

BmpReadResult readBmp(std::string_view b)
{
    if (b.size() < 26 || b[0] != 'B' || b[1] != 'M')
        return fail("no BMP file header");
    const uint32_t dataOffset = le32(b, 10);
    const uint32_t headerSize = le32(b, 14);
    if (headerSize < 12 || 14 + static_cast<uint64_t>(headerSize) > b.size())
        return fail("information header of " + std::to_string(headerSize) + " bytes, "
                    + std::to_string(b.size()) + " bytes in the file");

    int64_t width = 0;
    int64_t height = 0;
    uint32_t bitCount = 0;
    uint32_t compression = 0;
    uint32_t paletteCount = 0;
    size_t paletteEntrySize = 4;
    if (headerSize == 12) {
        width = le16(b, 18);
        height = static_cast<int16_t>(le16(b, 20));
        bitCount = le16(b, 24);
        paletteEntrySize = 3;
    } else {
        if (headerSize < 40)
            return fail("information header of " + std::to_string(headerSize) + " bytes");
        width = static_cast<int32_t>(le32(b, 18));
        height = static_cast<int32_t>(le32(b, 22));
        bitCount = le16(b, 28);
        compression = le32(b, 30);
        paletteCount = le32(b, 46);
    }
    const bool topDown = height < 0;
    if (topDown)
        height = -height;
    if (width <= 0 || height <= 0)
        return fail("size " + std::to_string(width) + " x " + std::to_string(height));
    if (static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > kMaxPixels)
        return fail("size " + std::to_string(width) + " x " + std::to_string(height) + " is too large");

    // Bit fields: after a 40-byte header the three masks follow it; larger headers hold them.
    std::array<uint32_t, 3> masks{};
    if (compression == 3) {
        if (bitCount != 16 && bitCount != 32)
            return fail("bit fields with " + std::to_string(bitCount) + " bits per pixel");
        if (14 + 40 + 12 > b.size())
            return fail("bit masks missing");
        masks = {le32(b, 54), le32(b, 58), le32(b, 62)};
    } else if (compression == 0) {
        if (bitCount == 16)
            masks = {0x7C00, 0x03E0, 0x001F};
        else if (bitCount == 32)
            masks = {0x00FF0000, 0x0000FF00, 0x000000FF};
    } else {
        return fail("compression " + std::to_string(compression) + " is not supported");
    }

    std::vector<std::array<uint8_t, 3>> palette;
    if (bitCount == 1 || bitCount == 4 || bitCount == 8) {
        const uint32_t maxEntries = 1u << bitCount;
        const uint32_t entries = paletteCount == 0 || paletteCount > maxEntries ? maxEntries : paletteCount;
        size_t paletteStart = 14 + headerSize;
        if (compression == 3)
            paletteStart += 12;
        if (paletteStart + static_cast<uint64_t>(entries) * paletteEntrySize > b.size())
            return fail("colour table of " + std::to_string(entries) + " entries runs past the end");
        palette.resize(entries);
        for (uint32_t i = 0; i < entries; ++i) {
            const size_t at = paletteStart + i * paletteEntrySize;
            palette[i] = {static_cast<uint8_t>(b[at + 2]), static_cast<uint8_t>(b[at + 1]), static_cast<uint8_t>(b[at])};
        }
    } else if (bitCount != 16 && bitCount != 24 && bitCount != 32) {
        return fail(std::to_string(bitCount) + " bits per pixel");
    }

    const uint64_t stride = (static_cast<uint64_t>(width) * bitCount + 31) / 32 * 4;
    const uint64_t needed = stride * static_cast<uint64_t>(height);
    if (dataOffset > b.size() || needed > b.size() - dataOffset)
        return fail(std::to_string(width) + " x " + std::to_string(height) + " pixels need " + std::to_string(needed)
                    + " bytes, " + std::to_string(dataOffset > b.size() ? 0 : b.size() - dataOffset) + " left");

    Picture picture;
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.rgb.resize(static_cast<size_t>(width * height * 3));
    for (int64_t y = 0; y < height; ++y) {
        const int64_t fileRow = topDown ? y : height - 1 - y;
        const std::string_view row = b.substr(dataOffset + static_cast<size_t>(fileRow * static_cast<int64_t>(stride)),
                                              static_cast<size_t>(stride));
        uint8_t* out = picture.row(static_cast<int>(y));
        for (int64_t x = 0; x < width; ++x, out += 3) {
            const size_t at = static_cast<size_t>(x * bitCount / 8);
            if (bitCount <= 8) {
                const int shift = 8 - bitCount - static_cast<int>((x * bitCount) % 8);
                const uint32_t index = (static_cast<uint8_t>(row[at]) >> shift) & ((1u << bitCount) - 1);
                const std::array<uint8_t, 3> colour = index < palette.size() ? palette[index] : std::array<uint8_t, 3>{};
                out[0] = colour[0];
                out[1] = colour[1];
                out[2] = colour[2];
            } else if (bitCount == 24) {
                out[0] = static_cast<uint8_t>(row[at + 2]);
                out[1] = static_cast<uint8_t>(row[at + 1]);
                out[2] = static_cast<uint8_t>(row[at]);
            } else {
                const uint32_t pixel = bitCount == 16 ? le16(row, at) : le32(row, at);
                out[0] = channel(pixel, masks[0]);
                out[1] = channel(pixel, masks[1]);
                out[2] = channel(pixel, masks[2]);
            }
        }
    }
    return {std::move(picture), {}};
}

BmpReadResult readBmpFile(const std::string& fileName)
{
    std::ifstream file(fileName, std::ios::binary);
    if (!file)
        return {std::nullopt, "cannot open " + fileName};
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    if (size < 0 || static_cast<uint64_t>(size) > kMaxFileBytes)
        return {std::nullopt, "cannot read " + fileName};
    file.seekg(0);
    std::string bytes(static_cast<size_t>(size), '\0');
    if (!file.read(bytes.data(), size))
        return {std::nullopt, "cannot read " + fileName};
    BmpReadResult result = readBmp(bytes);
    if (!result.picture)
        result.error = fileName + ": " + result.error;
    return result;
}

} // namespace tarvik
