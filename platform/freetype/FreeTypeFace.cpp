#include "platform/freetype/FreeTypeFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <GL/gl.h>

#include <algorithm>
#include <utility>

namespace
{
// The characters of Windows-1252's codes 0x80 to 0x9F; the other codes are Latin-1.
const char32_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t CharacterOfCode(int code)
{
    return code >= 0x80 && code < 0xA0 ? kWindows1252High[code - 0x80] : char32_t(code);
}

// Moves the raster position without drawing. Mesa drops a NULL bitmap inside a
// display list (GL_OUT_OF_MEMORY), so it gets one dummy byte.
void MoveRaster(int dx, int dy)
{
    static const GLubyte dummy = 0;
    glBitmap(0, 0, 0.0f, 0.0f, static_cast<GLfloat>(dx), static_cast<GLfloat>(dy), &dummy);
}

bool g_pixelImageLists = false;

// Glyphs sit in rows of a picture this wide, one empty texel apart.
constexpr int kAtlasWidth = 512;
}  // namespace

std::unique_ptr<CFreeTypeFace> CFreeTypeFace::Create(std::shared_ptr<FT_LibraryRec_> library, FT_FaceRec_* face,
                                                     int pixelHeight)
{
    std::unique_ptr<CFreeTypeFace> made(new CFreeTypeFace(std::move(library), face));
    if (pixelHeight <= 0 || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelHeight)) != 0)
        return nullptr;
    const FT_Size_Metrics& metrics = face->size->metrics;
    made->m_lineHeight = static_cast<int>((metrics.ascender - metrics.descender + 63) / 64);
    made->Rasterise();
    return made;
}

CFreeTypeFace::CFreeTypeFace(std::shared_ptr<FT_LibraryRec_> library, FT_FaceRec_* face)
    : m_library(std::move(library)), m_face(face)
{
}

CFreeTypeFace::~CFreeTypeFace()
{
    // At process exit the texture went with the context, which is gone by then.
    if (m_atlas != 0 && IsPlatformInstalled() && Platform().IsRenderingContextCurrent())
    {
        const GLuint atlas = m_atlas;
        glDeleteTextures(1, &atlas);
    }
    FT_Done_Face(m_face);
}

void CFreeTypeFace::BuildPixelImageLists(bool pixelImages)
{
    g_pixelImageLists = pixelImages;
}

void CFreeTypeFace::Rasterise()
{
    for (int code = 0; code < 256; ++code)
    {
        Glyph& glyph = m_glyphs[size_t(code)];
        const FT_UInt index = FT_Get_Char_Index(m_face, CharacterOfCode(code));
        // Outlines only: a face's own embedded bitmaps may be 1-bit or colour, and
        // the display lists take one coverage byte a pixel.
        if (FT_Load_Glyph(m_face, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0 ||
            FT_Render_Glyph(m_face->glyph, FT_RENDER_MODE_NORMAL) != 0)
            continue;
        const FT_GlyphSlot slot = m_face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        glyph.advance = static_cast<int>((slot->advance.x + 32) / 64);
        if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
            continue;
        glyph.left = slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        glyph.width = static_cast<int>(bitmap.width);
        glyph.rows = static_cast<int>(bitmap.rows);
        glyph.coverage.resize(size_t(glyph.width) * size_t(glyph.rows));
        // A negative pitch means the rows are stored bottom-up from the buffer's start.
        const unsigned char* topRow =
            bitmap.pitch < 0 ? bitmap.buffer - ptrdiff_t(bitmap.pitch) * (glyph.rows - 1) : bitmap.buffer;
        for (int row = 0; row < glyph.rows; ++row)
        {
            const unsigned char* source = topRow + ptrdiff_t(row) * bitmap.pitch;
            uint8_t* target = &glyph.coverage[size_t(glyph.rows - 1 - row) * size_t(glyph.width)];
            std::copy(source, source + glyph.width, target);
        }
    }
}

void CFreeTypeFace::MeasureText(const std::string& text, int& width, int& height)
{
    width = 0;
    for (const char byte : text) width += m_glyphs[static_cast<unsigned char>(byte)].advance;
    height = m_lineHeight;
}

bool CFreeTypeFace::BuildGlyphLists(uint32_t listBase, int first, int count)
{
    if (first < 0 || count < 0 || first + count > 256)
        return false;
    if (g_pixelImageLists)
        BuildDrawPixelsLists(listBase, first, count);
    else
        BuildQuadLists(listBase, first, count);
    return true;
}

void CFreeTypeFace::BuildQuadLists(uint32_t listBase, int first, int count)
{
    // Shelves of glyphs, top row first: (x, y) of each glyph's top-left texel.
    std::array<std::pair<int, int>, 256> places{};
    int x = 1, y = 1, shelf = 0;
    for (int code = first; code < first + count; ++code)
    {
        const Glyph& glyph = m_glyphs[size_t(code)];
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
    std::vector<uint8_t> atlas(size_t(kAtlasWidth) * size_t(height) * 4, 0);
    for (int code = first; code < first + count; ++code)
    {
        const Glyph& glyph = m_glyphs[size_t(code)];
        for (int row = 0; row < glyph.rows; ++row)
        {
            const uint8_t* source = &glyph.coverage[size_t(glyph.rows - 1 - row) * size_t(glyph.width)];
            uint8_t* target = &atlas[(size_t(places[size_t(code)].second + row) * kAtlasWidth +
                                      size_t(places[size_t(code)].first)) * 4];
            for (int column = 0; column < glyph.width; ++column, target += 4)
            {
                target[0] = target[1] = target[2] = 255;
                target[3] = source[column];
            }
        }
    }

    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    GLuint name = m_atlas;
    if (name == 0)
        glGenTextures(1, &name);
    m_atlas = name;
    glBindTexture(GL_TEXTURE_2D, name);
    // One texel a pixel, sampled at its centre: nearest gives each texel as it is.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kAtlasWidth, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, atlas.data());
    glPopClientAttrib();
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));

    const float texelWidth = 1.0f / float(kAtlasWidth);
    const float texelHeight = 1.0f / float(height);
    for (int code = first; code < first + count; ++code)
    {
        const Glyph& glyph = m_glyphs[size_t(code)];
        glNewList(listBase + static_cast<uint32_t>(code), GL_COMPILE);
        if (!glyph.coverage.empty())
        {
            // With GL_MODULATE an alpha-only texel takes the current colour and
            // gives its coverage as alpha, as the glyph's pixel image would.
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
}

void CFreeTypeFace::BuildDrawPixelsLists(uint32_t listBase, int first, int count)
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
        const Glyph& glyph = m_glyphs[size_t(code)];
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
