/*
 * Tests the GDI font back end against real system fonts and the game's own font file. The tests go
 * from registering a file and measuring text, through substitution of an unknown face, to the
 * glyph images. FaceGivenFor asks GDI directly, as an independent check on what a name resolves
 * to, and RowCoverage reduces a glyph row to one number so that its orientation can be tested.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/win32/GdiFonts.h"

namespace
{
const std::string kFontFile = std::string(KOLVANE_ASSETS_DIR) + "/01 Digitall.ttf";

// The face GDI really gives for a name at 20 pixels.
std::string FaceGivenFor(const std::string& faceName)
{
    const HDC deviceContext = CreateCompatibleDC(nullptr);
    // A name GDI does not know still yields a font, so success here proves nothing; the face name
    // read back after selection does. The negative height asks for a character height of 20, not a
    // cell height.
    const HFONT font =
        CreateFontA(-20, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                    ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_DONTCARE, faceName.c_str());
    const HGDIOBJ previous = SelectObject(deviceContext, font);
    char name[LF_FACESIZE] = {};
    GetTextFaceA(deviceContext, LF_FACESIZE, name);
    // GDI objects must not be deleted while selected, so the earlier font goes back first.
    SelectObject(deviceContext, previous);
    DeleteObject(font);
    DeleteDC(deviceContext);
    return name;
}

TEST(GdiFontsTest, TheGamesFontFileGivesItsFaceByName)
{
    CGdiFonts fonts;
    ASSERT_TRUE(fonts.AddFontFile(kFontFile));
    EXPECT_EQ(FaceGivenFor("01 Digitall"), "01 Digitall");
    {
        // The inner scope destroys the face before its font file is removed.
        const std::unique_ptr<IFontFace> face = fonts.CreateFace(20, "01 Digitall");
        ASSERT_NE(face, nullptr);
        int width = 0, height = 0;
        face->MeasureText("", width, height);
        EXPECT_EQ(width, 0);
        int oneDigit = 0, fourDigits = 0;
        face->MeasureText("0", oneDigit, height);
        face->MeasureText("0000", fourDigits, height);
        EXPECT_GT(oneDigit, 0);
        // Widths must add up without kerning or extra spacing: a digit 12 wide makes four digits
        // 48.
        EXPECT_EQ(fourDigits, 4 * oneDigit);
        EXPECT_GE(height, 20);
    }
    EXPECT_TRUE(fonts.RemoveFontFile(kFontFile));
    EXPECT_FALSE(fonts.RemoveFontFile(kFontFile)) << "added once, removed once";
}

TEST(GdiFontsTest, AFaceTheSystemLacksGetsASubstitute)
{
    CGdiFonts fonts;
    const std::unique_ptr<IFontFace> face = fonts.CreateFace(30, "No Such Face At All");
    ASSERT_NE(face, nullptr);
    int width = 0, height = 0;
    face->MeasureText("New game", width, height);
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
    EXPECT_EQ(fonts.CreateFace(0, "Verdana"), nullptr);
}

// Adds up one row of the row-by-row coverage array; with width 4, row 2 is elements 8 to 11. The
// row must lie within the glyph.
int RowCoverage(const SGlyphImage& glyph, int row)
{
    int sum = 0;
    for (int x = 0; x < glyph.width; ++x) sum += glyph.coverage[size_t(row) * size_t(glyph.width) + size_t(x)];
    return sum;
}

// GDI's glyphs come as FreeType's do: top row first, 0 to 255, a blank as an
// advance alone, nothing for codes outside 0 .. 255.
TEST(GdiFontsTest, AFaceHandsOverItsGlyphImagesTopRowFirst)
{
    CGdiFonts fonts;
    const std::unique_ptr<IFontFace> face = fonts.CreateFace(30, "Verdana");
    ASSERT_NE(face, nullptr);
    const std::vector<SGlyphImage> glyphs = face->GetGlyphImages('L', 9);  // L M N O P Q R S T
    ASSERT_EQ(glyphs.size(), 9u);
    for (const SGlyphImage* glyph : {&glyphs[0], &glyphs[8]})
    {
        ASSERT_GT(glyph->rows, 10);
        ASSERT_EQ(glyph->coverage.size(), size_t(glyph->width) * size_t(glyph->rows));
        EXPECT_GT(glyph->top, 10);
    }
    // L has its bar at the bottom and T at the top, so an image handed over upside down fails both
    // comparisons.
    EXPECT_GT(RowCoverage(glyphs[0], glyphs[0].rows - 1), 3 * RowCoverage(glyphs[0], 0));
    EXPECT_GT(RowCoverage(glyphs[8], 0), 3 * RowCoverage(glyphs[8], glyphs[8].rows - 1));
    uint8_t darkest = 0;
    for (uint8_t level : glyphs[0].coverage) darkest = level > darkest ? level : darkest;
    // Despite its name this is the highest coverage found; 255 shows that the levels use the full
    // range.
    EXPECT_EQ(darkest, 255);

    const std::vector<SGlyphImage> space = face->GetGlyphImages(' ', 1);
    ASSERT_EQ(space.size(), 1u);
    EXPECT_TRUE(space[0].coverage.empty());
    EXPECT_GT(space[0].advance, 0);

    EXPECT_EQ(face->GetGlyphImages(0, 256).size(), 256u);
    // Codes 250 to 256 overrun by one, and -1 to 0 start one early; either way the whole request
    // gives nothing, not just the valid part.
    EXPECT_TRUE(face->GetGlyphImages(250, 7).empty());
    EXPECT_TRUE(face->GetGlyphImages(-1, 2).empty());
}
}  // namespace
