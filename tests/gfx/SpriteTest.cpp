#include <GL/gl.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "gfx/Sprite.h"
#include "gfx/TextureCache.h"
#include "platform/Exception.h"
#include "tests/gfx/GfxTestFiles.h"
#include "tests/support/HeadlessGL.h"

namespace
{
using Rgb = CHeadlessGL::Rgb;

// The colour of quarter (qx, qy) of cell (column, row) in cells.png.
Rgb CellColour(int column, int row, int qx, int qy)
{
    return {uint8_t(40 * column + 30), uint8_t(100 * row + 50 * qy + 20), uint8_t(120 * qx + 60)};
}

const CIntRect kSecondCell = {0, 24, 24, 48};  // column 1, row 0 of cells.png

TEST(SpriteRefTest, CopiedHandlesKeepOneSpriteUntilTheLastGoes)
{
    const std::string file = CopyGfxDataFile("cells.png", "handles.png");
    CTextureCache& cache = CTextureCache::Instance();
    {
        CSpriteRef first = CreateSprite(file, kSecondCell);
        CGLTexture* texture = cache.Find(file);
        ASSERT_NE(texture, nullptr);
        {
            CSpriteRef second(first);
            CSpriteRef third;
            third = second;
            EXPECT_EQ(first.GetHandleCount(), 3);
            EXPECT_EQ(&*first, &*third);
            EXPECT_EQ(first->GetTexture(), texture);
            EXPECT_EQ(texture->GetUserCount(), 1);
        }
        EXPECT_EQ(first.GetHandleCount(), 1);
        EXPECT_EQ(cache.Find(file), texture);
        EXPECT_EQ(texture->GetUserCount(), 1);
    }
    EXPECT_EQ(cache.Find(file), nullptr);
}

TEST(SpriteRefTest, AssignmentGivesUpTheOldSpriteAndSharesTheNew)
{
    const std::string fileA = CopyGfxDataFile("red.png", "assign_a.png");
    const std::string fileB = CopyGfxDataFile("blue.png", "assign_b.png");
    CTextureCache& cache = CTextureCache::Instance();

    CSpriteRef a = CreateSprite(fileA, {0, 4, 0, 4});
    const CSprite* spriteA = &*a;
    CSpriteRef& alias = a;
    a = alias;
    EXPECT_EQ(a.GetHandleCount(), 1);
    EXPECT_EQ(&*a, spriteA);

    CSpriteRef b = a;
    b = a;  // already sharing: count and sprite stay
    EXPECT_EQ(a.GetHandleCount(), 2);
    EXPECT_EQ(&*b, spriteA);

    CSpriteRef c = CreateSprite(fileB, {0, 4, 0, 4});
    a = c;
    b = c;  // the last handle of the red sprite gives it up: its texture goes
    EXPECT_EQ(cache.Find(fileA), nullptr);
    EXPECT_EQ(c.GetHandleCount(), 3);

    a = CSpriteRef();
    b = CSpriteRef();
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(a.GetHandleCount(), 0);
    EXPECT_EQ(c.GetHandleCount(), 1);
    ASSERT_NE(cache.Find(fileB), nullptr);
    EXPECT_EQ(cache.Find(fileB)->GetUserCount(), 1);
    c = CSpriteRef();
    EXPECT_EQ(cache.Find(fileB), nullptr);

    CSpriteRef empty;
    CSpriteRef copyOfEmpty(empty);
    EXPECT_TRUE(copyOfEmpty.IsEmpty());
}

TEST(TextureCacheTest, SpritesOfOneFileShareOneTextureDecodedOnceWhileInUse)
{
    const std::string file = CopyGfxDataFile("red.png", "shared.png");
    CTextureCache& cache = CTextureCache::Instance();
    CSpriteRef one = CreateSprite(file, {0, 2, 0, 2});
    CSpriteRef two = CreateSprite(file, {0, 2, 2, 4});
    CGLTexture* texture = cache.Find(file);
    ASSERT_NE(texture, nullptr);

    // While the texture is in use the file is not read again, even when it changes.
    CopyGfxDataFile("blue.png", file);
    CSpriteRef three = CreateSprite(file, {2, 4, 0, 2});
    EXPECT_EQ(three->GetTexture(), texture);
    EXPECT_EQ(texture->GetUserCount(), 3);
    EXPECT_EQ(texture->GetPixels()[0], 255);  // still red

    one = CSpriteRef();
    two = CSpriteRef();
    EXPECT_EQ(cache.Find(file), texture);
    EXPECT_EQ(texture->GetUserCount(), 1);
    three = CSpriteRef();
    EXPECT_EQ(cache.Find(file), nullptr);

    // Released with its last sprite, the file is decoded anew.
    CSpriteRef again = CreateSprite(file, {0, 2, 0, 2});
    const CGLTexture* fresh = again->GetTexture();
    ASSERT_EQ(fresh->GetPixels().size(), 4u * 4u * 4u);
    EXPECT_EQ(fresh->GetPixels()[0], 0);
    EXPECT_EQ(fresh->GetPixels()[2], 255);  // blue now
}

TEST(TextureCacheTest, NamesThatDifferInCaseAreDifferentKeys)
{
    CopyGfxDataFile("red.png", "Block.PNG");
    CopyGfxDataFile("blue.png", "block.png");
    CSpriteRef upper = CreateSprite("Block.PNG", {0, 4, 0, 4});
    CSpriteRef lower = CreateSprite("block.png", {0, 4, 0, 4});
    ASSERT_NE(upper->GetTexture(), lower->GetTexture());
    EXPECT_EQ(upper->GetTexture()->GetFileName(), "Block.PNG");
    EXPECT_EQ(upper->GetTexture()->GetPixels()[0], 255);
    EXPECT_EQ(lower->GetTexture()->GetPixels()[0], 0);
    EXPECT_EQ(CTextureCache::Instance().Find("BLOCK.PNG"), nullptr);
}

TEST(TextureCacheTest, AFileThatCannotBeLoadedThrowsItsNameAndLeavesNoEntry)
{
    std::ofstream("garbage.png") << "not a picture";
    for (const std::string name : {"no such picture.png", "garbage.png"})
    {
        try
        {
            CreateSprite(name, {0, 1, 0, 1});
            ADD_FAILURE() << name << " loaded";
        }
        catch (const CException& error)
        {
            EXPECT_STREQ(error.what(), ("Failed to load file: " + name).c_str());
        }
        EXPECT_EQ(CTextureCache::Instance().Find(name), nullptr);
        EXPECT_FALSE(CTextureCache::Instance().Release(name));
    }
}

// Pictures decoded ahead on threads of their own give the textures, and the
// failures, that decoding them at Acquire gives; a file in the cache already is
// not decoded again, and one asked for twice is decoded once.
TEST(TextureCacheTest, PicturesDecodedAheadLoadAndFailAsTheyWouldHave)
{
    CTextureCache& cache = CTextureCache::Instance();
    const std::string red = CopyGfxDataFile("red.png", "ahead_red.png");
    const std::string cells = CopyGfxDataFile("cells.png", "ahead_cells.png");
    std::ofstream("ahead_garbage.png") << "not a picture";
    CSpriteRef kept = CreateSprite(red, {0, 4, 0, 4});
    CGLTexture* redTexture = kept->GetTexture();

    cache.Prefetch({red, cells, cells, "ahead_garbage.png", "ahead_missing.png"});
    EXPECT_EQ(cache.Find(cells), nullptr) << "decoded ahead, not yet in the cache";
    CSpriteRef ahead = CreateSprite(cells, {0, 48, 0, 120});
    EXPECT_EQ(CreateSprite(red, {0, 4, 0, 4})->GetTexture(), redTexture);
    const std::vector<uint8_t> aheadPixels = ahead->GetTexture()->GetPixels();
    EXPECT_EQ(ahead->GetTexture()->GetWidth(), 120u);
    EXPECT_EQ(ahead->GetTexture()->GetHeight(), 48u);
    ahead = CSpriteRef();
    ASSERT_EQ(cache.Find(cells), nullptr);
    EXPECT_EQ(CreateSprite(cells, {0, 48, 0, 120})->GetTexture()->GetPixels(), aheadPixels);

    for (const std::string name : {"ahead_garbage.png", "ahead_missing.png"})
    {
        try
        {
            CreateSprite(name, {0, 1, 0, 1});
            ADD_FAILURE() << name << " loaded";
        }
        catch (const CException& error)
        {
            EXPECT_STREQ(error.what(), ("Failed to load file: " + name).c_str());
        }
        EXPECT_EQ(cache.Find(name), nullptr);
    }
    // Decoded ahead and never asked for: the cache waits for it when it goes.
    cache.Prefetch({CopyGfxDataFile("blue.png", "ahead_unused.png")});
}

struct RegionCase
{
    const char* label;
    CIntRect region;  // top, bottom, left, right, in a picture of 4 x 4
    bool fits;
};

void PrintTo(const RegionCase& c, std::ostream* os)
{
    *os << c.label;
}

class SpriteRegionFitTest : public ::testing::TestWithParam<RegionCase>
{
};

// A picture of the wrong size is a broken file: the region the game cuts from it
// must lie inside it. A larger picture that holds the region serves.
TEST_P(SpriteRegionFitTest, ARegionOutsideItsPictureFailsAsABrokenFile)
{
    const std::string file = CopyGfxDataFile("red.png", "sized.png");
    CTextureCache& cache = CTextureCache::Instance();
    if (GetParam().fits)
    {
        CSpriteRef sprite = CreateSprite(file, GetParam().region);
        EXPECT_EQ(sprite->GetTexture()->GetUserCount(), 1);
        return;
    }
    // With the file already in use by a sprite that fits, and without.
    for (const bool inUse : {false, true})
    {
        SCOPED_TRACE(inUse);
        CSpriteRef user = inUse ? CreateSprite(file, {0, 4, 0, 4}) : CSpriteRef();
        try
        {
            CreateSprite(file, GetParam().region);
            ADD_FAILURE() << "the region was taken";
        }
        catch (const CException& error)
        {
            EXPECT_STREQ(error.what(), ("Failed to load file: " + file).c_str());
        }
        if (inUse)
            EXPECT_EQ(cache.Find(file)->GetUserCount(), 1);
        else
            EXPECT_EQ(cache.Find(file), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Regions, SpriteRegionFitTest,
                         ::testing::Values(RegionCase{"the whole picture", {0, 4, 0, 4}, true},
                                           RegionCase{"a part of a larger picture", {1, 3, 2, 4}, true},
                                           RegionCase{"an empty region at the edge", {4, 4, 4, 4}, true},
                                           RegionCase{"one column too wide", {0, 4, 0, 5}, false},
                                           RegionCase{"one row too high", {0, 5, 0, 4}, false},
                                           RegionCase{"the game's background size", {0, 600, 0, 800}, false},
                                           RegionCase{"left of the picture", {0, 4, -1, 3}, false},
                                           RegionCase{"above the picture", {-1, 3, 0, 4}, false},
                                           RegionCase{"right before left", {0, 4, 3, 1}, false},
                                           RegionCase{"bottom before top", {3, 1, 0, 4}, false}));

class SpriteDrawTest : public GLTest
{
protected:
    std::string cells = CopyGfxDataFile("cells.png", "cells.png");
};

TEST_F(SpriteDrawTest, TextureGetsItsGLObjectAtTheFirstDrawAndLosesItOnlyWithAContext)
{
    CSpriteRef sprite = CreateSprite(cells, kSecondCell);
    CGLTexture* texture = sprite->GetTexture();
    EXPECT_EQ(texture->GetGLName(), 0u);
    sprite->DrawAt(0, 0);
    const GLuint name = texture->GetGLName();
    ASSERT_NE(name, 0u);
    sprite->DrawAt(30, 0);
    EXPECT_EQ(texture->GetGLName(), name);
    EXPECT_EQ(glIsTexture(name), GL_TRUE);

    // As at process exit, when the context has already gone: GL is left alone.
    platform.contextCurrent = false;
    sprite = CSpriteRef();
    EXPECT_EQ(glIsTexture(name), GL_TRUE);
    platform.contextCurrent = true;

    InstallPlatform(nullptr);
    sprite = CreateSprite(cells, kSecondCell);
    sprite->DrawAt(0, 0);
    const GLuint unplatformed = sprite->GetTexture()->GetGLName();
    sprite = CSpriteRef();
    EXPECT_EQ(glIsTexture(unplatformed), GL_TRUE);
    InstallPlatform(&platform);

    sprite = CreateSprite(cells, kSecondCell);
    sprite->DrawAt(0, 0);
    const GLuint current = sprite->GetTexture()->GetGLName();
    sprite = CSpriteRef();
    EXPECT_EQ(glIsTexture(current), GL_FALSE);
}

// Own size, or padded to powers of two as on a context that takes only those.
class SpriteRegionTest : public SpriteDrawTest, public ::testing::WithParamInterface<bool>
{
protected:
    // The screen holds exactly a width x height picture at (100, 50), showing
    // cells.png's cell (column, row) from its texel (left, top) on.
    void ExpectCellTexelsAt100By50(int column, int row, int left, int top, int width, int height)
    {
        const CHeadlessGL::Image screen = gl.ReadScreen();
        const auto bounds = screen.LitBounds();
        EXPECT_EQ(bounds.left, 100);
        EXPECT_EQ(bounds.top, 50);
        EXPECT_EQ(bounds.right, 100 + width);
        EXPECT_EQ(bounds.bottom, 50 + height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(screen.At(100 + x, 50 + y), CellColour(column, row, (left + x) / 12, (top + y) / 12))
                    << "at " << x << ", " << y;
    }
};

TEST_P(SpriteRegionTest, RegionLandsUprightAtItsScreenPlaceWithItsTexels)
{
    CSpriteRef sprite = CreateSprite(cells, kSecondCell);
    sprite->GetTexture()->BindSized(GetParam());
    if (!GetParam())
    {
        EXPECT_EQ(sprite->GetTexture()->GetUploadWidth(), 128u);
        EXPECT_EQ(sprite->GetTexture()->GetUploadHeight(), 64u);
    }
    sprite->DrawAt(100, 50);
    ExpectCellTexelsAt100By50(1, 0, 0, 0, 24, 24);
}

TEST_P(SpriteRegionTest, APartEndingInsideTheRegionIsCutNotStretched)
{
    // As the multiplier bar's fill runs down: the part stops short of the region's
    // right and bottom, so its texels must stop there too. It crosses the middle
    // of the cell both ways, where the quarter colours change.
    CSpriteRef sprite = CreateSprite(cells, {24, 48, 48, 72});  // column 2, row 1
    sprite->GetTexture()->BindSized(GetParam());
    const CIntRect part = {3, 17, 5, 20};
    sprite->DrawPartAt(100, 50, part);
    ExpectCellTexelsAt100By50(2, 1, part.left, part.top, 15, 14);
}

INSTANTIATE_TEST_SUITE_P(Upload, SpriteRegionTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& param)
                         { return param.param ? "OwnSize" : "PaddedToPowersOfTwo"; });

TEST_F(SpriteDrawTest, DrawPartAtCutsRelativeToTheRegionAndAZeroWidthPartDrawsNothing)
{
    CSpriteRef sprite = CreateSprite(cells, {24, 48, 48, 72});  // column 2, row 1
    sprite->DrawPartAt(200, 300, {12, 24, 12, 24});
    CHeadlessGL::Image screen = gl.ReadScreen();
    EXPECT_EQ(screen.CountLit(0, 0, 800, 600), 12 * 12);
    EXPECT_EQ(screen.At(200, 300), CellColour(2, 1, 1, 1));
    EXPECT_EQ(screen.At(211, 311), CellColour(2, 1, 1, 1));

    gl.Clear();
    sprite->DrawPartAt(200, 300, {0, 24, 5, 5});
    EXPECT_EQ(gl.ReadScreen().CountLit(0, 0, 800, 600), 0);
}

TEST_F(SpriteDrawTest, TransparentTexelsLeaveTheBackground)
{
    CSpriteRef sprite = CreateSprite(CopyGfxDataFile("half.png", "half.png"), {0, 8, 0, 8});
    sprite->DrawAt(10, 10);
    EXPECT_EQ(gl.Pixel(10, 10), (Rgb{255, 255, 255}));
    EXPECT_EQ(gl.Pixel(13, 17), (Rgb{255, 255, 255}));
    EXPECT_EQ(gl.Pixel(15, 10), (Rgb{0, 0, 0}));
    EXPECT_EQ(gl.Pixel(17, 17), (Rgb{0, 0, 0}));
}

TEST_F(SpriteDrawTest, SpriteWithoutTextureMakesNoGLCall)
{
    CSprite sprite(nullptr, kSecondCell);
    // Inside glBegin any texture or primitive call is an error and any vertex lands on screen.
    glBegin(GL_POINTS);
    sprite.DrawAt(100, 100);
    sprite.DrawPartAt(100, 100, {0, 4, 0, 4});
    glEnd();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(gl.ReadScreen().CountLit(0, 0, 800, 600), 0);
}
}  // namespace
