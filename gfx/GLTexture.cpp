/*
 * Decodes a picture in the constructor and keeps its bytes, so the GL texture can be made later,
 * at the first bind, when a context is current. Bind picks the size rule; BindSized uploads while
 * the GL name is still 0, then binds. The upload size starts as the picture's own and changes only
 * when Upload pads, so texture coordinates must be worked out after the first bind.
 */
#include "gfx/GLTexture.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "gfx/ResourceGeneration.h"
#include "platform/Exception.h"
#include "platform/ImageFile.h"
#include "platform/Platform.h"

namespace
{
// Doubles from 1, so a power of two stays as it is: 64 gives 64, 65 gives 128, 0 gives 1. The
// value must not exceed 2 to the 31st, the largest power that fits.
uint32_t NextPowerOfTwo(uint32_t value)
{
    uint32_t power = 1;
    while (power < value) power <<= 1;
    return power;
}

bool HasExtension(const char* extensions, const char* name)
{
    const size_t length = std::strlen(name);
    for (const char* at = std::strstr(extensions, name); at; at = std::strstr(at + length, name))
    {
        // Only a whole word counts, since one extension's name can begin another's. The test for
        // the string's start comes first, so at[-1] is never read before it.
        const bool startsWord = at == extensions || at[-1] == ' ';
        const bool endsWord = at[length] == ' ' || at[length] == '\0';
        if (startsWord && endsWord)
            return true;
    }
    return false;
}

// The picture in the top-left corner of a power-of-two image. The last column and
// row are repeated into the padding, so linear filtering at the picture's edges
// blends with the picture itself, as it would without padding.
std::vector<uint8_t> PadToPowersOfTwo(const std::vector<uint8_t>& pixels, uint32_t width, uint32_t height,
                                      uint32_t paddedWidth, uint32_t paddedHeight)
{
    std::vector<uint8_t> padded(size_t(paddedWidth) * paddedHeight * 4);
    for (uint32_t y = 0; y < paddedHeight; ++y)
    {
        // Rows past the picture reuse its last row. The height must not be 0, or height - 1 would
        // wrap round.
        const uint8_t* source = &pixels[size_t(std::min(y, height - 1)) * width * 4];
        uint8_t* target = &padded[size_t(y) * paddedWidth * 4];
        std::memcpy(target, source, size_t(width) * 4);
        for (uint32_t x = width; x < paddedWidth; ++x)
            std::memcpy(target + size_t(x) * 4, source + size_t(width - 1) * 4, 4);
    }
    return padded;
}
}  // namespace

CGLTexture::CGLTexture(const std::string& fileName) : m_fileName(fileName)
{
    SDecodedImage image;
    if (!DecodeImageFile(m_fileName, image))
        throw CException("Failed to load file: " + fileName);
    m_width = image.width;
    m_height = image.height;
    m_pixels = std::move(image.pixels);
    m_uploadWidth = m_width;
    m_uploadHeight = m_height;
}

CGLTexture::CGLTexture(const std::string& fileName, SDecodedImage* decoded) : m_fileName(fileName)
{
    if (!decoded)
        throw CException("Failed to load file: " + fileName);
    m_width = decoded->width;
    m_height = decoded->height;
    // Takes the bytes out of the caller's image without copying them; the pointer itself is not
    // kept.
    m_pixels = std::move(decoded->pixels);
    m_uploadWidth = m_width;
    m_uploadHeight = m_height;
}

CGLTexture::~CGLTexture()
{
    // A texture made later at the same address is another picture.
    BumpResourceGeneration();
    // At process exit the window and its context are gone before the cache dies;
    // the texture objects went with the context then.
    if (m_glName != 0 && IsPlatformInstalled() && Platform().IsRenderingContextCurrent())
    {
        const GLuint name = m_glName;
        glDeleteTextures(1, &name);
    }
}

void CGLTexture::Bind()
{
    // Once the texture exists the flag no longer matters, so testing the name first spares later
    // binds the GL string queries.
    BindSized(m_glName != 0 || ContextTakesAnyTextureSize());
}

void CGLTexture::BindSized(bool ownSize)
{
    if (m_glName == 0)
        Upload(ownSize);
    glBindTexture(GL_TEXTURE_2D, m_glName);
}

void CGLTexture::SetNearestSampling(bool nearest)
{
    // The member starts false to match the linear filters Upload sets; if the two disagreed, this
    // return would skip a needed change.
    if (nearest == m_nearest)
        return;
    const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    m_nearest = nearest;
}

bool CGLTexture::ContextTakesAnyTextureSize()
{
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // atoi stops at the first dot: "1.4" gives 1 and goes on to the extensions, "2.1" gives 2.
    if (version && std::atoi(version) >= 2)
        return true;
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions && HasExtension(extensions, "GL_ARB_texture_non_power_of_two");
}

void CGLTexture::Upload(bool ownSize)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    m_glName = name;
    glBindTexture(GL_TEXTURE_2D, m_glName);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // GL's default minifying filter expects mipmaps, and only level 0 is loaded here.
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // An empty picture has no last row or column to repeat, so it skips the padding.
    if (ownSize || m_width == 0 || m_height == 0)
    {
        glTexImage2D(GL_TEXTURE_2D, 0, 4, GLsizei(m_width), GLsizei(m_height), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     m_pixels.data());
        return;
    }
    // A 100 x 60 picture goes up as 128 x 64, and its right edge then lies at 100 / 128 = 0.78125.
    m_uploadWidth = NextPowerOfTwo(m_width);
    m_uploadHeight = NextPowerOfTwo(m_height);
    const std::vector<uint8_t> padded = PadToPowersOfTwo(m_pixels, m_width, m_height, m_uploadWidth, m_uploadHeight);
    glTexImage2D(GL_TEXTURE_2D, 0, 4, GLsizei(m_uploadWidth), GLsizei(m_uploadHeight), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 padded.data());
}
