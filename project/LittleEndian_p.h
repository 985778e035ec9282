/*
 * Builds and splits numbers by shifting bytes, so neither the host's byte order nor the buffer's
 * alignment matters; doubles travel as their 64-bit patterns. The read and put functions check no
 * length, so the caller must provide the full width, while the append functions grow the vector
 * themselves.
 */
#pragma once
// Little-endian integers and doubles in byte buffers, the same on every host.

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace tarvik::le {

inline uint16_t u16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline uint32_t u32(const uint8_t* p)
{
    // Each byte is widened before its shift: as an int, a top byte of 0x80 or more would reach the
    // sign bit.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16)
        | (static_cast<uint32_t>(p[3]) << 24);
}
inline int32_t i32(const uint8_t* p)
{
    return static_cast<int32_t>(u32(p));
}
inline uint64_t u64(const uint8_t* p)
{
    return static_cast<uint64_t>(u32(p)) | (static_cast<uint64_t>(u32(p + 4)) << 32);
}
inline double f64(const uint8_t* p)
{
    return std::bit_cast<double>(u64(p));
}

inline void put16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
inline void put32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}
inline void put64(uint8_t* p, uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}
inline void putF64(uint8_t* p, double v)
{
    put64(p, std::bit_cast<uint64_t>(v));
}

inline void append16(std::vector<uint8_t>& out, uint16_t v)
{
    const size_t at = out.size();
    out.resize(at + 2);
    // The pointer is taken after the resize, which may move the buffer.
    put16(out.data() + at, v);
}
inline void append32(std::vector<uint8_t>& out, uint32_t v)
{
    const size_t at = out.size();
    out.resize(at + 4);
    put32(out.data() + at, v);
}

} // namespace tarvik::le
