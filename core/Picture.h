#pragma once
// A picture as the project file, the report and the pictures dialog exchange it: 8-bit RGB
// samples, rows from top to bottom, no padding.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarvik {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb; // width * height * 3 bytes, R G B per pixel

    bool isNull() const { return width <= 0 || height <= 0; }
    const uint8_t* row(int y) const { return rgb.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 3; }
    uint8_t* row(int y) { return rgb.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 3; }

    static Picture filled(int width, int height, uint8_t r, uint8_t g, uint8_t b)
    {
        Picture p;
        p.width = width;
        p.height = height;
        p.rgb.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
        for (size_t i = 0; i < p.rgb.size(); i += 3) {
            p.rgb[i] = r;
            p.rgb[i + 1] = g;
            p.rgb[i + 2] = b;
        }
        return p;
    }
};

} // namespace tarvik
