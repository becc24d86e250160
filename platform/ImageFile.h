#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A picture file decoded into RGBA bytes, 8 bits a channel, top row first.
struct SDecodedImage
{
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> pixels;  // width x height x 4 bytes
};

// Decodes a PNG file (stb_image on both systems: platform/stb/). False, with
// image left empty, when the file cannot be read or decoded.
bool DecodeImageFile(const std::string& fileName, SDecodedImage& image);
