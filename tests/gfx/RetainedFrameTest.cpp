// The retained frame draws and shows a frame only when it differs from the one
// shown, or that one is lost.

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>

#include "gfx/BitmapFont.h"
#include "gfx/RetainedFrame.h"
#include "gfx/Screen.h"
#include "gfx/Sprite.h"
#include "tests/gfx/GfxTestFiles.h"
#include "tests/support/HeadlessGL.h"

namespace
{
// The retained frame with real drawing: what it shows, and when it draws.
class RetainedFrameTest : public GLTest
{
protected:
    CRetainedFrame retained;
    CBitmapFont font;
    CSpriteRef cells = CreateSprite(CopyGfxDataFile("cells.png", "retained_cells.png"), {0, 48, 0, 120});

    RetainedFrameTest()
    {
        font.Create(20, "Verdana");
        retained.Invalidate();
    }

    // One frame as the frame loop draws it; true when it was drawn into GL.
    bool Frame(int cellX, const std::string& text, float shade)
    {
        retained.BeginFrame();
        cells->DrawAt(cellX, 100);
        cells->DrawPartAt(300, 300, {0, 24, 0, 60});
        font.DrawTextAt(text, 200, 250, 1.0f, 1.0f, 1.0f);
        FillRect({0, 600, 0, 800}, 0.0f, 0.0f, 0.0f, shade);
        return retained.EndFrame();
    }

    // The same drawn at once, as the frame shown must look.
    CHeadlessGL::Image Fresh(int cellX, const std::string& text, float shade)
    {
        gl.Clear();
        cells->DrawAt(cellX, 100);
        cells->DrawPartAt(300, 300, {0, 24, 0, 60});
        font.DrawTextAt(text, 200, 250, 1.0f, 1.0f, 1.0f);
        FillRect({0, 600, 0, 800}, 0.0f, 0.0f, 0.0f, shade);
        return gl.ReadScreen();
    }
};

TEST_F(RetainedFrameTest, AFrameIsDrawnOnlyWhenItChangesOrTheShownOneIsLost)
{
    // The first draw uploads the picture, which makes the renderer finish what came
    // before on its own, and so round the shade's blend another way.
    Fresh(10, "Score 0", 0.25f);
    const CHeadlessGL::Image first = Fresh(10, "Score 0", 0.25f);
    const CHeadlessGL::Image moved = Fresh(11, "Score 0", 0.25f);
    const CHeadlessGL::Image scored = Fresh(11, "Score 5", 0.25f);
    ASSERT_NE(first.rgb, moved.rgb);
    ASSERT_NE(moved.rgb, scored.rgb);
    gl.Clear();

    const uint64_t drawnBefore = retained.GetDrawnFrameCount();
    EXPECT_TRUE(Frame(10, "Score 0", 0.25f));
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Frame(10, "Score 0", 0.25f)) << "idle frame " << i;
    EXPECT_EQ(gl.ReadScreen().rgb, first.rgb);
    EXPECT_EQ(retained.GetShownList().GetSize(), 4u);

    EXPECT_TRUE(Frame(11, "Score 0", 0.25f));
    EXPECT_EQ(gl.ReadScreen().rgb, moved.rgb);
    EXPECT_TRUE(Frame(11, "Score 5", 0.25f));
    EXPECT_FALSE(Frame(11, "Score 5", 0.25f));
    EXPECT_EQ(gl.ReadScreen().rgb, scored.rgb);

    // Exposed: the picture shown last is drawn again at once, not waiting for a frame.
    gl.Clear();
    EXPECT_TRUE(retained.RedrawShown());
    EXPECT_EQ(gl.ReadScreen().rgb, scored.rgb);
    EXPECT_FALSE(Frame(11, "Score 5", 0.25f));

    // Lost, and to be drawn by the next frame whatever it holds.
    gl.Clear();
    retained.Invalidate();
    EXPECT_FALSE(retained.RedrawShown());
    EXPECT_TRUE(Frame(11, "Score 5", 0.25f));
    EXPECT_EQ(gl.ReadScreen().rgb, scored.rgb);
    EXPECT_FALSE(Frame(11, "Score 5", 0.25f));
    EXPECT_EQ(retained.GetDrawnFrameCount() - drawnBefore, 5u);

    // Outside a recorded frame draws go straight into GL, as before.
    EXPECT_FALSE(retained.IsRecording());
    EXPECT_EQ(Fresh(11, "Score 5", 0.25f).rgb, scored.rgb);
}

TEST_F(RetainedFrameTest, AFrameRecordedDrawsNothingUntilItEnds)
{
    gl.Clear();
    retained.BeginFrame();
    EXPECT_TRUE(retained.IsRecording());
    cells->DrawAt(10, 100);
    font.DrawTextAt("Kolvane", 200, 250, 1.0f, 1.0f, 1.0f);
    FillRect({0, 600, 0, 800}, 1.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(gl.ReadScreen().CountLit(0, 0, 800, 600), 0);
    EXPECT_TRUE(retained.EndFrame());
    EXPECT_EQ(gl.ReadScreen().CountLit(0, 0, 800, 600), 800 * 600);
}

// A texture or a font destroyed may leave its address to another: the next frame
// is drawn whatever it holds.
TEST_F(RetainedFrameTest, DestroyingAFontOrATextureLosesTheShownFrame)
{
    EXPECT_TRUE(Frame(10, "Score 0", 0.25f));
    EXPECT_FALSE(Frame(10, "Score 0", 0.25f));
    {
        CBitmapFont other;
    }
    EXPECT_TRUE(Frame(10, "Score 0", 0.25f));
    EXPECT_FALSE(Frame(10, "Score 0", 0.25f));
    {
        CSpriteRef other = CreateSprite(CopyGfxDataFile("cells.png", "retained_other.png"), {0, 24, 0, 24});
    }
    EXPECT_TRUE(Frame(10, "Score 0", 0.25f));
}
}  // namespace
