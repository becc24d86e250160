#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A picture decoded the way the game decodes it: RGBA, top row first.
struct SDecodedPicture
{
    struct Rgba
    {
        double r, g, b, a;  // 0 to 1
    };

    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    // Decodes the file; false when it cannot be read.
    bool Load(const std::string& fileName);
    // The pixel at (x, y), which must lie inside the picture.
    Rgba At(int x, int y) const;
};
