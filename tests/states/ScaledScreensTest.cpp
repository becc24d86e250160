// The screens at more pixels a unit. At two and three, every unit of the picture
// is a block of pixels: the frame is exactly the one at one pixel a unit blown
// up, outside the texts, and the texts are rasterised at the size in pixels
// (sharper than blown-up glyphs) in the places they have at one pixel a unit. At
// a scale between whole ones the picture is filtered, and no blurrier than the
// one-pixel-a-unit frame stretched by the system would be.

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/GameMatrix.h"
#include "gfx/DrawPaths.h"
#include "gfx/GlyphPath.h"
#include "gfx/Projection.h"
#include "states/HighScoreState.h"
#include "states/MenuState.h"
#include "states/PlayState.h"
#include "tests/states/ScreensTest.h"

namespace
{
using Image = CHeadlessGL::Image;
using Rgb = CHeadlessGL::Rgb;

// Lists that draw no glyph at all: the frame without its texts.
class CNoGlyphPath : public IGlyphPath
{
public:
    uint32_t BuildLists(const SGlyphImage*, uint32_t listBase, int first, int count, uint32_t atlas, float,
                        const int*) const override
    {
        for (int code = first; code < first + count; ++code)
        {
            glNewList(listBase + static_cast<uint32_t>(code), GL_COMPILE);
            glEndList();
        }
        return atlas;
    }
    void BeginText(float, float, float) const override {}
    void EndText() const override {}
};

// How sharp a picture is: the mean difference between neighbouring pixels,
// across and down, over every channel.
double Sharpness(const Image& image)
{
    double sum = 0.0;
    long count = 0;
    for (int y = 0; y + 1 < image.height; ++y)
        for (int x = 0; x + 1 < image.width; ++x)
        {
            const Rgb p = image.At(x, y), right = image.At(x + 1, y), below = image.At(x, y + 1);
            sum += std::abs(p.r - right.r) + std::abs(p.g - right.g) + std::abs(p.b - right.b) +
                   std::abs(p.r - below.r) + std::abs(p.g - below.g) + std::abs(p.b - below.b);
            count += 6;
        }
    return sum / double(count);
}

// The picture stretched to width x height with bilinear filtering, sampled at
// the pixels' centres, as a compositor or Windows stretches a program that
// draws at one pixel a unit.
Image Stretched(const Image& image, int width, int height)
{
    Image out;
    out.width = width;
    out.height = height;
    out.rgb.resize(size_t(width) * height * 3);
    const double sx = double(image.width) / width, sy = double(image.height) / height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const double u = std::clamp((x + 0.5) * sx - 0.5, 0.0, double(image.width - 1));
            const double v = std::clamp((y + 0.5) * sy - 0.5, 0.0, double(image.height - 1));
            const int x0 = int(u), y0 = int(v);
            const int x1 = std::min(x0 + 1, image.width - 1), y1 = std::min(y0 + 1, image.height - 1);
            const double fx = u - x0, fy = v - y0;
            for (int c = 0; c < 3; ++c)
            {
                auto at = [&](int px, int py) { return double(image.rgb[(size_t(py) * image.width + px) * 3 + c]); };
                const double top = at(x0, y0) * (1 - fx) + at(x1, y0) * fx;
                const double bottom = at(x0, y1) * (1 - fx) + at(x1, y1) * fx;
                out.rgb[(size_t(y) * width + x) * 3 + c] = uint8_t(std::lround(top * (1 - fy) + bottom * fy));
            }
        }
    return out;
}

class ScaledScreensTest : public ScreensTest
{
protected:
    ScaledScreensTest()
    {
        // The game's own pictures, which have detail for blocks and blur to show in.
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
    ~ScaledScreensTest() override
    {
        UseDrawPaths({});
        SetProjection(CHeadlessGL::kWidth, CHeadlessGL::kHeight, 1.0f);
    }

    Image DrawAt(float scale)
    {
        const int width = int(std::lround(800 * scale)), height = int(std::lround(600 * scale));
        SetProjection(width, height, scale);
        gl.Clear();
        Active()->OnDraw();
        return gl.ReadClientArea(width, height);
    }

    // Gets to each screen the test looks at, and calls check on it.
    template <class TCheck>
    void ForEachScreen(TCheck check)
    {
        platform.now = 10000;
        CTempFolder::WriteFile("HighScores.txt", "Ann 9000 Bob 7000 Cy 5000 Dee 3000 Eve 1000");
        switcher.SwitchTo(CMenuState::Instance(&switcher));
        check("menu", 0);
        Press(VK_DOWN);
        Press(VK_RETURN);
        check("high scores", 0);
        Press(VK_ESCAPE);
        Press(VK_RETURN);  // New game
        CPlayState* play = CPlayState::Instance(&switcher);
        ASSERT_EQ(Active(), play);
        CGameMatrix& matrix = play->GetMatrix();
        for (int column = 0; column < CGameMatrix::kColumns; ++column)
            for (int row = 12; row < CGameMatrix::kRows; ++row)
                if ((column * 3 + row) % 4 != 0)
                    matrix.SetCell(column, row, 1 + (column + row) % 7);
        play->OnRowsCleared(2);
        platform.now += 700;
        Active()->OnUpdate(platform.now);
        check("play", 0);
        for (int i = 0; i < 2000 && !play->IsGameOver(); ++i) Press(VK_DOWN);
        ASSERT_TRUE(play->IsGameOver());
        platform.now += 30;
        Active()->OnUpdate(platform.now);
        // Under the game-over shade a channel may be one level off: the renderer
        // rounds the blend over a pixel apart from its neighbours'.
        check("game over", 1);
        Press(VK_RETURN);
        for (char c : std::string("Zoe")) Type(static_cast<unsigned char>(c));
        check("high scores, a name typed", 0);
        Press(VK_RETURN);
        Press(VK_ESCAPE);
    }
};

class WholeFactorTest : public ScaledScreensTest, public ::testing::WithParamInterface<int>
{
protected:
    int textBlocks = 0, unevenTextBlocks = 0;

    void ExpectBlocks(const std::string& what, int tolerance)
    {
        const int k = GetParam();
        static const CNoGlyphPath noGlyphs;
        SDrawPaths withoutTexts;
        withoutTexts.glyphs = &noGlyphs;
        UseDrawPaths(withoutTexts);
        const Image bare = DrawAt(1.0f);
        UseDrawPaths({});
        const Image one = DrawAt(1.0f);
        const Image big = DrawAt(float(k));

        // Where the texts are: what they change at one pixel a unit, and two units
        // around it, where a glyph rasterised at another size may reach.
        std::vector<bool> text(size_t(800) * 600, false);
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                if (one.At(x, y) != bare.At(x, y))
                    for (int dy = -2; dy <= 2; ++dy)
                        for (int dx = -2; dx <= 2; ++dx)
                            if (x + dx >= 0 && x + dx < 800 && y + dy >= 0 && y + dy < 600)
                                text[size_t(y + dy) * 800 + size_t(x + dx)] = true;

        int differing = 0, firstX = -1, firstY = -1;
        auto near = [tolerance](Rgb a, Rgb b) {
            return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
                   std::abs(a.b - b.b) <= tolerance;
        };
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
            {
                const bool inText = text[size_t(y) * 800 + size_t(x)];
                const Rgb expected = one.At(x, y);
                const Rgb corner = big.At(k * x, k * y);
                bool uniform = true, same = true;
                for (int dy = 0; dy < k; ++dy)
                    for (int dx = 0; dx < k; ++dx)
                    {
                        uniform = uniform && big.At(k * x + dx, k * y + dy) == corner;
                        same = same && near(big.At(k * x + dx, k * y + dy), expected);
                    }
                if (inText)
                {
                    ++textBlocks;
                    unevenTextBlocks += !uniform;
                    continue;
                }
                if (!same)
                {
                    if (differing++ == 0)
                        firstX = x, firstY = y;
                }
            }
        EXPECT_EQ(differing, 0) << what << ": first at unit " << firstX << ", " << firstY << ": "
                                << one.At(firstX, firstY) << " became " << big.At(k * firstX, k * firstY);
    }
};

TEST_P(WholeFactorTest, EveryUnitIsABlockOfPixelsOutsideTheTextsAndTheTextsAreRasterisedAtTheirPixelSize)
{
    env.fonts.calls.clear();
    ForEachScreen([this](const std::string& what, int tolerance) { ExpectBlocks(what, tolerance); });
    // Blown-up glyphs would be blocks too; antialiased glyphs of the size in
    // pixels have edges within blocks (the display font's straight strokes may not).
    EXPECT_GT(unevenTextBlocks, textBlocks / 20) << unevenTextBlocks << " of " << textBlocks;
    // Every font drawn was made again at the factor times its size: the menu's
    // (30), the table's (20) and the play screen's (20).
    const int k = GetParam();
    for (const std::string& face : {"face Verdana " + std::to_string(30 * k), "face Verdana " + std::to_string(20 * k),
                                    "face 01 Digitall " + std::to_string(20 * k)})
        EXPECT_NE(std::find(env.fonts.calls.begin(), env.fonts.calls.end(), face), env.fonts.calls.end()) << face;
}

INSTANTIATE_TEST_SUITE_P(Factors, WholeFactorTest, ::testing::Values(2, 3),
                         [](const ::testing::TestParamInfo<int>& factor)
                         { return "Times" + std::to_string(factor.param); });

// At 150 % the picture fills the window of 1200 x 900 and is at least as sharp
// as the frame at one pixel a unit stretched to it with bilinear filtering (the
// system's own stretch of a program that knows nothing of the scale), its texts
// sharper still.
TEST_F(ScaledScreensTest, AtOneAndAHalfThePictureIsNoBlurrierThanTheSystemsStretch)
{
    ForEachScreen(
        [this](const std::string& what, int)
        {
            const Image one = DrawAt(1.0f);
            const Image drawn = DrawAt(1.5f);
            const Image stretched = Stretched(one, 1200, 900);
            const double ours = Sharpness(drawn), system = Sharpness(stretched);
            RecordProperty(what + " sharpness drawn / stretched",
                           std::to_string(ours) + " / " + std::to_string(system));
            EXPECT_GE(ours, system) << what;
            EXPECT_NE(drawn.At(1199, 899), Rgb{}) << what << ": the picture reaches the window's corner";
        });
}
}  // namespace
