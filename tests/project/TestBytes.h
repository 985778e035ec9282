#pragma once
// Building file bytes by hand in tests, independent of the code under test.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace tarvik::test {

class Bytes {
public:
    Bytes& u8(uint8_t v)
    {
        data.push_back(v);
        return *this;
    }
    Bytes& u16(uint16_t v) { return u8(static_cast<uint8_t>(v)).u8(static_cast<uint8_t>(v >> 8)); }
    Bytes& u32(uint32_t v) { return u16(static_cast<uint16_t>(v)).u16(static_cast<uint16_t>(v >> 16)); }
    Bytes& i32(int32_t v) { return u32(static_cast<uint32_t>(v)); }
    Bytes& f64(double v)
    {
        uint64_t bits;
        std::memcpy(&bits, &v, 8);
        return u32(static_cast<uint32_t>(bits)).u32(static_cast<uint32_t>(bits >> 32));
    }
    Bytes& text(const std::string& s)
    {
        data.insert(data.end(), s.begin(), s.end());
        return *this;
    }
    Bytes& zeros(size_t n) { return fill(n, 0); }
    Bytes& fill(size_t n, uint8_t v)
    {
        data.insert(data.end(), n, v);
        return *this;
    }
    // A length-prefixed string of the given capacity, the unused tail filled with `tail`.
    Bytes& pstring(const std::string& s, size_t capacity, uint8_t tail = 0)
    {
        u8(static_cast<uint8_t>(s.size())).text(s);
        return fill(capacity - s.size(), tail);
    }
    Bytes& append(const std::vector<uint8_t>& more)
    {
        data.insert(data.end(), more.begin(), more.end());
        return *this;
    }
    size_t size() const { return data.size(); }

    std::vector<uint8_t> data;
};

// A BMP file with a 40-byte information header. `pixels` are the rows as stored (padded).
inline std::vector<uint8_t> bmpFile(int32_t width, int32_t height, uint16_t bitsPerPixel,
    const std::vector<uint32_t>& palette, const std::vector<uint8_t>& pixels, uint32_t compression = 0)
{
    const uint32_t offset = 14 + 40 + static_cast<uint32_t>(palette.size()) * 4;
    Bytes b;
    b.text("BM").u32(offset + static_cast<uint32_t>(pixels.size())).u16(0).u16(0).u32(offset);
    b.u32(40)
        .i32(width)
        .i32(height)
        .u16(1)
        .u16(bitsPerPixel)
        .u32(compression)
        .u32(static_cast<uint32_t>(pixels.size()));
    b.u32(2835).u32(2835).u32(static_cast<uint32_t>(palette.size())).u32(0);
    for (uint32_t colour : palette)
        b.u32(colour); // 0x00RRGGBB is stored B G R 0
    b.append(pixels);
    return b.data;
}

} // namespace tarvik::test
