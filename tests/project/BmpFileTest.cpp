/*
 * Builds BMP files in memory as byte strings, runs them through the project's BMP reader and
 * compares the decoded RGB bytes with values written out by hand. bmp() lays out headers, palette
 * and pixels, the local readBmp() hands the string to the reader from position zero, and rgbOf()
 * makes the result comparable. One test takes good files in several depths, the other files that
 * must be refused with an error text.
 */
#include "project/Bmp.h"
#include "project/FileRead.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>

namespace tarvik {
namespace {

// Stores the low 16 bits of v, least significant byte first, as BMP does. The string must already
// hold both bytes, since indexing does not grow it.
void put16(std::string& b, size_t at, uint32_t v)
{
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

void put32(std::string& b, size_t at, uint32_t v)
{
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}

// A BMP with a 40-byte information header, built from the format's table.
std::string bmp(int32_t width, int32_t height, uint16_t bits, const std::string& palette, const std::string& pixels,
    uint32_t compression = 0)
{
    // 14 bytes of file header and 40 of information header; fields not set below stay zero.
    std::string b(54, '\0');
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, static_cast<uint32_t>(54 + palette.size() + pixels.size()));
    put32(b, 10, static_cast<uint32_t>(54 + palette.size()));
    put32(b, 14, 40);
    put32(b, 18, static_cast<uint32_t>(width));
    // A negative height marks rows stored top to bottom; the cast keeps its bits, so -2 is written
    // as 0xFFFFFFFE.
    put32(b, 22, static_cast<uint32_t>(height));
    put16(b, 26, 1);
    put16(b, 28, bits);
    put32(b, 30, compression);
    put32(b, 46, static_cast<uint32_t>(palette.size() / 4));
    return b + palette + pixels;
}

// A BMP file on its own is a picture that starts at the file's first byte.
FileResult<Picture> readBmp(const std::string& bytes)
{
    size_t position = 0;
    return tarvik::readBmp(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), position);
}

std::string rgbOf(const Picture& p)
{
    return std::string(p.rgb.begin(), p.rgb.end());
}

TEST(BmpFile, DecodesRowsTopToBottomAsRgb)
{
    // 24 bits, bottom-up: the first stored row is the picture's bottom row. Rows pad to 4 bytes.
    const std::string pixels = std::string("\x03\x02\x01"
                                           "\x06\x05\x04"
                                           "\0\0",
                                   8)
        + std::string("\x09\x08\x07"
                      "\x0c\x0b\x0a"
                      "\0\0",
            8);
    // The second stored row comes out on top, and its first pixel 09 08 07 (B G R) becomes 07 08
    // 09.
    const FileResult<Picture> bottomUp = readBmp(bmp(2, 2, 24, "", pixels));
    ASSERT_TRUE(bottomUp.ok()) << bottomUp.error();
    EXPECT_EQ(rgbOf(bottomUp.value()), std::string("\x07\x08\x09\x0a\x0b\x0c\x01\x02\x03\x04\x05\x06"));

    const FileResult<Picture> topDown = readBmp(bmp(2, -2, 24, "", pixels));
    ASSERT_TRUE(topDown.ok()) << topDown.error();
    EXPECT_EQ(rgbOf(topDown.value()), std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c"));

    // 8 bits with a two-colour table (B G R 0).
    const std::string palette("\x00\x00\xff\x00\xff\x00\x00\x00", 8);
    // Index 0 is red and index 1 blue; the fourth pixel byte only pads the row.
    const FileResult<Picture> indexed = readBmp(bmp(3, 1, 8, palette, std::string("\x01\x00\x01\x00", 4)));
    ASSERT_TRUE(indexed.ok()) << indexed.error();
    // The length is given because a plain literal would end at its first zero byte.
    EXPECT_EQ(rgbOf(indexed.value()), std::string("\x00\x00\xff\xff\x00\x00\x00\x00\xff", 9));

    // 32 bits: B G R and an unused byte.
    const FileResult<Picture> wide = readBmp(bmp(1, 1, 32, "", std::string("\x10\x20\x30\x00", 4)));
    ASSERT_TRUE(wide.ok()) << wide.error();
    EXPECT_EQ(rgbOf(wide.value()), std::string("\x30\x20\x10"));
}

TEST(BmpFile, RefusesDamagedFiles)
{
    // These dimensions need 10,800,000,000 bytes of pixels, more than 32 bits can count, while 16
    // are present.
    std::string claimsHuge = bmp(60000, 60000, 24, "", std::string(16, '\0'));
    // Four rows of 12 bytes make 48, so 8 are missing.
    std::string shortPixels = bmp(4, 4, 24, "", std::string(40, '\0'));
    // Complete as built, so the patched header field is the only defect.
    std::string badHeaderSize = bmp(1, 1, 24, "", std::string(4, '\0'));
    put32(badHeaderSize, 14, 0xFFFFFFF0u);
    std::string offsetPastEnd = bmp(1, 1, 24, "", std::string(4, '\0'));
    put32(offsetPastEnd, 10, 0xFFFFFFFFu);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        { "empty", "" },
        { "not BM", "XX" + std::string(60, '\0') },
        { "header only", bmp(1, 1, 24, "", "").substr(0, 20) },
        { "huge size", claimsHuge },
        { "pixels cut short", shortPixels },
        { "header size past end", badHeaderSize },
        { "data offset past end", offsetPastEnd },
        { "zero width", bmp(0, 1, 24, "", std::string(4, '\0')) },
        { "run-length compressed", bmp(1, 1, 8, std::string(1024, '\0'), std::string(4, '\0'), 1) },
        { "7 bits", bmp(1, 1, 7, "", std::string(4, '\0')) },
        { "palette cut short", bmp(1, 1, 8, std::string(10, '\0'), "") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FileResult<Picture> result = readBmp(c.bytes);
        EXPECT_FALSE(result.ok());
        EXPECT_FALSE(result.error().empty());
    }
    EXPECT_FALSE(readWholeFile("/nonexistent/picture.bmp", 1 << 20).ok());
}

} // namespace
} // namespace tarvik
