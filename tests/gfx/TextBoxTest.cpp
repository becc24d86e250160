/*
 * Checks where a text box puts its text, then that drawing follows that placement. The
 * table-driven cases hand GetTextOrigin ready-made text sizes, so they need neither a font nor a
 * GL context. The drawing tests run on the GLTest fixture with a real font and compare whole
 * screens, or expect an exception.
 */
#include <gtest/gtest.h>

#include "gfx/BitmapFont.h"
#include "gfx/TextBox.h"
#include "platform/Exception.h"
#include "tests/support/HeadlessGL.h"

namespace
{
struct OriginCase
{
    const char* name;
    CIntRect box;
    int alignment;  // -1: never set
    int textWidth, textHeight;
    int x, y;
};

class TextOriginTest : public ::testing::TestWithParam<OriginCase>
{
};

TEST_P(TextOriginTest, PlacesTheBaselineStart)
{
    const OriginCase& c = GetParam();
    // The null font is enough here because the text's size is passed in rather than measured.
    CTextBox box(nullptr, c.box);
    if (c.alignment >= 0)
        box.SetAlignment(static_cast<TextAlignment>(c.alignment));
    // No case expects -1, so an output left unwritten fails the test.
    int x = -1, y = -1;
    box.GetTextOrigin(c.textWidth, c.textHeight, x, y);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
}

// Sides are in the order top, bottom, left, right. This row is 580 wide and 30 high: text 50 wide
// starts at 690 - 50 = 640 when right-aligned and at 110 + 290 - 25 = 375 when centred, and its
// baseline is 135 + 15 + 12 - 5 = 157.
const CIntRect kScoreRow = {135, 165, 110, 690};
const CIntRect kNarrow = {0, 30, 100, 200};

INSTANTIATE_TEST_SUITE_P(
    Boxes, TextOriginTest,
    ::testing::Values(OriginCase{"ScoreRowLeft", kScoreRow, AlignLeft, 50, 24, 110, 157},
                      OriginCase{"ScoreRowRight", kScoreRow, AlignRight, 50, 24, 640, 157},
                      OriginCase{"ScoreRowCentred", kScoreRow, AlignCenter, 50, 24, 375, 157},
                      OriginCase{"NeverAlignedIsLeft", kScoreRow, -1, 50, 24, 110, 157},
                      OriginCase{"AlignmentThreeIsLeft", kScoreRow, 3, 50, 24, 110, 157},
                      // Each halving truncates on its own: 15 + 12, not (31 + 25) / 2.
                      OriginCase{"OddHeights", {100, 131, 0, 10}, AlignLeft, 5, 25, 0, 100 + 15 + 12 - 5},
                      OriginCase{"OddWidthCentred", {0, 30, 0, 101}, AlignCenter, 50, 24, 25, 22},
                      OriginCase{"WiderCentredHangsOutBothSides", kNarrow, AlignCenter, 151, 24, 75, 22},
                      OriginCase{"WiderRightHangsOutLeft", kNarrow, AlignRight, 151, 24, 49, 22},
                      OriginCase{"WiderLeftHangsOutRight", kNarrow, AlignLeft, 151, 24, 100, 22},
                      OriginCase{"EmptyCentredStartsInTheMiddle", kNarrow, AlignCenter, 0, 24, 150, 22}),
    [](const ::testing::TestParamInfo<OriginCase>& param) { return std::string(param.param.name); });

using TextBoxDrawTest = GLTest;

TEST_F(TextBoxDrawTest, DrawsItsMeasuredTextWhereItsOriginSaysInItsColour)
{
    CBitmapFont font;
    font.Create(20, "Verdana");
    CTextBox box(&font, {135, 165, 110, 690});
    box.SetAlignment(AlignRight);
    box.SetText("Kolvane 12345");
    box.SetTextColor(1.0f, 0.588f, 0.039f);
    box.Draw();
    const CHeadlessGL::Image drawn = gl.ReadScreen();
    // Guards the comparison below, which two blank screens would also pass.
    EXPECT_GT(drawn.CountLit(0, 0, 800, 600), 100);

    // Without this the first drawing would still be on the screen and match even if the second
    // drew nothing.
    gl.Clear();
    const CIntRect size = font.MeasureText(box.GetText());
    int x = 0, y = 0;
    box.GetTextOrigin(size.right, size.bottom, x, y);
    font.DrawTextAt(box.GetText(), x, y, 1.0f, 0.588f, 0.039f);
    EXPECT_TRUE(drawn.rgb == gl.ReadScreen().rgb);
}

TEST_F(TextBoxDrawTest, ABoxOnAFontWithoutListsThrows)
{
    // Create is not called, so the font has no lists to draw with.
    CBitmapFont font;
    CTextBox box(&font, {0, 30, 0, 100});
    box.SetText("Exit");
    EXPECT_THROW(box.Draw(), CException);
}
}  // namespace
