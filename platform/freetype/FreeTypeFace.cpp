/*
 * Draws the 256 glyphs of a face up front and then answers from the stored images and advances.
 * Create sets the pixel size, works out the line height and calls Rasterise, in that order,
 * because both results depend on the size. After that FreeType is needed again only to release the
 * face, which must happen while the shared library is still alive.
 */
#include "platform/freetype/FreeTypeFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace
{
// The characters of Windows-1252's codes 0x80 to 0x9F; the other codes are Latin-1.
const char32_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Code 0x80 becomes 0x20AC through the table, while 0xE9 stays 0xE9.
char32_t CharacterOfCode(int code)
{
    return code >= 0x80 && code < 0xA0 ? kWindows1252High[code - 0x80] : char32_t(code);
}
}  // namespace

std::unique_ptr<CFreeTypeFace> CFreeTypeFace::Create(std::shared_ptr<FT_LibraryRec_> library, FT_FaceRec_* face,
                                                     int pixelHeight)
{
    // The object owns the face before anything can fail, so the null return below also releases it
    // through the destructor.
    std::unique_ptr<CFreeTypeFace> made(new CFreeTypeFace(std::move(library), face));
    if (pixelHeight <= 0 || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelHeight)) != 0)
        return nullptr;
    const FT_Size_Metrics& metrics = face->size->metrics;
    // FreeType gives these in 64ths of a pixel, with the descender normally negative. Adding 63
    // rounds up: 704 and -224 make 928, or 14.5 pixels, and the result is 15.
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
    // The body runs before the members are destroyed, so m_library still holds the library here.
    FT_Done_Face(m_face);
}

void CFreeTypeFace::Rasterise()
{
    for (int code = 0; code < 256; ++code)
    {
        SGlyphImage& glyph = m_glyphs[size_t(code)];
        // A character the face lacks gives index 0, so the face's missing-glyph shape is drawn for
        // it.
        const FT_UInt index = FT_Get_Char_Index(m_face, CharacterOfCode(code));
        // Outlines only: a face's own embedded bitmaps may be 1-bit or colour, and
        // glyph images carry one coverage byte a pixel.
        if (FT_Load_Glyph(m_face, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0 ||
            FT_Render_Glyph(m_face->glyph, FT_RENDER_MODE_NORMAL) != 0)
            continue;
        // The slot belongs to the face and the next load overwrites it, so what is kept must be
        // copied out in this pass.
        const FT_GlyphSlot slot = m_face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        // Rounds to the nearest pixel: 480 is 7.5 pixels and gives 8. Set before the pixel mode
        // test, so a glyph whose image is skipped still takes up its width.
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
            // Steps by pitch, which may include padding, while the copy is packed at exactly width
            // bytes a row.
            const unsigned char* source = topRow + ptrdiff_t(row) * bitmap.pitch;
            std::copy(source, source + glyph.width, &glyph.coverage[size_t(row) * size_t(glyph.width)]);
        }
    }
}

void CFreeTypeFace::MeasureText(const std::string& text, int& width, int& height)
{
    width = 0;
    // Without the cast, codes from 0x80 up would be negative indexes wherever char is signed.
    for (const char byte : text) width += m_glyphs[static_cast<unsigned char>(byte)].advance;
    height = m_lineHeight;
}

std::vector<SGlyphImage> CFreeTypeFace::GetGlyphImages(int first, int count)
{
    // Written as a subtraction so that first + count cannot overflow. First 250 with count 6
    // passes, with count 7 it gives an empty list.
    if (first < 0 || count < 0 || first > 256 - count)
        return {};
    return std::vector<SGlyphImage>(m_glyphs.begin() + first, m_glyphs.begin() + first + count);
}
