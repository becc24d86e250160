#include "tests/support/GlyphPixelImages.h"

#include <GL/gl.h>

#include <algorithm>
#include <vector>

namespace
{
// Moves the raster position without drawing. Mesa drops a NULL bitmap inside a
// display list (GL_OUT_OF_MEMORY), so it gets one dummy byte.
void MoveRaster(int dx, int dy)
{
    static const GLubyte dummy = 0;
    glBitmap(0, 0, 0.0f, 0.0f, static_cast<GLfloat>(dx), static_cast<GLfloat>(dy), &dummy);
}
}  // namespace

void BuildGlyphPixelImageLists(const SGlyphImage* glyphs, uint32_t listBase, int first, int count)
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
        const SGlyphImage& glyph = glyphs[code - first];
        glNewList(listBase + static_cast<uint32_t>(code), GL_COMPILE);
        if (glyph.coverage.empty())
        {
            MoveRaster(glyph.advance, 0);
        }
        else
        {
            // glDrawPixels reads the bottom row first.
            std::vector<uint8_t> bottomUp(glyph.coverage.size());
            for (int row = 0; row < glyph.rows; ++row)
                std::copy(&glyph.coverage[size_t(row) * size_t(glyph.width)],
                          &glyph.coverage[size_t(row) * size_t(glyph.width)] + glyph.width,
                          &bottomUp[size_t(glyph.rows - 1 - row) * size_t(glyph.width)]);
            // Window y grows upwards: the bitmap's lower-left corner lies
            // rows - top below the baseline.
            MoveRaster(glyph.left, glyph.top - glyph.rows);
            glDrawPixels(glyph.width, glyph.rows, GL_ALPHA, GL_UNSIGNED_BYTE, bottomUp.data());
            MoveRaster(glyph.advance - glyph.left, glyph.rows - glyph.top);
        }
        glEndList();
    }
    glPopClientAttrib();
}

namespace
{
class CGlyphPixelImagePath : public IGlyphPath
{
public:
    // Pixel images are drawn a pixel a pixel: always the font's own glyphs.
    uint32_t BuildLists(const SGlyphImage* glyphs, uint32_t listBase, int first, int count, uint32_t atlas, float,
                        const int*) const override
    {
        BuildGlyphPixelImageLists(glyphs, listBase, first, count);
        // The quads' picture is kept for when they are built again.
        return atlas;
    }
    void BeginText(float red, float green, float blue) const override
    {
        glPushAttrib(GL_PIXEL_MODE_BIT);
        glPixelTransferf(GL_RED_BIAS, red);
        glPixelTransferf(GL_GREEN_BIAS, green);
        glPixelTransferf(GL_BLUE_BIAS, blue);
    }
    void EndText() const override { glPopAttrib(); }
};
}  // namespace

const IGlyphPath& GlyphPixelImagePath()
{
    static const CGlyphPixelImagePath path;
    return path;
}
