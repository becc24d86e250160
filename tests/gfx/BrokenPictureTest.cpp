#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "gfx/Sprite.h"
#include "gfx/TextureCache.h"
#include "platform/Exception.h"
#include "tests/gfx/GfxTestFiles.h"

namespace
{
class TruncatedPictureTest : public ::testing::TestWithParam<double>
{
};

// A real picture cut off part-way: the file is broken, and nothing of it stays.
TEST_P(TruncatedPictureTest, FailsWithItsNameAndLeavesNoEntry)
{
    const std::string name = CopyGfxDataFile("cells.png", "truncated.png");
    const auto size = static_cast<double>(std::filesystem::file_size(name));
    std::filesystem::resize_file(name, static_cast<std::uintmax_t>(size * GetParam()));
    try
    {
        CreateSprite(name, {0, 1, 0, 1});
        ADD_FAILURE() << "the truncated picture loaded";
    }
    catch (const CException& error)
    {
        EXPECT_STREQ(error.what(), ("Failed to load file: " + name).c_str());
    }
    EXPECT_EQ(CTextureCache::Instance().Find(name), nullptr);
}

// Within the header, within the image data, and just before the end.
INSTANTIATE_TEST_SUITE_P(Cuts, TruncatedPictureTest, ::testing::Values(0.05, 0.5, 0.9));
}  // namespace
