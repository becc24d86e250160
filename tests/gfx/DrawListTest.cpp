// Frames are kept as lists of drawings: the same draws make equal lists, any one
// thing drawn differently makes them differ, and the retained frame draws and
// shows a frame only when it differs from the one shown, or that one is lost.

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "gfx/BitmapFont.h"
#include "gfx/DrawList.h"
#include "gfx/RetainedFrame.h"
#include "gfx/Screen.h"
#include "gfx/Sprite.h"
#include "tests/gfx/GfxTestFiles.h"
#include "tests/support/HeadlessGL.h"

namespace
{
// Stand-ins for a texture and two fonts: the list only compares their addresses.
CGLTexture* const kTexture = reinterpret_cast<CGLTexture*>(0x1000);
CGLTexture* const kOtherTexture = reinterpret_cast<CGLTexture*>(0x2000);
const CBitmapFont* const kFont = reinterpret_cast<const CBitmapFont*>(0x3000);
const CBitmapFont* const kOtherFont = reinterpret_cast<const CBitmapFont*>(0x4000);

// What a frame draws, with every value the test can change one at a time.
struct SFrameValues
{
    CGLTexture* texture = kTexture;
    int quadX = 100, quadY = 50;
    CIntRect texels{0, 24, 24, 48};
    bool opaque = true;
    bool nearest = true;
    const CBitmapFont* font = kFont;
    std::string text = "Score 1200";
    int textX = 620, textY = 190;
    float textColour[3] = {1.0f, 0.588f, 0.039f};
    std::string secondText = "Lines";
    CIntRect fill{0, 600, 0, 800};
    float fillColour[4] = {0.0f, 0.0f, 0.0f, 0.5f};
};

void Record(CDrawList& list, const SFrameValues& v)
{
    list.Clear();
    list.Add(SDrawCommand::Quad(v.texture, v.quadX, v.quadY, v.texels, v.opaque, v.nearest));
    list.AddText(v.font, v.text, v.textX, v.textY, v.textColour[0], v.textColour[1], v.textColour[2]);
    list.AddText(v.font, v.secondText, 620, 260, 1.0f, 1.0f, 1.0f);
    list.Add(SDrawCommand::Fill(v.fill, v.fillColour[0], v.fillColour[1], v.fillColour[2], v.fillColour[3]));
}

struct SChangeCase
{
    const char* name;
    std::function<void(SFrameValues&)> change;
};

void PrintTo(const SChangeCase& c, std::ostream* out)
{
    *out << c.name;
}

class DrawListChangeTest : public ::testing::TestWithParam<SChangeCase>
{
};

TEST_P(DrawListChangeTest, AnyOneThingDrawnDifferentlyMakesTheListsDiffer)
{
    SFrameValues values;
    CDrawList shown, same, changed;
    Record(shown, values);
    Record(same, values);
    EXPECT_TRUE(shown == same);
    GetParam().change(values);
    Record(changed, values);
    EXPECT_TRUE(shown != changed);
    EXPECT_FALSE(shown == changed);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, DrawListChangeTest,
    ::testing::Values(SChangeCase{"QuadTexture", [](SFrameValues& v) { v.texture = kOtherTexture; }},
                      SChangeCase{"QuadX", [](SFrameValues& v) { v.quadX += 1; }},
                      SChangeCase{"QuadY", [](SFrameValues& v) { v.quadY -= 1; }},
                      SChangeCase{"QuadTexelsTop", [](SFrameValues& v) { v.texels.top += 1; }},
                      SChangeCase{"QuadTexelsBottom", [](SFrameValues& v) { v.texels.bottom += 1; }},
                      SChangeCase{"QuadTexelsLeft", [](SFrameValues& v) { v.texels.left -= 1; }},
                      SChangeCase{"QuadTexelsRight", [](SFrameValues& v) { v.texels.right -= 12; }},
                      SChangeCase{"QuadBlending", [](SFrameValues& v) { v.opaque = false; }},
                      SChangeCase{"QuadSampling", [](SFrameValues& v) { v.nearest = false; }},
                      SChangeCase{"TextFont", [](SFrameValues& v) { v.font = kOtherFont; }},
                      SChangeCase{"TextOneCharacter", [](SFrameValues& v) { v.text = "Score 1201"; }},
                      SChangeCase{"TextLonger", [](SFrameValues& v) { v.text = "Score 12000"; }},
                      SChangeCase{"TextEmpty", [](SFrameValues& v) { v.text.clear(); }},
                      // The bytes move from one text to the next: the same bytes in all, split apart elsewhere.
                      SChangeCase{"TextSplitElsewhere",
                                  [](SFrameValues& v)
                                  {
                                      v.text = "Score 120";
                                      v.secondText = "0Lines";
                                  }},
                      SChangeCase{"TextX", [](SFrameValues& v) { v.textX += 1; }},
                      SChangeCase{"TextY", [](SFrameValues& v) { v.textY += 1; }},
                      SChangeCase{"TextRed", [](SFrameValues& v) { v.textColour[0] = 0.99f; }},
                      SChangeCase{"TextGreen", [](SFrameValues& v) { v.textColour[1] = 0.589f; }},
                      SChangeCase{"TextBlue", [](SFrameValues& v) { v.textColour[2] = 0.0f; }},
                      SChangeCase{"FillTop", [](SFrameValues& v) { v.fill.top = 1; }},
                      SChangeCase{"FillBottom", [](SFrameValues& v) { v.fill.bottom = 599; }},
                      SChangeCase{"FillLeft", [](SFrameValues& v) { v.fill.left = -1; }},
                      SChangeCase{"FillRight", [](SFrameValues& v) { v.fill.right = 801; }},
                      SChangeCase{"FillRed", [](SFrameValues& v) { v.fillColour[0] = 0.1f; }},
                      SChangeCase{"FillGreen", [](SFrameValues& v) { v.fillColour[1] = 0.1f; }},
                      SChangeCase{"FillBlue", [](SFrameValues& v) { v.fillColour[2] = 0.1f; }},
                      SChangeCase{"FillAlpha", [](SFrameValues& v) { v.fillColour[3] = 0.51f; }}),
    [](const ::testing::TestParamInfo<SChangeCase>& param) { return param.param.name; });

TEST(DrawListTest, ListsDifferInTheNumberAndOrderOfTheirDrawings)
{
    const SFrameValues values;
    CDrawList shown, longer, reordered, empty, alsoEmpty;
    Record(shown, values);
    Record(longer, values);
    longer.Add(SDrawCommand::Fill({0, 1, 0, 1}, 0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(shown != longer);

    const CIntRect part{0, 24, 24, 48};
    reordered.Add(SDrawCommand::Quad(kTexture, 10, 10, part, true, true));
    reordered.Add(SDrawCommand::Quad(kOtherTexture, 10, 10, part, true, true));
    CDrawList inOrder;
    inOrder.Add(SDrawCommand::Quad(kOtherTexture, 10, 10, part, true, true));
    inOrder.Add(SDrawCommand::Quad(kTexture, 10, 10, part, true, true));
    EXPECT_TRUE(reordered != inOrder);

    EXPECT_TRUE(empty == alsoEmpty);
    EXPECT_TRUE(empty != shown);
    shown.Clear();
    EXPECT_TRUE(shown == empty);
}

// The retained frame with real drawing: what it shows, and when it draws.
class RetainedFrameTest : public GLTest
{
protected:
    CRetainedFrame& retained = CRetainedFrame::Instance();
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
