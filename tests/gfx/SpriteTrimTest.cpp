// A sprite draws only the part of its region that is not fully transparent, and
// draws an opaque part with blending off. Both must leave exactly the pixels that
// the whole region drawn blended leaves, and the standing state (texturing on,
// colour white, blending on) between draws.

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "gfx/DrawPaths.h"
#include "gfx/Sprite.h"
#include "gfx/TextureCache.h"
#include "platform/Exception.h"
#include "tests/gfx/GfxTestFiles.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/PngWriter.h"

namespace
{
struct CPicture
{
    int width;
    int height;
    std::vector<uint8_t> rgba;

    CPicture(int w, int h, const std::function<uint8_t(int x, int y)>& alpha) : width(w), height(h)
    {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                // Colour everywhere, also where the alpha hides it.
                rgba.push_back(uint8_t(37 * x + 11 * y));
                rgba.push_back(uint8_t(200 - 13 * y + 5 * x));
                rgba.push_back(uint8_t(90 + 29 * x * y));
                rgba.push_back(alpha(x, y));
            }
    }

    std::string Save(const std::string& name) const
    {
        EnterOwnWorkingFolder();
        const bool saved = WritePngFile(name, width, height, 4, rgba);
        EXPECT_TRUE(saved) << name;
        return name;
    }
};

bool Inside(int x, int y, int left, int top, int right, int bottom)
{
    return x >= left && x < right && y >= top && y < bottom;
}

struct TrimCase
{
    const char* name;
    int width, height;
    std::function<uint8_t(int, int)> alpha;
    CIntRect region;
    CIntRect drawnPart;  // relative to the region
    bool opaque;
};

const TrimCase kCases[] = {
    // A title: clear margins, a half-transparent ring, an opaque core.
    {"Framed",
     64,
     48,
     [](int x, int y) -> uint8_t { return Inside(x, y, 20, 10, 40, 30)  ? 255
                                          : Inside(x, y, 17, 8, 43, 33) ? 128
                                                                        : 0; },
     {0, 48, 0, 64},
     {7, 34, 16, 44},
     false},
    // A background: opaque throughout.
    {"Opaque", 40, 30, [](int, int) -> uint8_t { return 255; }, {0, 30, 0, 40}, {0, 30, 0, 40}, true},
    // An opaque plate cut from a picture whose other rows are clear.
    {"OpaquePlate",
     30,
     20,
     [](int, int y) -> uint8_t { return y >= 5 && y < 15 ? 255 : 0; },
     {5, 15, 0, 30},
     {0, 10, 0, 30},
     true},
    // Half-transparent throughout: nothing to trim, and blended everywhere.
    {"Translucent", 32, 24, [](int, int) -> uint8_t { return 128; }, {0, 24, 0, 32}, {0, 24, 0, 32}, false},
    // All but opaque throughout, in a region cut from a fully opaque picture's middle.
    {"NearlyOpaque",
     40,
     40,
     [](int x, int y) -> uint8_t { return Inside(x, y, 10, 10, 30, 30) ? 254 : 255; },
     {10, 30, 10, 30},
     {0, 20, 0, 20},
     false},
    // Nothing at all to see.
    {"Clear", 16, 16, [](int, int) -> uint8_t { return 0; }, {0, 16, 0, 16}, {0, 0, 0, 0}, false},
    // Two specks far apart: the part holds both and what lies between.
    {"Specks",
     50,
     40,
     [](int x, int y) -> uint8_t { return (x == 3 && y == 30) || (x == 44 && y == 2) ? 1 : 0; },
     {0, 40, 0, 50},
     {1, 32, 2, 46},
     false},
    // Visible pixels on the region's edges: nothing to trim, nothing to grow into.
    {"EdgeToEdge",
     20,
     20,
     [](int x, int y) -> uint8_t { return x == 0 || y == 0 || x == 19 || y == 19 ? 200 : 0; },
     {0, 20, 0, 20},
     {0, 20, 0, 20},
     false},
    // A region cut from the middle of a picture, trimmed within the region only.
    {"CutOut",
     60,
     60,
     [](int x, int y) -> uint8_t { return Inside(x, y, 25, 25, 35, 35) ? 255 : 0; },
     {10, 50, 20, 50},
     {14, 26, 4, 16},
     false},
};

void PrintTo(const TrimCase& c, std::ostream* out)
{
    *out << c.name;
}

class SpriteTrimTest : public GLTest, public ::testing::WithParamInterface<TrimCase>
{
protected:
    void TearDown() override { UseDrawPaths({}); }

    // A busy opaque background under everything, so that blending shows.
    CSpriteRef Backdrop()
    {
        static const CPicture backdrop(97, 61, [](int, int) -> uint8_t { return 255; });
        return CreateSprite(backdrop.Save("backdrop.png"), {0, 61, 0, 97});
    }

    CHeadlessGL::Image DrawScene(const CSpriteRef& backdrop, const CSpriteRef& sprite, bool whole)
    {
        UseDrawPaths({whole, nullptr});
        gl.Clear();
        for (int y = 0; y < 600; y += 61)
            for (int x = 0; x < 800; x += 97) backdrop->DrawAt(x, y);
        // Inside, and across every edge of the window.
        const int places[][2] = {{100, 120}, {-7, 300}, {780, 40}, {400, -5}, {300, 590}, {513, 277}};
        for (const auto& place : places)
        {
            sprite->DrawAt(place[0], place[1]);
            ExpectStandingState();
        }
        // Parts of the region, inside and outside the drawn part.
        const CIntRect& region = sprite->GetRegion();
        const int w = region.right - region.left, h = region.bottom - region.top;
        sprite->DrawPartAt(600, 400, {0, h, 0, w / 2});
        sprite->DrawPartAt(650, 470, {h / 3, h, w / 3, w});
        ExpectStandingState();
        UseDrawPaths({});
        return gl.ReadScreen();
    }

    static void ExpectStandingState()
    {
        EXPECT_TRUE(glIsEnabled(GL_BLEND));
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
        GLfloat colour[4] = {};
        glGetFloatv(GL_CURRENT_COLOR, colour);
        EXPECT_EQ(colour[0] + colour[1] + colour[2] + colour[3], 4.0f);
    }
};

TEST_P(SpriteTrimTest, TrimmedDrawingLeavesTheSamePixelsAsTheWholeRegion)
{
    const TrimCase& c = GetParam();
    const CPicture picture(c.width, c.height, c.alpha);
    CSpriteRef sprite = CreateSprite(picture.Save(std::string(c.name) + ".png"), c.region);
    const CIntRect& part = sprite->GetDrawnPart();
    EXPECT_EQ(part.top, c.drawnPart.top);
    EXPECT_EQ(part.bottom, c.drawnPart.bottom);
    EXPECT_EQ(part.left, c.drawnPart.left);
    EXPECT_EQ(part.right, c.drawnPart.right);
    EXPECT_EQ(sprite->IsOpaque(), c.opaque);

    CSpriteRef backdrop = Backdrop();
    ASSERT_TRUE(backdrop->IsOpaque());
    const CHeadlessGL::Image plain = DrawScene(backdrop, sprite, true);
    const CHeadlessGL::Image trimmed = DrawScene(backdrop, sprite, false);
    ASSERT_EQ(plain.rgb.size(), trimmed.rgb.size());
    int differing = 0;
    for (size_t i = 0; i < plain.rgb.size(); ++i) differing += plain.rgb[i] != trimmed.rgb[i];
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(Pictures, SpriteTrimTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TrimCase>& param) { return param.param.name; });

// CreateSprite refuses such a region as a broken picture; a sprite made on its
// texture directly still reads no pixel outside the picture.
TEST_F(SpriteTrimTest, ARegionOutsideItsPictureIsDrawnWholeAndBlended)
{
    const CPicture picture(8, 8, [](int, int) -> uint8_t { return 255; });
    const std::string file = picture.Save("small.png");
    EXPECT_THROW(CreateSprite(file, {0, 8, 4, 12}), CException);
    CTextureCache& cache = CTextureCache::Instance();
    const CSprite sprite(cache.Acquire(file), {0, 8, 4, 12});
    EXPECT_EQ(sprite.GetDrawnPart().right, 8);
    EXPECT_FALSE(sprite.IsOpaque());
}
}  // namespace

// Pictures are decoded to RGBA bytes, top row first, whether stored with alpha
// (copied as decoded) or without (converted).
TEST(TextureDecodeTest, PicturesWithAndWithoutAlphaDecodeTopRowFirst)
{
    const CPicture rgba(13, 7, [](int x, int y) -> uint8_t { return uint8_t(x * 19 + y); });
    const std::string withAlpha = rgba.Save("decode_rgba.png");
    std::vector<uint8_t> rgb;
    for (size_t i = 0; i < rgba.rgba.size(); i += 4) rgb.insert(rgb.end(), &rgba.rgba[i], &rgba.rgba[i] + 3);
    ASSERT_TRUE(WritePngFile("decode_rgb.png", 13, 7, 3, rgb));

    CTextureCache& cache = CTextureCache::Instance();
    EXPECT_EQ(cache.Acquire(withAlpha)->GetPixels(), rgba.rgba);
    std::vector<uint8_t> opaque = rgba.rgba;
    for (size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
    EXPECT_EQ(cache.Acquire("decode_rgb.png")->GetPixels(), opaque);
    cache.Release(withAlpha);
    cache.Release("decode_rgb.png");
}
