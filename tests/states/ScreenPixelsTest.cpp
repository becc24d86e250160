// Every screen, drawn as the game draws it (sprites trimmed to their visible part,
// opaque ones unblended, glyphs as textured quads), leaves exactly the pixels of
// the plain way: every sprite's whole region blended, every glyph one glDrawPixels.
// Each frame is drawn both ways and compared whole, so the test holds whatever the
// pictures and the font look like; and through the retained frame, which keeps
// showing it while the screen draws the same.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/GameMatrix.h"
#include "gfx/DrawPaths.h"
#include "gfx/RetainedFrame.h"
#include "gfx/Sprite.h"
#include "states/HighScoreState.h"
#include "states/MenuState.h"
#include "states/PlayState.h"
#include "tests/states/ScreensTest.h"
#include "tests/support/GlyphPixelImages.h"

namespace
{
// Which pictures the screens show: the game's own, or the flat test pictures.
class ScreenPixelsTest : public ScreensTest, public ::testing::WithParamInterface<bool>
{
protected:
    int frames = 0;

    ScreenPixelsTest()
    {
        if (GetParam())
            for (const auto& item : std::filesystem::directory_iterator(KOLVANE_ASSETS_DIR))
            {
                const std::string extension = item.path().extension().string();
                if (extension != ".png" && extension != ".PNG")
                    continue;
                const std::filesystem::path link = folder.Path() / item.path().filename();
                std::filesystem::remove(link);
                std::filesystem::create_symlink(item.path(), link);
            }
    }
    ~ScreenPixelsTest() override { DrawPlainly(false); }

    static void DrawPlainly(bool plain)
    {
        UseDrawPaths(plain ? SDrawPaths{true, &GlyphPixelImagePath()} : SDrawPaths{});
    }

    // The active screen drawn both ways: the same pixels everywhere. Under the
    // game-over shade (tolerance 1) a channel may be one level off: the renderer
    // rounds a blend over what came before a pixel image apart from what follows
    // it, and the glyph quads are drawn in one batch with everything else.
    void ExpectSameFrame(const std::string& what, int tolerance = 0)
    {
        const CHeadlessGL::Image drawn = DrawScreen();
        DrawPlainly(true);
        const CHeadlessGL::Image plain = DrawScreen();
        DrawPlainly(false);
        ASSERT_EQ(drawn.rgb.size(), plain.rgb.size());
        int differing = 0, first = -1;
        for (size_t i = 0; i < drawn.rgb.size(); ++i)
            if (std::abs(int(drawn.rgb[i]) - int(plain.rgb[i])) > tolerance)
            {
                ++differing;
                if (first < 0)
                    first = int(i / 3);
            }
        EXPECT_EQ(differing, 0) << what << ": first at " << first % drawn.width << ", " << first / drawn.width;
        ExpectSameRetainedFrame(drawn, what);
        ++frames;
    }

    // The active screen drawn as the game draws it, through the retained frame:
    // drawn into GL once, then not again for three idle frames, it still shows
    // exactly the frame drawn at once.
    void ExpectSameRetainedFrame(const CHeadlessGL::Image& drawn, const std::string& what)
    {
        CRetainedFrame retained;
        gl.Clear();
        for (int i = 0; i < 4; ++i)
        {
            retained.BeginFrame();
            Active()->OnDraw();
            EXPECT_EQ(retained.EndFrame(), i == 0) << what << ", frame " << i;
        }
        EXPECT_EQ(gl.ReadScreen().rgb, drawn.rgb) << what;
    }

    // Blinking rows show and hide on alternate draws: the four draws drawn, plain,
    // plain, drawn give two pairs in the same phase.
    void ExpectSameBlinkingFrames()
    {
        const CHeadlessGL::Image drawnShown = DrawScreen();
        DrawPlainly(true);
        const CHeadlessGL::Image plainHidden = DrawScreen();
        const CHeadlessGL::Image plainShown = DrawScreen();
        DrawPlainly(false);
        const CHeadlessGL::Image drawnHidden = DrawScreen();
        EXPECT_NE(drawnShown.rgb, drawnHidden.rgb);
        EXPECT_EQ(Differing(drawnShown, plainShown), 0);
        EXPECT_EQ(Differing(drawnHidden, plainHidden), 0);
        frames += 2;
    }

    static int Differing(const CHeadlessGL::Image& a, const CHeadlessGL::Image& b)
    {
        int differing = 0;
        for (size_t i = 0; i < a.rgb.size() && i < b.rgb.size(); ++i) differing += a.rgb[i] != b.rgb[i];
        return differing;
    }

    // One pass of the frame loop, ms after the last.
    void Pass(uint32_t ms)
    {
        platform.now += ms;
        Active()->OnUpdate(platform.now);
    }
};

TEST_P(ScreenPixelsTest, EveryScreenKeepsItsPixels)
{
    platform.now = 10000;
    CTempFolder::WriteFile("HighScores.txt", "Ann 9000 Bob 7000 Cy 5000 Dee 3000 Eve 1000");
    CMenuState* menu = CMenuState::Instance(&switcher);
    switcher.SwitchTo(menu);
    ExpectSameFrame("menu");
    Press(VK_DOWN);
    ExpectSameFrame("menu, high scores chosen");

    Press(VK_RETURN);
    ExpectSameFrame("high scores");
    Press(VK_ESCAPE);
    Press(VK_RETURN);  // New game
    CPlayState* play = CPlayState::Instance(&switcher);
    ASSERT_EQ(Active(), play);
    ExpectSameFrame("a new game");
    CGameMatrix& matrix = play->GetMatrix();
    for (int column = 0; column < CGameMatrix::kColumns; ++column)
        for (int row = 12; row < CGameMatrix::kRows; ++row)
            if ((column * 3 + row) % 4 != 0)
                matrix.SetCell(column, row, 1 + (column + row) % 7);
    for (uint32_t key : {VK_LEFT, VK_UP, VK_UP, VK_RIGHT, VK_RIGHT, VK_RIGHT})
    {
        Press(key);
        Pass(30);
        ExpectSameFrame("play");
    }
    play->OnRowsCleared(2);  // a multiplier and a score to show
    Pass(700);
    ExpectSameFrame("play, the multiplier running down");

    for (int column = 0; column < CGameMatrix::kColumns; ++column) matrix.SetCell(column, CGameMatrix::kRows - 1, 3);
    for (int i = 0; i < CGameMatrix::kRows && !matrix.IsRemovingLines(); ++i) Press(VK_DOWN);
    ASSERT_TRUE(matrix.IsRemovingLines());
    Pass(30);
    ExpectSameBlinkingFrames();
    for (int i = 0; i < 10 && matrix.IsRemovingLines(); ++i) DrawScreen();
    ASSERT_FALSE(matrix.IsRemovingLines());
    ExpectSameFrame("the row removed");

    Press(VK_ESCAPE);
    ExpectSameFrame("menu with a game to resume");
    Press(VK_DOWN);
    Press(VK_RETURN);
    ASSERT_EQ(Active(), play);
    for (int i = 0; i < 2000 && !play->IsGameOver(); ++i) Press(VK_DOWN);
    ASSERT_TRUE(play->IsGameOver());
    Pass(30);
    ExpectSameFrame("game over", 1);

    Press(VK_RETURN);
    ExpectSameFrame("high scores, asking for a name");
    for (char c : std::string("Zoe_Q")) Type(static_cast<unsigned char>(c));
    ExpectSameFrame("high scores, a name typed");
    Press(VK_RETURN);
    ExpectSameFrame("high scores, the name added");
    EXPECT_EQ(frames, 19);
}

INSTANTIATE_TEST_SUITE_P(Pictures, ScreenPixelsTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& param)
                         { return param.param ? "GameArt" : "TestPictures"; });
}  // namespace
