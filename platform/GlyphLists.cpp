#include "platform/GlyphLists.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <utility>

namespace
{
// Moves the raster position without drawing. Mesa drops a NULL bitmap inside a
// display list (GL_OUT_OF_MEMORY), so it gets one dummy byte.
void MoveRaster(int dx, int dy)
{
    static const GLubyte dummy = 0;
    glBitmap(0, 0, 0.0f, 0.0f, static_cast<GLfloat>(dx), static_cast<GLfloat>(dy), &dummy);
}

// Glyphs sit in rows of a picture this wide, one empty texel apart.
constexpr int kAtlasWidth = 512;
}  // namespace

void BuildGlyphDisplayLists(const SGlyphImage* glyphs, uint32_t listBase, int first, int count)
{
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
    for (int code = first; code < first + count; ++code)
    {
        const SGlyphImage& glyph = glyphs[code];
        glNewList(listBase + static_cast<uint32_t>(code), GL_COMPILE);
        if (glyph.coverage.empty())
        {
            MoveRaster(glyph.advance, 0);
        }
        else
        {
            // Window y grows upwards: the bitmap's lower-left corner lies
            // rows - top below the baseline.
            MoveRaster(glyph.left, glyph.top - glyph.rows);
            glDrawPixels(glyph.width, glyph.rows, GL_ALPHA, GL_UNSIGNED_BYTE, glyph.coverage.data());
            MoveRaster(glyph.advance - glyph.left, glyph.rows - glyph.top);
        }
        glEndList();
    }
    glPopClientAttrib();
}

uint32_t BuildGlyphQuadLists(const SGlyphImage* glyphs, uint32_t listBase, int first, int count, uint32_t atlas)
{
    // Shelves of glyphs, top row first: (x, y) of each glyph's top-left texel.
    std::array<std::pair<int, int>, 256> places{};
    int x = 1, y = 1, shelf = 0;
    for (int code = first; code < first + count; ++code)
    {
        const SGlyphImage& glyph = glyphs[code];
        if (glyph.coverage.empty())
            continue;
        if (x + glyph.width + 1 > kAtlasWidth)
        {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        places[size_t(code)] = {x, y};
        x += glyph.width + 1;
        shelf = std::max(shelf, glyph.rows);
    }
    const int height = y + shelf + 1;
    // White texels that carry the coverage as alpha.
    std::vector<uint8_t> picture(size_t(kAtlasWidth) * size_t(height) * 4, 0);
    for (int code = first; code < first + count; ++code)
    {
        const SGlyphImage& glyph = glyphs[code];
        for (int row = 0; row < glyph.rows; ++row)
        {
            const uint8_t* source = &glyph.coverage[size_t(glyph.rows - 1 - row) * size_t(glyph.width)];
            uint8_t* target =
                &picture[(size_t(places[size_t(code)].second + row) * kAtlasWidth + size_t(places[size_t(code)].first)) * 4];
            for (int column = 0; column < glyph.width; ++column, target += 4)
            {
                target[0] = target[1] = target[2] = 255;
                target[3] = source[column];
            }
        }
    }

    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    GLuint name = atlas;
    if (name == 0)
        glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // One texel a pixel, sampled at its centre: nearest gives each texel as it is.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kAtlasWidth, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, picture.data());
    glPopClientAttrib();
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));

    const float texelWidth = 1.0f / float(kAtlasWidth);
    const float texelHeight = 1.0f / float(height);
    for (int code = first; code < first + count; ++code)
    {
        const SGlyphImage& glyph = glyphs[code];
        glNewList(listBase + static_cast<uint32_t>(code), GL_COMPILE);
        if (!glyph.coverage.empty())
        {
            // With GL_MODULATE a white texel takes the current colour and gives
            // its coverage as alpha, as the glyph's pixel image would.
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, name);
            const float s0 = float(places[size_t(code)].first) * texelWidth;
            const float s1 = float(places[size_t(code)].first + glyph.width) * texelWidth;
            const float t0 = float(places[size_t(code)].second) * texelHeight;
            const float t1 = float(places[size_t(code)].second + glyph.rows) * texelHeight;
            // y grows downwards: the top row lies top pixels above the baseline.
            const int left = glyph.left, right = glyph.left + glyph.width;
            const int top = -glyph.top, bottom = glyph.rows - glyph.top;
            glBegin(GL_QUADS);
            glTexCoord2f(s0, t0);
            glVertex2i(left, top);
            glTexCoord2f(s0, t1);
            glVertex2i(left, bottom);
            glTexCoord2f(s1, t1);
            glVertex2i(right, bottom);
            glTexCoord2f(s1, t0);
            glVertex2i(right, top);
            glEnd();
        }
        glTranslatef(static_cast<GLfloat>(glyph.advance), 0.0f, 0.0f);
        glEndList();
    }
    return name;
}
