// Glyphs drawn as textured quads leave the pixels of glyphs drawn as one
// glDrawPixels each, wherever a text starts (also outside the window, where
// nothing is drawn), in any colour, over opaque and half-transparent drawing:
// exactly, but for one level of rounding under a shade.

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "gfx/BitmapFont.h"
#include "gfx/DrawPaths.h"
#include "gfx/Sprite.h"
#include "tests/gfx/GfxTestFiles.h"
#include "tests/support/GlyphPixelImages.h"
#include "tests/support/HeadlessGL.h"

namespace
{
class GlyphQuadTest : public GLTest
{
protected:
    CBitmapFont font;
    CSpriteRef cells = CreateSprite(CopyGfxDataFile("cells.png", "glyph_cells.png"), {0, 48, 0, 120});

    GlyphQuadTest() { font.Create(30, "Verdana"); }
    ~GlyphQuadTest() override { UseDrawPaths({}); }

    CHeadlessGL::Image DrawScene(bool pixelImages)
    {
        UseDrawPaths({false, pixelImages ? &GlyphPixelImagePath() : nullptr});
        gl.Clear();
        for (int y = 0; y < 600; y += 48)
            for (int x = 0; x < 800; x += 120) cells->DrawAt(x, y);
        const std::string text = "Kolvane: 0123456789 gjpqy AWVA";
        const int starts[][2] = {{100, 100}, {-30, 200}, {700, 250}, {300, 10}, {300, 610},
                                 {-5, 300},  {801, 350}, {400, 600}, {0, 0},    {250, 450}};
        float shade = 0.1f;
        for (const auto& start : starts)
        {
            font.DrawTextAt(text, start[0], start[1], 1.0f, shade, 1.0f - shade);
            shade += 0.09f;
        }
        // Darkened, as under the game-over overlay, then written on.
        glColor4f(0.0f, 0.0f, 0.0f, 0.5f);
        glDisable(GL_TEXTURE_2D);
        glBegin(GL_QUADS);
        glVertex3i(0, 380, 0);
        glVertex3i(0, 600, 0);
        glVertex3i(800, 600, 0);
        glVertex3i(800, 380, 0);
        glEnd();
        glEnable(GL_TEXTURE_2D);
        font.DrawTextAt("GAME OVER", 340, 420, 1.0f, 1.0f, 1.0f);
        cells->DrawPartAt(330, 430, {0, 24, 0, 60});
        font.DrawTextAt("Press Enter to continue", 285, 520, 1.0f, 0.588f, 0.039f);
        UseDrawPaths({});
        return gl.ReadScreen();
    }
};

TEST_F(GlyphQuadTest, QuadsLeaveThePixelsOfPixelImages)
{
    const CHeadlessGL::Image plain = DrawScene(true);
    const CHeadlessGL::Image drawn = DrawScene(false);
    // Exactly, except under the shade: the renderer rounds a blend over what came
    // before a pixel image apart from what follows it, so a channel there may be
    // one level off.
    int differing = 0, offByOne = 0;
    for (size_t i = 0; i < plain.rgb.size(); ++i)
    {
        const int difference = std::abs(int(plain.rgb[i]) - int(drawn.rgb[i]));
        const bool shaded = int(i / 3) / plain.width >= 380;
        differing += difference > (shaded ? 1 : 0);
        offByOne += difference == 1;
    }
    EXPECT_EQ(differing, 0) << offByOne << " channels one level off under the shade";
    // And there was text to compare.
    gl.Clear();
    font.DrawTextAt("Kolvane", 100, 100, 1.0f, 1.0f, 1.0f);
    EXPECT_GT(gl.ReadScreen().CountLit(0, 0, 800, 600), 300);
}

TEST_F(GlyphQuadTest, ATextStartingOutsideTheWindowDrawsNothing)
{
    for (const auto& start : {std::pair<int, int>{-1, 100}, {100, -1}, {801, 100}, {100, 601}})
    {
        gl.Clear();
        font.DrawTextAt("Kolvane", start.first, start.second, 1.0f, 1.0f, 1.0f);
        EXPECT_EQ(gl.ReadScreen().CountLit(0, 0, 800, 600), 0) << start.first << ", " << start.second;
    }
}
}  // namespace
