/*
 * Keeps the game decoder's output so that single pixels can be read as fractions.
 */
#include "tests/assets/DecodedPicture.h"

#include <cassert>
#include <utility>

#include "platform/ImageFile.h"

bool SDecodedPicture::Load(const std::string& fileName)
{
    // Decoded into a local, so a failed load leaves the earlier picture untouched.
    SDecodedImage image;
    if (!DecodeImageFile(fileName, image))
        return false;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    pixels = std::move(image.pixels);
    return true;
}

SDecodedPicture::Rgba SDecodedPicture::At(int x, int y) const
{
    assert(x >= 0 && x < width && y >= 0 && y < height);
    // Four bytes per pixel: at width 10, (3, 2) starts at byte 92.
    const uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
    return {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0, p[3] / 255.0};
}
