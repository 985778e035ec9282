/*
 * Checks the BMP reader and writer at byte level. The depth tests describe a small picture as a
 * grid of stored values, pack it with storedRows(), wrap it with bmpFile() and compare every
 * decoded pixel with colours worked out separately. Further tests cover the old 12-byte header,
 * the exact header that encodeBmp() writes and a round trip through both directions. The broken
 * files at the end are each made by damaging a copy of one good file, and the reader must name the
 * defect and leave the position where it was.
 */
#include "project/Bmp.h"
#include "tests/project/TestBytes.h"

#include <gtest/gtest.h>

#include <array>

namespace tarvik {
namespace {

using test::bmpFile;
using test::Bytes;

constexpr int kWidth = 3; // odd, so every bit depth pads its rows
constexpr int kHeight = 2;

struct Rgb {
    uint8_t r, g, b;
};

// The factors are odd, so with the wrap to 8 bits all 256 indices still give different values in
// each channel, and a wrong index shows up as a wrong colour. Index 1 gives 8, 15, 32.
Rgb paletteColour(uint32_t index)
{
    return { static_cast<uint8_t>(index * 7 + 1), static_cast<uint8_t>(index * 13 + 2),
        static_cast<uint8_t>(index * 29 + 3) };
}

// Rows as stored in the file: the grid is top to bottom, `topDown` picks the stored order.
std::vector<uint8_t> storedRows(
    int bitsPerPixel, bool topDown, const std::array<std::array<uint32_t, kWidth>, kHeight>& grid)
{
    // Rows are rounded up to whole 32-bit words: at 24 bits, (72 + 31) / 32 * 4 gives 12 bytes for
    // 9 bytes of pixels, and at 1 bit it gives 4.
    const size_t stride = (kWidth * bitsPerPixel + 31) / 32 * 4;
    std::vector<uint8_t> out(stride * kHeight, 0);
    for (int r = 0; r < kHeight; ++r) {
        const auto& row = grid[static_cast<size_t>(topDown ? r : kHeight - 1 - r)];
        uint8_t* dst = out.data() + static_cast<size_t>(r) * stride;
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t v = row[static_cast<size_t>(x)];
            if (bitsPerPixel < 8) {
                const int bit = x * bitsPerPixel;
                // The leftmost pixel takes the highest bits. At 4 bits, pixel 0 is shifted by 4
                // and pixel 1 by 0, so the values 15 and 3 share the byte 0xF3. OR-ing relies on
                // the buffer starting out zeroed.
                dst[bit / 8] |= static_cast<uint8_t>(v << (8 - bitsPerPixel - bit % 8));
            } else {
                // Least significant byte first, so 0x102030 is stored as 30 20 10, which is B G R.
                for (int i = 0; i < bitsPerPixel / 8; ++i)
                    dst[x * bitsPerPixel / 8 + i] = static_cast<uint8_t>(v >> (8 * i));
            }
        }
    }
    return out;
}

using Grid = std::array<std::array<uint32_t, kWidth>, kHeight>;
using Colours = std::array<std::array<Rgb, kWidth>, kHeight>;

// One pixel format with its stored values and the colours they must decode to. The name becomes
// part of the test name, so it may hold only letters, digits and underscores.
struct DepthCase {
    const char* name;
    int bitsPerPixel;
    uint32_t compression;
    std::vector<uint32_t> colourTable; // palette, or the three bit-field masks
    Grid grid;                         // stored values, top row first
    Colours expected;
};

// GoogleTest finds this by the type's namespace and prints the name instead of a dump of the
// struct's bytes.
void PrintTo(const DepthCase& c, std::ostream* os)
{
    *os << c.name;
}

// Packs red into bits 16 to 23, green into 8 to 15 and blue into 0 to 7: entry 1 is 0x080F20.
std::vector<uint32_t> palette(int entries)
{
    std::vector<uint32_t> out;
    for (int i = 0; i < entries; ++i) {
        const Rgb c = paletteColour(static_cast<uint32_t>(i));
        out.push_back((uint32_t { c.r } << 16) | (uint32_t { c.g } << 8) | c.b);
    }
    return out;
}

// Takes the colours from paletteColour() directly rather than from the packed table, so expected
// values don't depend on how the table is stored.
Colours indexed(const Grid& grid)
{
    Colours out;
    for (size_t y = 0; y < kHeight; ++y)
        for (size_t x = 0; x < kWidth; ++x)
            out[y][x] = paletteColour(grid[y][x]);
    return out;
}

Grid rows(std::array<uint32_t, kWidth> top, std::array<uint32_t, kWidth> bottom)
{
    return { top, bottom };
}

std::vector<DepthCase> depthCases()
{
    // Five or six bits per channel: all ones is full intensity.
    const Colours primaries { { { Rgb { 255, 0, 0 }, Rgb { 0, 255, 0 }, Rgb { 0, 0, 255 } },
        { Rgb { 255, 255, 255 }, Rgb { 0, 0, 0 }, Rgb { 255, 255, 0 } } } };
    const Colours arbitrary { { { Rgb { 0x10, 0x20, 0x30 }, Rgb { 0xA0, 0xB0, 0xC0 }, Rgb { 0xFF, 0xFF, 0xFF } },
        { Rgb { 0, 0, 0 }, Rgb { 1, 2, 3 }, Rgb { 0x7F, 0x80, 0x81 } } } };
    const Grid g1 = rows({ 1, 0, 1 }, { 0, 0, 1 });
    const Grid g4 = rows({ 15, 3, 0 }, { 7, 8, 1 });
    // For a table of only 5 entries; the indices must stay below 5, although 4 bits could address
    // 16.
    const Grid g4short = rows({ 4, 3, 0 }, { 2, 1, 1 });
    const Grid g8 = rows({ 255, 128, 0 }, { 1, 77, 200 });
    // Compression 0 uses the default channel layout and 3 takes it from the masks. The last case
    // puts red in the lowest byte, the reverse of the default, so a reader that ignored the masks
    // would swap red and blue.
    return {
        { "1bit", 1, 0, palette(2), g1, indexed(g1) },
        { "4bit", 4, 0, palette(16), g4, indexed(g4) },
        { "4bitShortTable", 4, 0, palette(5), g4short, indexed(g4short) },
        { "8bit", 8, 0, palette(256), g8, indexed(g8) },
        { "16bit555", 16, 0, {}, rows({ 0x7C00, 0x03E0, 0x001F }, { 0x7FFF, 0x0000, 0x7FE0 }), primaries },
        { "16bit565", 16, 3, { 0xF800, 0x07E0, 0x001F }, rows({ 0xF800, 0x07E0, 0x001F }, { 0xFFFF, 0x0000, 0xFFE0 }),
            primaries },
        { "24bit", 24, 0, {}, rows({ 0x102030, 0xA0B0C0, 0xFFFFFF }, { 0x000000, 0x010203, 0x7F8081 }), arbitrary },
        // The fourth byte is not alpha without bit fields; it must not leak into the colours.
        { "32bit", 32, 0, {}, rows({ 0xAA102030, 0x55A0B0C0, 0xFFFFFFFF }, { 0x00000000, 0x12010203, 0x347F8081 }),
            arbitrary },
        { "32bitBitfields", 32, 3, { 0x000000FF, 0x0000FF00, 0x00FF0000 },
            rows({ 0xAA302010, 0x55C0B0A0, 0xFFFFFFFF }, { 0, 0x12030201, 0x3481807F }), arbitrary },
    };
}

class BmpDepthTest : public ::testing::TestWithParam<std::tuple<DepthCase, bool>> { };

TEST_P(BmpDepthTest, DecodesEveryPixelAndStopsBehindThePixels)
{
    const auto& [c, topDown] = GetParam();
    // With bit fields the table holds masks, not a palette, so none is passed here and the masks
    // are inserted below.
    const auto file = bmpFile(kWidth, topDown ? -kHeight : kHeight, static_cast<uint16_t>(c.bitsPerPixel),
        c.compression == 3 ? std::vector<uint32_t> {} : c.colourTable, storedRows(c.bitsPerPixel, topDown, c.grid),
        c.compression);
    std::vector<uint8_t> bytes = file;
    if (c.compression == 3) {
        // Masks sit between the 40-byte header and the pixels; the file header's offset says so.
        Bytes masks;
        for (uint32_t m : c.colourTable)
            masks.u32(m);
        bytes.insert(bytes.begin() + 54, masks.data.begin(), masks.data.end());
        // Three masks of 4 bytes move the pixels from 54 to 66, which still fits the lowest byte
        // of the offset field.
        bytes[10] = static_cast<uint8_t>(54 + 12);
    }
    // A prefix and what follows must not be touched: the next picture starts right behind.
    Bytes buffer;
    buffer.text("xyz").append(bytes).text("BMnext");
    // Just behind "xyz". Offsets inside the BMP count from here, not from the start of the buffer.
    size_t position = 3;
    auto picture = readBmp(buffer.data, position);
    ASSERT_TRUE(picture) << picture.error();
    EXPECT_EQ(position, 3 + bytes.size());
    ASSERT_EQ(picture.value().width, kWidth);
    ASSERT_EQ(picture.value().height, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
            const uint8_t* px = picture.value().row(y) + 3 * x;
            const Rgb want = c.expected[static_cast<size_t>(y)][static_cast<size_t>(x)];
            EXPECT_EQ(px[0], want.r);
            EXPECT_EQ(px[1], want.g);
            EXPECT_EQ(px[2], want.b);
        }
}

// Runs each depth in both row orders, giving names such as "24bitTopDown".
INSTANTIATE_TEST_SUITE_P(AllDepths, BmpDepthTest,
    ::testing::Combine(::testing::ValuesIn(depthCases()), ::testing::Bool()), [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "TopDown" : "BottomUp");
    });

TEST(BmpTest, OldCoreHeaderWithThreeByteColourTable)
{
    Bytes b;
    // The pixel offset is 32: file header, 12-byte core header and two colours of 3 bytes. The
    // file size field is left at 0, and the reader must accept that.
    b.text("BM").u32(0).u32(0).u32(14 + 12 + 6);
    b.u32(12).u16(2).u16(1).u16(1).u16(1);
    b.u8(0x30).u8(0x20).u8(0x10).u8(0xFF).u8(0xFF).u8(0xFF); // black-ish, white
    // 0x40 is binary 01000000, so the first pixel is index 0 and the second index 1; three zero
    // bytes pad the row to 4.
    b.u8(0x40).zeros(3);                                     // pixels 0, 1
    size_t position = 0;
    auto picture = readBmp(b.data, position);
    ASSERT_TRUE(picture) << picture.error();
    EXPECT_EQ(position, b.size());
    EXPECT_EQ(picture.value().rgb, (std::vector<uint8_t> { 0x10, 0x20, 0x30, 0xFF, 0xFF, 0xFF }));
}

TEST(BmpTest, WritesTheTwentyFourBitFileAWindowsBitmapWrites)
{
    const Picture picture = Picture::filled(640, 480, 1, 2, 3);
    const auto bytes = encodeBmp(picture);
    // A row of 640 pixels takes 1920 bytes and needs no padding: 1920 * 480 + 54 = 921654.
    ASSERT_EQ(bytes.size(), 921654u);
    Bytes header;
    header.text("BM").u32(921654).u32(0).u32(54);
    header.u32(40).i32(640).i32(480).u16(1).u16(24).u32(0).u32(921600).u32(0).u32(0).u32(0).u32(0);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 54), header.data);
    EXPECT_EQ(bytes[54], 3); // blue first
    EXPECT_EQ(bytes[56], 1);
}

TEST(BmpTest, RoundTripKeepsEveryPixelOfAnOddWidth)
{
    Picture picture;
    picture.width = 5;
    picture.height = 3;
    // 17 is odd, so the 45 bytes all differ even after wrapping, and a swapped or shifted one
    // can't go unnoticed.
    for (int i = 0; i < 5 * 3 * 3; ++i)
        picture.rgb.push_back(static_cast<uint8_t>(i * 17));
    const auto bytes = encodeBmp(picture);
    // 15 bytes of pixels per row are padded to 16.
    EXPECT_EQ(bytes.size(), 54u + 16 * 3);
    size_t position = 0;
    auto back = readBmp(bytes, position);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(position, bytes.size());
    EXPECT_EQ(back.value().rgb, picture.rgb);
    // Encoding again also compares the header and the padding, which the pixel check above doesn't
    // see.
    EXPECT_EQ(encodeBmp(back.value()), bytes);
}

// A damaged file and a piece of text that the reader's error must contain.
struct BrokenBmp {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* errorPart;
};

void PrintTo(const BrokenBmp& c, std::ostream* os)
{
    *os << c.name;
}

std::vector<BrokenBmp> brokenBmps()
{
    // Two rows of 6 bytes, padded to 8 each, hence 16 bytes of pixels.
    const auto good = bmpFile(2, 2, 24, {}, std::vector<uint8_t>(16, 0x55));
    // Overwrites bytes in a copy and never lengthens it, so the patch must end within the file.
    // One patch may span neighbouring fields, such as width and height at 18.
    auto with = [&](size_t at, std::vector<uint8_t> patch) {
        auto b = good;
        std::copy(patch.begin(), patch.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
        return b;
    };
    auto le32 = [](int32_t v) { return Bytes().i32(v).data; };
    // 4000 x 4000 needs 48,000,000 bytes, so the size has to be checked against what is left.
    // INT32_MIN is the one height whose sign can't be flipped in 32 bits.
    return {
        { "Empty", {}, "cut short" },
        { "NotBM", with(0, { 'P', 'K' }), "\"BM\"" },
        { "HeaderCutShort", std::vector<uint8_t>(good.begin(), good.begin() + 30), "cut short" },
        { "PixelsCutShort", std::vector<uint8_t>(good.begin(), good.end() - 1), "bytes left" },
        { "Huge", with(18, Bytes().i32(60000).i32(60000).data), "60000 x 60000" },
        { "BigButUnderTheCapWithFewBytes", with(18, Bytes().i32(4000).i32(4000).data), "4000 x 4000" },
        { "ZeroWidth", with(18, le32(0)), "0 x 2" },
        { "NegativeWidth", with(18, le32(-2)), "-2 x 2" },
        { "MinimumHeight", with(22, le32(INT32_MIN)), "pixels" },
        { "SevenBits", with(28, { 7, 0 }), "7 bits" },
        { "Rle8", with(28, { 8, 0, 1, 0, 0, 0 }), "compression 1" },
        { "InfoHeaderSize", with(14, le32(1000)), "unknown size" },
        { "ColourTableTooLong", with(46, le32(100000)), "colour table" },
        { "ColourTableCutShort", with(28, { 8, 0 }), "colour table cut short" },
        { "PixelOffsetBehindTheEnd", with(10, le32(1 << 30)), "bytes left" },
        { "BitfieldsInAHeaderTooShortForMasks",
            [&] {
                // A 44-byte header has 4 bytes beyond the basic 40, while three masks need 12. The
                // inserted bytes make the claimed header really present; the fields patched next
                // lie before them and don't move.
                auto b = with(14, le32(44));
                b.insert(b.begin() + 54, 4, 0);
                b[28] = 32;
                b[30] = 3;
                return b;
            }(),
            "no room for bit-field masks" },
    };
}

class BrokenBmpTest : public ::testing::TestWithParam<BrokenBmp> { };

// An unmoved position means that a failed read has consumed nothing from the caller's view.
TEST_P(BrokenBmpTest, FailsNamingTheDefectAndKeepsThePosition)
{
    size_t position = 0;
    auto picture = readBmp(GetParam().bytes, position);
    ASSERT_FALSE(picture);
    EXPECT_NE(picture.error().find(GetParam().errorPart), std::string::npos) << picture.error();
    EXPECT_EQ(position, 0u);
}

INSTANTIATE_TEST_SUITE_P(Defects, BrokenBmpTest, ::testing::ValuesIn(brokenBmps()),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tarvik
