/*
 * Draws text into a headless GL screen, reads the pixels back and holds them against what the font
 * itself measures. The fixture supplies the GL screen, the font back end and the platform whose
 * context flag the last test switches. A font must be created before it can draw, so the tests
 * create one, draw, and then look at pixels, GL state or display lists. The failure test swaps the
 * shared font back end, and fonts it creates after each swap meet the new one.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "gfx/BitmapFont.h"
#include "platform/Exception.h"
#include "platform/Platform.h"
#include "tests/gfx/GfxTestFiles.h"
#include "tests/support/HeadlessGL.h"

namespace
{
using Rgb = CHeadlessGL::Rgb;

using BitmapFontTest = GLTest;

// Colour components that are whole bytes, so fully covered pixels can be compared exactly.
constexpr float kRed = 1.0f, kGreen = 0.6f, kBlue = 0.2f;
// The bytes of the three components above: 0.6 * 255 = 153 and 0.2 * 255 = 51.
const Rgb kTextColour = {255, 153, 51};

TEST_F(BitmapFontTest, TextLiesAboveItsBaselineWithinItsWidthInItsColour)
{
    CBitmapFont font;
    font.Create(20, "Verdana");
    // No letter here reaches below the baseline, so all the ink must lie above y.
    const std::string text = "HELLO Kolvane";
    const CIntRect size = font.MeasureText(text);
    EXPECT_EQ(size.top, 0);
    EXPECT_EQ(size.left, 0);
    // The measured height is that of a line, which is more than the em height asked for: 21 to 29
    // pass.
    EXPECT_GT(size.bottom, 20);
    EXPECT_LT(size.bottom, 30);

    font.DrawTextAt(text, 100, 200, kRed, kGreen, kBlue);
    const CHeadlessGL::Image screen = gl.ReadScreen();
    const auto lit = screen.LitBounds();
    EXPECT_LE(lit.bottom, 200);  // the last lit row is above y
    // The bounds are half-open: a bottom of 200 means that row 199 is the last one lit.
    EXPECT_GE(lit.bottom, 199);
    EXPECT_GE(lit.top, 200 - size.bottom);
    EXPECT_GE(lit.left, 100);
    EXPECT_LE(lit.right, 100 + size.right);
    // The measured width is the pen's advance, which may run a few pixels past the ink of the last
    // letter.
    EXPECT_GE(lit.right, 100 + size.right - 4);

    bool sawFullColour = false;
    for (int y = lit.top; y < lit.bottom; ++y)
        for (int x = lit.left; x < lit.right; ++x)
        {
            // Black pixels between the letters pass the order check as well, since all three
            // channels are equal. Half coverage gives about 128, 77, 26, which keeps the order.
            const Rgb pixel = screen.At(x, y);
            sawFullColour |= pixel == kTextColour;
            // Antialiased edges are the colour at partial strength, nothing else.
            ASSERT_TRUE(pixel.r >= pixel.g && pixel.g >= pixel.b) << pixel << " at " << x << ", " << y;
        }
    // Without this, text drawn too faint everywhere would still pass the order check.
    EXPECT_TRUE(sawFullColour);
}

TEST_F(BitmapFontTest, DrawingLeavesTheStandingStateWhiteAndTextured)
{
    CBitmapFont font;
    font.Create(20, "Verdana");
    // A value other than the default 0 tells a draw that puts the old list base back from one that
    // merely resets it.
    glListBase(7);
    font.DrawTextAt("gray", 10, 50, 0.5f, 0.5f, 0.5f);
    GLfloat colour[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[0], 1.0f);
    EXPECT_EQ(colour[1], 1.0f);
    EXPECT_EQ(colour[2], 1.0f);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    // Starts away from the expected 0, so a query that wrote nothing could not pass.
    GLfloat bias = -1.0f;
    glGetFloatv(GL_RED_BIAS, &bias);
    EXPECT_EQ(bias, 0.0f);
    GLint listBase = 0;
    glGetIntegerv(GL_LIST_BASE, &listBase);
    EXPECT_EQ(listBase, 7);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(BitmapFontTest, EmptyTextDrawsNothingAndMeasuresNoWidth)
{
    CBitmapFont font;
    font.Create(30, "Verdana");
    const CIntRect size = font.MeasureText("");
    EXPECT_EQ(size.right, 0);
    // The height belongs to the font and not to the text, so even no text is one line high.
    EXPECT_EQ(size.bottom, font.MeasureText("X").bottom);
    font.DrawTextAt("", 100, 100, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(gl.ReadScreen().CountLit(0, 0, 800, 600), 0);
}

TEST_F(BitmapFontTest, ListsAdvanceTheRasterByTheMeasuredWidths)
{
    CBitmapFont font;
    font.Create(20, "Verdana");
    // The last byte, 0xe9, is negative where char is signed, so it also tries a character from the
    // upper half of the byte range.
    const std::string left = "Score: ", right = "1234 Wg\xe9";
    EXPECT_EQ(font.MeasureText(left + right).right, font.MeasureText(left).right + font.MeasureText(right).right);

    font.DrawTextAt(left + right, 50, 100, 1.0f, 1.0f, 1.0f);
    const CHeadlessGL::Image whole = gl.ReadScreen();
    gl.Clear();
    font.DrawTextAt(left, 50, 100, 1.0f, 1.0f, 1.0f);
    // The second part starts where the measured width of the first ends. Equal images show that
    // the raster moves by just that width, with no adjustment between the space and the digit at
    // the join.
    font.DrawTextAt(right, 50 + font.MeasureText(left).right, 100, 1.0f, 1.0f, 1.0f);
    EXPECT_TRUE(whole.rgb == gl.ReadScreen().rgb);
}

// The em height is the pixel height: a capital of DejaVu Sans (0.73 em) is about
// three quarters of it, not of the line height.
class FontHeightTest : public BitmapFontTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(FontHeightTest, CapitalsAreThreeQuartersOfTheEmHeight)
{
    const int height = GetParam();
    CBitmapFont font;
    font.Create(height, "DejaVu Sans");
    font.DrawTextAt("H", 100, 100, 1.0f, 1.0f, 1.0f);
    const auto lit = gl.ReadScreen().LitBounds();
    EXPECT_EQ(lit.bottom, 100);
    // For 20 the target is 14.6, so 14 or 15 rows pass; for 30 it is 21.9, so 21 or 22 do.
    EXPECT_NEAR(lit.bottom - lit.top, 0.73 * height, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Heights, FontHeightTest, ::testing::Values(20, 30));

TEST_F(BitmapFontTest, AFaceTheSystemLacksGetsASubstitute)
{
    CBitmapFont font;
    ASSERT_NO_THROW(font.Create(20, "No Such Face Anywhere"));
    EXPECT_GT(font.MeasureText("Kolvane").right, 0);
    font.DrawTextAt("Kolvane", 10, 50, 1.0f, 1.0f, 1.0f);
    EXPECT_GT(gl.ReadScreen().CountLit(0, 0, 800, 600), 50);
    EXPECT_FALSE(fonts.ResolveFamily("No Such Face Anywhere").empty());
}

TEST_F(BitmapFontTest, AFaceAddedFromAFileIsFoundByItsFamilyNameWhileAdded)
{
    // The copy's file name differs from the family name, so a lookup by file name could not pass
    // for one by family.
    const std::string file = CopyGfxDataFile("KolvaneBlock.ttf", "Block Face File.ttf");
    EXPECT_NE(fonts.ResolveFamily("Kolvane Block"), "Kolvane Block");
    ASSERT_TRUE(fonts.AddFontFile(file));
    EXPECT_EQ(fonts.ResolveFamily("Kolvane Block"), "Kolvane Block");

    CBitmapFont font;
    font.Create(20, "Kolvane Block");
    // Each letter advances by 20, the em height: 2 * 20 = 40.
    EXPECT_EQ(font.MeasureText("II").right, 40);
    font.DrawTextAt("I", 100, 100, 1.0f, 1.0f, 1.0f);
    const CHeadlessGL::Image screen = gl.ReadScreen();
    const auto lit = screen.LitBounds();
    // The letter is a solid block 16 wide and 14 high, starting 2 pixels right of the pen: columns
    // 102 to 117, rows 86 to 99.
    EXPECT_EQ(lit.left, 102);
    EXPECT_EQ(lit.right, 118);
    EXPECT_EQ(lit.bottom, 100);
    EXPECT_EQ(lit.top, 86);
    // Counting all 224 pixels shows that the block has no holes, which its bounds alone would not.
    EXPECT_EQ(screen.CountLit(102, 86, 118, 100), 16 * 14);

    EXPECT_TRUE(fonts.RemoveFontFile(file));
    EXPECT_NE(fonts.ResolveFamily("Kolvane Block"), "Kolvane Block");
    // A second removal finds nothing left to remove and reports so instead of throwing.
    EXPECT_FALSE(fonts.RemoveFontFile(file));
    EXPECT_FALSE(fonts.AddFontFile("no such font.ttf"));
}

TEST_F(BitmapFontTest, FailuresThrowTheirExactTexts)
{
    CBitmapFont uncreated;
    try
    {
        uncreated.DrawTextAt("Score", 10, 10, 1.0f, 1.0f, 1.0f);
        // Reached only if the call above returned; it records the failure without throwing, so the
        // handler below cannot hide it.
        ADD_FAILURE() << "drew without lists";
    }
    catch (const CException& error)
    {
        EXPECT_STREQ(error.what(), "Impossible to diplay the text.");
    }
    // Measuring is gentler than drawing: without a face it answers zero width and does not throw.
    EXPECT_EQ(uncreated.MeasureText("Score").right, 0);

    CBitmapFont::ShareDeviceContext(nullptr);
    CBitmapFont orphan;
    try
    {
        orphan.Create(20, "Verdana");
        ADD_FAILURE() << "created without a font back end";
    }
    catch (const CException& error)
    {
        EXPECT_STREQ(error.what(), "Impossible to create the font: Verdana");
    }
    // A base of 0 stands for no lists, as glGenLists never returns 0 for a range it has made.
    EXPECT_EQ(orphan.GetListBase(), 0u);

    // A system with no font at all: the lists made for the face go again.
    struct CNoFonts : IFontService
    {
        bool AddFontFile(const std::string&) override { return false; }
        bool RemoveFontFile(const std::string&) override { return false; }
        std::unique_ptr<IFontFace> CreateFace(int, const std::string&) override { return nullptr; }
    } noFonts;
    CBitmapFont::ShareDeviceContext(&noFonts);
    // Takes a list name and gives it back, to learn where the next lists would begin. If Create
    // left its lists behind, they would be expected at this name, and glIsList would find them
    // even unfilled.
    const GLuint nextLists = glGenLists(1);
    glDeleteLists(nextLists, 1);
    CBitmapFont faceless;
    try
    {
        faceless.Create(30, "01 Digitall");
        ADD_FAILURE() << "created without a face";
    }
    catch (const CException& error)
    {
        EXPECT_STREQ(error.what(), "Impossible to create the font: 01 Digitall");
    }
    EXPECT_EQ(faceless.GetListBase(), 0u);
    EXPECT_FALSE(glIsList(nextLists));
}

TEST_F(BitmapFontTest, ListsAreDeletedOnlyWhileTheContextIsCurrent)
{
    GLuint kept = 0, deleted = 0;
    {
        CBitmapFont font;
        font.Create(20, "Verdana");
        kept = font.GetListBase();
        // Set before the scope ends, so the font's destructor meets a platform without a current
        // context and must leave GL alone. The real context stays usable, which lets glIsList look
        // afterwards.
        platform.contextCurrent = false;
    }
    platform.contextCurrent = true;
    EXPECT_TRUE(glIsList(kept));
    // Looks far into the run of lists as well, so deleting only some of them would show.
    EXPECT_TRUE(glIsList(kept + 254));
    {
        CBitmapFont font;
        font.Create(20, "Verdana");
        deleted = font.GetListBase();
    }
    EXPECT_FALSE(glIsList(deleted));
    EXPECT_FALSE(glIsList(deleted + 254));
}
}  // namespace
