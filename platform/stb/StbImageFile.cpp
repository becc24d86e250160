#include "platform/ImageFile.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_FAILURE_USERMSG
// File names are UTF-8: on Windows stb_image opens them through the wide calls,
// so that a picture in a folder named in any script is found.
#define STBI_WINDOWS_UTF8
#include <stb_image.h>

bool DecodeImageFile(const std::string& fileName, SDecodedImage& image)
{
    image = SDecodedImage();
    int width = 0;
    int height = 0;
    int channels = 0;
    // Four channels asked for: grey, palette and RGB files come out as RGBA too.
    stbi_uc* pixels = stbi_load(fileName.c_str(), &width, &height, &channels, 4);
    if (!pixels)
        return false;
    image.width = static_cast<uint32_t>(width);
    image.height = static_cast<uint32_t>(height);
    image.pixels.assign(pixels, pixels + size_t(width) * size_t(height) * 4);
    stbi_image_free(pixels);
    return true;
}
