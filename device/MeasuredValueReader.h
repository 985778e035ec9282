#pragma once
// Takes measured-value frames out of the bytes the instrument sends on its own. Bytes are
// kept across calls until they are used, so a frame may arrive in any number of pieces.
//
// Rules, applied from the front of the kept bytes:
//   - bytes before the first 0xAA are junk and dropped;
//   - a frame of 6 bytes from that 0xAA whose check byte fits and whose byte 1 is 0xFF is a
//     measured value; one with a fitting check byte and another byte 1 (a reply) is dropped
//     whole;
//   - when the check byte does not fit, only the 0xAA is dropped and the search starts again
//     at the next 0xAA, so a good frame hidden behind a damaged one is still found;
//   - fewer than 6 bytes from a 0xAA are kept until the rest arrives.
// At most 5 bytes stay kept between calls, whatever the input.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarvik {

class MeasuredValueReader {
public:
    // Adds bytes and returns the 24-bit counts of every complete measured-value frame, in order.
    std::vector<uint32_t> feed(const uint8_t* data, size_t size);

    size_t pendingBytes() const { return m_pending.size(); }
    void clear() { m_pending.clear(); }

private:
    std::vector<uint8_t> m_pending; // the receive accumulator
};

} // namespace tarvik
