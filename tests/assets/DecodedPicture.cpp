#include "tests/assets/DecodedPicture.h"

#include <IL/il.h>

#include <cassert>

bool SDecodedPicture::Load(const std::string& fileName)
{
    static const bool initialised = []
    {
        ilInit();
        ilOriginFunc(IL_ORIGIN_UPPER_LEFT);
        ilEnable(IL_ORIGIN_SET);
        return true;
    }();
    (void)initialised;

    ILuint image = 0;
    ilGenImages(1, &image);
    ilBindImage(image);
    const bool loaded = ilLoadImage(fileName.c_str()) == IL_TRUE;
    if (loaded)
    {
        width = ilGetInteger(IL_IMAGE_WIDTH);
        height = ilGetInteger(IL_IMAGE_HEIGHT);
        pixels.assign(size_t(width) * size_t(height) * 4, 0);
        ilCopyPixels(0, 0, 0, ILuint(width), ILuint(height), 1, IL_RGBA, IL_UNSIGNED_BYTE, pixels.data());
    }
    ilDeleteImage(image);
    return loaded;
}

SDecodedPicture::Rgba SDecodedPicture::At(int x, int y) const
{
    assert(x >= 0 && x < width && y >= 0 && y < height);
    const uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
    return {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0, p[3] / 255.0};
}
