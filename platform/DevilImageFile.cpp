#include "platform/ImageFile.h"

#include <IL/il.h>

#include <cstring>

namespace
{
void InitDevilOnce()
{
    static const bool initialised = []
    {
        ilInit();
        // Rows come out top first, as the textures want them.
        ilOriginFunc(IL_ORIGIN_UPPER_LEFT);
        ilEnable(IL_ORIGIN_SET);
        return true;
    }();
    (void)initialised;
}
}  // namespace

bool DecodeImageFileWithDevil(const std::string& fileName, SDecodedImage& image)
{
    InitDevilOnce();
    image = SDecodedImage();
    ILuint name = 0;
    ilGenImages(1, &name);
    ilBindImage(name);
    // DevIL takes narrow names and matches the extension in any case ("Block.PNG").
    const bool loaded = ilLoadImage(fileName.c_str()) == IL_TRUE;
    if (loaded)
    {
        image.width = static_cast<uint32_t>(ilGetInteger(IL_IMAGE_WIDTH));
        image.height = static_cast<uint32_t>(ilGetInteger(IL_IMAGE_HEIGHT));
        image.pixels.resize(size_t(image.width) * image.height * 4);
        // A picture decoded as RGBA bytes, top row first, is copied as it is:
        // DevIL's own copy converts pixel by pixel even when there is nothing to convert.
        const bool asStored = ilGetInteger(IL_IMAGE_FORMAT) == IL_RGBA &&
                              ilGetInteger(IL_IMAGE_TYPE) == IL_UNSIGNED_BYTE &&
                              ilGetInteger(IL_IMAGE_ORIGIN) == IL_ORIGIN_UPPER_LEFT &&
                              ilGetInteger(IL_IMAGE_DEPTH) == 1 && ilGetData() != nullptr;
        if (asStored)
            std::memcpy(image.pixels.data(), ilGetData(), image.pixels.size());
        else
            ilCopyPixels(0, 0, 0, image.width, image.height, 1, IL_RGBA, IL_UNSIGNED_BYTE, image.pixels.data());
    }
    ilDeleteImage(name);
    return loaded;
}
