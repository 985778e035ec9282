// The measured-value frame reader on any bytes in any chunking: the first byte of the input
// chooses how the rest is cut into reads. Whatever comes in, the reader keeps at most five
// bytes, and it finds the same values whether the bytes come at once or in pieces.

#include "device/MeasuredValueReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t piece = 1 + data[0] % 16;
    ++data;
    --size;

    tarvik::MeasuredValueReader whole;
    const std::vector<uint32_t> expected = whole.feed(data, size);

    tarvik::MeasuredValueReader pieces;
    std::vector<uint32_t> counts;
    for (size_t begin = 0; begin < size; begin += piece) {
        const size_t n = size - begin < piece ? size - begin : piece;
        const auto got = pieces.feed(data + begin, n);
        counts.insert(counts.end(), got.begin(), got.end());
        if (pieces.pendingBytes() > 5)
            std::abort();
    }
    for (const uint32_t count : counts) {
        if (count > 0xFFFFFF)
            std::abort();
    }
    if (counts != expected || whole.pendingBytes() > 5)
        std::abort();
    return 0;
}
