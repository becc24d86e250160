#include <GL/gl.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "gfx/BitmapFont.h"
#include "tests/support/HeadlessGL.h"

namespace
{
using BitmapFontTest = GLTest;

constexpr float kRed = 1.0f, kGreen = 0.6f, kBlue = 0.2f;

// Viewport and projection for a window width pixels wide, one unit per pixel;
// wider than the drawing surface, the part past its edge is simply not there.
void SetWindowWidth(int width)
{
    glViewport(0, 0, width, CHeadlessGL::kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, width, CHeadlessGL::kHeight, 0.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
}

struct CrossingCase
{
    const char* label;
    std::string text;
    int x;
};

void PrintTo(const CrossingCase& c, std::ostream* os)
{
    *os << c.label;
}

std::string EveryCodeEightTimes()
{
    std::string all;
    for (int round = 0; round < 8; ++round)
        for (int c = 1; c < 256; ++c) all.push_back(static_cast<char>(c));
    return all;
}

class TextPastTheEdgeTest : public BitmapFontTest, public ::testing::WithParamInterface<CrossingCase>
{
};

// Drawn in a window far wider than the surface, every glyph of the text goes to
// the lists; in the window of the surface's own width the ones past its edge do
// not. What can be seen is the same.
TEST_P(TextPastTheEdgeTest, ThePictureIsTheSameAsWithEveryGlyphDrawn)
{
    CBitmapFont font;
    font.Create(20, "Verdana");
    SetWindowWidth(8000);
    font.DrawTextAt(GetParam().text, GetParam().x, 300, kRed, kGreen, kBlue);
    const CHeadlessGL::Image everyGlyph = gl.ReadScreen();
    gl.Clear();
    SetWindowWidth(CHeadlessGL::kWidth);
    font.DrawTextAt(GetParam().text, GetParam().x, 300, kRed, kGreen, kBlue);
    const CHeadlessGL::Image shown = gl.ReadScreen();
    EXPECT_GT(shown.CountLit(0, 0, 800, 600), 0);
    EXPECT_TRUE(shown.rgb == everyGlyph.rgb);
    // The lists move the raster position on by each glyph's advance: it stopped
    // near the edge, not after the whole text.
    GLfloat raster[4] = {};
    glGetFloatv(GL_CURRENT_RASTER_POSITION, raster);
    EXPECT_LT(raster[0], 800.0f + 3 * 20.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextPastTheEdgeTest,
    ::testing::Values(CrossingCase{"a long name", std::string(400, 'W') + std::string(400, 'j'), 10},
                      CrossingCase{"glyphs that reach left of where they start", std::string(2000, 'j'), 790},
                      CrossingCase{"every code", EveryCodeEightTimes(), 300}));
}  // namespace
