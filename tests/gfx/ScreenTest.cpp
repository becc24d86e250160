// The screens' fills and what they know of the window's size, through gfx/.

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "gfx/Projection.h"
#include "gfx/Screen.h"
#include "gfx/Sprite.h"
#include "tests/gfx/GfxTestFiles.h"
#include "tests/support/HeadlessGL.h"

namespace
{
using Rgb = CHeadlessGL::Rgb;
using ScreenTest = GLTest;

// A half-black fill over a sprite darkens it to half and nothing outside the
// rectangle, right and bottom edges outside; the next sprite draws as before.
TEST_F(ScreenTest, AFillBlendsOverWhatIsDrawnWithinItsRectangleOnly)
{
    CSpriteRef cells = CreateSprite(CopyGfxDataFile("cells.png", "fill_cells.png"), {0, 48, 0, 120});
    cells->DrawAt(0, 0);
    const Rgb under = gl.Pixel(30, 10);
    const Rgb outside = gl.Pixel(70, 40);
    ASSERT_NE(under, Rgb{});

    FillRect({5, 20, 25, 60}, 0.0f, 0.0f, 0.0f, 0.5f);
    const CHeadlessGL::Image screen = gl.ReadScreen();
    const Rgb shaded = screen.At(30, 10);
    EXPECT_NEAR(shaded.r, under.r / 2, 1);
    EXPECT_NEAR(shaded.g, under.g / 2, 1);
    EXPECT_NEAR(shaded.b, under.b / 2, 1);
    EXPECT_EQ(screen.At(70, 40), outside);
    EXPECT_EQ(screen.At(60, 10), gl.Pixel(60, 10));
    EXPECT_NE(screen.At(59, 19), under) << "the last column and row inside are filled";

    // The standing state sprites rely on.
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    GLfloat colour[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[0] + colour[1] + colour[2] + colour[3], 4.0f);
    gl.Clear();
    cells->DrawAt(0, 0);
    EXPECT_EQ(gl.Pixel(30, 10), under);

    // An opaque fill in a colour.
    FillRect({100, 110, 100, 110}, 1.0f, 0.6f, 0.2f, 1.0f);
    EXPECT_EQ(gl.Pixel(105, 105), (Rgb{255, 153, 51}));
}

// In units, whatever the pixels a unit: the window's size over the scale, and
// the picture alone in full screen.
TEST_F(ScreenTest, TheVisibleAreaIsTheProjectionsSizeInUnits)
{
    const CIntRect area = GetVisibleArea();
    EXPECT_EQ(area.top, 0);
    EXPECT_EQ(area.left, 0);
    EXPECT_EQ(area.right, 800);
    EXPECT_EQ(area.bottom, 600);
    SetProjection(640, 200, 1.0f);
    EXPECT_EQ(GetVisibleArea().right, 640);
    EXPECT_EQ(GetVisibleArea().bottom, 200);
    SetProjection(1600, 1300, 2.0f);
    EXPECT_EQ(GetVisibleArea().right, 800);
    EXPECT_EQ(GetVisibleArea().bottom, 650);
    SetProjection(1500, 1000, 1.5f);
    EXPECT_EQ(GetVisibleArea().right, 1000);
    EXPECT_EQ(GetVisibleArea().bottom, 667);
    SetCentredProjection(1920, 1080, 800, 600);
    EXPECT_EQ(GetVisibleArea().right, 800);
    EXPECT_EQ(GetVisibleArea().bottom, 600);
    SetProjection(800, 600, 1.0f);
}
}  // namespace
