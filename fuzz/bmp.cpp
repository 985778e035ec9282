// Fuzz target: the BMP reader, from the start and from an offset, and the writer on its result.

#include "project/Bmp.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    size_t position = 0;
    auto picture = tarvik::readBmp({ data, size }, position);
    if (!picture) {
        if (position != 0)
            std::abort();
        return 0;
    }
    if (position == 0 || position > size)
        std::abort();
    const auto bytes = tarvik::encodeBmp(picture.value());
    size_t again = 0;
    auto back = tarvik::readBmp(bytes, again);
    if (!back || again != bytes.size() || back.value().rgb != picture.value().rgb)
        std::abort();
    // A second picture right behind the first, as in a project file.
    auto next = tarvik::readBmp({ data, size }, position);
    (void)next;
    return 0;
}
