#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"

// What every font back end promises the game (IFontService and IFontFace), one
// suite run on each: FreeType with fontconfig on Linux, GDI on Windows. A back
// end's program instantiates it with its service type, which needs a default
// constructor, and defines KOLVANE_ASSETS_DIR (the game's font is there):
//
//     INSTANTIATE_TYPED_TEST_SUITE_P(FreeType, FontServiceContract, CFreeTypeFonts);
template <class TFonts>
class FontServiceContract : public ::testing::Test
{
protected:
    const std::string fontFile = std::string(KOLVANE_ASSETS_DIR) + "/01 Digitall.ttf";
    TFonts fonts;

    static int RowCoverage(const SGlyphImage& glyph, int row)
    {
        int sum = 0;
        for (int x = 0; x < glyph.width; ++x)
            sum += glyph.coverage[std::size_t(row) * std::size_t(glyph.width) + std::size_t(x)];
        return sum;
    }
};

TYPED_TEST_SUITE_P(FontServiceContract);

TYPED_TEST_P(FontServiceContract, TheGamesFontFileGivesItsFaceByNameUntilRemovedAsOftenAsAdded)
{
    ASSERT_TRUE(this->fonts.AddFontFile(this->fontFile));
    ASSERT_TRUE(this->fonts.AddFontFile(this->fontFile));
    {
        const std::unique_ptr<IFontFace> face = this->fonts.CreateFace(20, "01 Digitall");
        ASSERT_NE(face, nullptr);
        int width = -1, height = 0;
        face->MeasureText("", width, height);
        EXPECT_EQ(width, 0);
        // The game's digits all have one width, so the score's never shifts.
        int oneDigit = 0, fourDigits = 0, otherDigits = 0;
        face->MeasureText("0", oneDigit, height);
        face->MeasureText("0000", fourDigits, height);
        face->MeasureText("1874", otherDigits, height);
        EXPECT_GT(oneDigit, 0);
        EXPECT_EQ(fourDigits, 4 * oneDigit);
        EXPECT_EQ(otherDigits, fourDigits);
        EXPECT_GE(height, 20);
    }
    EXPECT_TRUE(this->fonts.RemoveFontFile(this->fontFile));
    EXPECT_TRUE(this->fonts.RemoveFontFile(this->fontFile)) << "added twice, removed twice";
    EXPECT_FALSE(this->fonts.RemoveFontFile(this->fontFile)) << "never more often than added";
    EXPECT_FALSE(this->fonts.AddFontFile(this->fontFile + ".missing"));
}

TYPED_TEST_P(FontServiceContract, AFaceTheSystemLacksGetsASubstitute)
{
    const std::unique_ptr<IFontFace> face = this->fonts.CreateFace(30, "No Such Face At All");
    ASSERT_NE(face, nullptr);
    int width = 0, height = 0;
    face->MeasureText("New game", width, height);
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
    EXPECT_EQ(this->fonts.CreateFace(0, "Verdana"), nullptr);
}

// Glyphs come top row first, 0 to 255, a blank as an advance alone, nothing for
// codes outside 0 .. 255.
TYPED_TEST_P(FontServiceContract, AFaceHandsOverItsGlyphImagesTopRowFirst)
{
    const std::unique_ptr<IFontFace> face = this->fonts.CreateFace(30, "Verdana");
    ASSERT_NE(face, nullptr);
    const std::vector<SGlyphImage> glyphs = face->GetGlyphImages('L', 9);  // L M N O P Q R S T
    ASSERT_EQ(glyphs.size(), 9u);
    for (const SGlyphImage* glyph : {&glyphs[0], &glyphs[8]})
    {
        ASSERT_GT(glyph->rows, 10);
        ASSERT_EQ(glyph->coverage.size(), std::size_t(glyph->width) * std::size_t(glyph->rows));
        EXPECT_GT(glyph->top, 10);
    }
    // L's foot and T's bar: the long row at the bottom of one and the top of the other.
    EXPECT_GT(this->RowCoverage(glyphs[0], glyphs[0].rows - 1), 3 * this->RowCoverage(glyphs[0], 0));
    EXPECT_GT(this->RowCoverage(glyphs[8], 0), 3 * this->RowCoverage(glyphs[8], glyphs[8].rows - 1));
    EXPECT_EQ(*std::max_element(glyphs[0].coverage.begin(), glyphs[0].coverage.end()), 255);

    const std::vector<SGlyphImage> space = face->GetGlyphImages(' ', 1);
    ASSERT_EQ(space.size(), 1u);
    EXPECT_TRUE(space[0].coverage.empty());
    EXPECT_GT(space[0].advance, 0);
    int width = 0, height = 0;
    face->MeasureText(" ", width, height);
    EXPECT_EQ(space[0].advance, width);

    EXPECT_EQ(face->GetGlyphImages(0, 256).size(), 256u);
    EXPECT_TRUE(face->GetGlyphImages(250, 7).empty());
    EXPECT_TRUE(face->GetGlyphImages(-1, 2).empty());
    EXPECT_TRUE(face->GetGlyphImages(0, -1).empty());
}

REGISTER_TYPED_TEST_SUITE_P(FontServiceContract, TheGamesFontFileGivesItsFaceByNameUntilRemovedAsOftenAsAdded,
                            AFaceTheSystemLacksGetsASubstitute, AFaceHandsOverItsGlyphImagesTopRowFirst);
