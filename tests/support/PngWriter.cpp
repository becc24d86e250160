/*
 * Checks the buffer size against the dimensions, then encodes through stb_image_write, whose
 * implementation is compiled here.
 */
#include "tests/support/PngWriter.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

bool WritePngFile(const std::string& fileName, int width, int height, int channels, const std::vector<uint8_t>& bytes)
{
    if (bytes.size() != size_t(width) * size_t(height) * size_t(channels))
        return false;
    // Rows are tightly packed, hence a stride of width * channels.
    return stbi_write_png(fileName.c_str(), width, height, channels, bytes.data(), width * channels) != 0;
}
