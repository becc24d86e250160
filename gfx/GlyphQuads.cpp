#include "gfx/GlyphQuads.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace
{
// Glyphs sit in rows of a picture this wide, one empty texel apart.
constexpr int kAtlasWidth = 512;

// A glyph with a picture that fits a row of the atlas; any other draws nothing
// and only moves on by its advance.
bool HasPicture(const SGlyphImage& glyph)
{
    return glyph.width > 0 && glyph.rows > 0 && glyph.width <= kAtlasWidth - 2 &&
           glyph.coverage.size() == size_t(glyph.width) * size_t(glyph.rows);
}
}  // namespace

uint32_t BuildGlyphQuadLists(const SGlyphImage* glyphs, uint32_t listBase, int first, int count, uint32_t atlas,
                             float pixelsPerUnit, const int* advances)
{
    // Shelves of glyphs, top row first: (x, y) of each glyph's top-left texel.
    std::array<std::pair<int, int>, 256> places{};
    int x = 1, y = 1, shelf = 0;
    for (int code = first; code < first + count; ++code)
    {
        const SGlyphImage& glyph = glyphs[code - first];
        if (!HasPicture(glyph))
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
        const SGlyphImage& glyph = glyphs[code - first];
        if (!HasPicture(glyph))
            continue;
        for (int row = 0; row < glyph.rows; ++row)
        {
            const uint8_t* source = &glyph.coverage[size_t(row) * size_t(glyph.width)];
            uint8_t* target = &picture[(size_t(places[size_t(code)].second + row) * kAtlasWidth +
                                        size_t(places[size_t(code)].first)) *
                                       4];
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
        const SGlyphImage& glyph = glyphs[code - first];
        glNewList(listBase + static_cast<uint32_t>(code), GL_COMPILE);
        if (HasPicture(glyph))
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
            const float unit = 1.0f / pixelsPerUnit;
            const float left = float(glyph.left) * unit, right = float(glyph.left + glyph.width) * unit;
            const float top = float(-glyph.top) * unit, bottom = float(glyph.rows - glyph.top) * unit;
            glBegin(GL_QUADS);
            glTexCoord2f(s0, t0);
            glVertex2f(left, top);
            glTexCoord2f(s0, t1);
            glVertex2f(left, bottom);
            glTexCoord2f(s1, t1);
            glVertex2f(right, bottom);
            glTexCoord2f(s1, t0);
            glVertex2f(right, top);
            glEnd();
        }
        const int advance = advances ? advances[code - first] : glyph.advance;
        glTranslatef(static_cast<GLfloat>(advance), 0.0f, 0.0f);
        glEndList();
    }
    return name;
}

namespace
{
class CGlyphQuadPath : public IGlyphPath
{
public:
    uint32_t BuildLists(const SGlyphImage* glyphs, uint32_t listBase, int first, int count, uint32_t atlas,
                        float pixelsPerUnit, const int* advances) const override
    {
        return BuildGlyphQuadLists(glyphs, listBase, first, count, atlas, pixelsPerUnit, advances);
    }
    void BeginText(float, float, float) const override {}
    void EndText() const override {}
};
}  // namespace

const IGlyphPath& GlyphQuadPath()
{
    static const CGlyphQuadPath path;
    return path;
}
