#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ImageFile.h"
#include "tests/assets/AssetPaths.h"

namespace
{
// Every picture the game ships, found in the source folder.
std::vector<std::string> AssetPictures()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(KOLVANE_ASSETS_SOURCE_DIR))
    {
        const std::string extension = entry.path().extension().string();
        if (extension == ".png" || extension == ".PNG")
            names.push_back(entry.path().filename().string());
    }
    return names;
}

class DecodersTest : public ::testing::TestWithParam<std::string>
{
};

// The Linux build decodes with DevIL and the Windows build with stb_image: both
// must give the game the same pixels.
TEST_P(DecodersTest, DevilAndStbGiveTheSamePixels)
{
    SDecodedImage devil, stb;
    ASSERT_TRUE(DecodeImageFileWithDevil(SourceAsset(GetParam()), devil));
    ASSERT_TRUE(DecodeImageFileWithStb(SourceAsset(GetParam()), stb));
    EXPECT_EQ(stb.width, devil.width);
    EXPECT_EQ(stb.height, devil.height);
    ASSERT_EQ(stb.pixels.size(), size_t(devil.width) * devil.height * 4);
    EXPECT_TRUE(stb.pixels == devil.pixels);
}

INSTANTIATE_TEST_SUITE_P(Assets, DecodersTest, ::testing::ValuesIn(AssetPictures()),
                         [](const ::testing::TestParamInfo<std::string>& name)
                         {
                             std::string id;
                             for (const char c : name.param) id += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return id;
                         });

TEST(DecodersTest, NeitherDecodesAMissingOrBrokenFile)
{
    const std::string broken = "BrokenPicture.png";  // in the test's own working folder
    {
        std::FILE* file = std::fopen(broken.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("\x89PNG\r\n\x1a\n not really", file);
        std::fclose(file);
    }
    for (const std::string& name : {SourceAsset("NoSuchPicture.png"), broken})
    {
        SDecodedImage image;
        EXPECT_FALSE(DecodeImageFileWithDevil(name, image)) << name;
        EXPECT_TRUE(image.pixels.empty());
        EXPECT_FALSE(DecodeImageFileWithStb(name, image)) << name;
        EXPECT_TRUE(image.pixels.empty());
    }
    std::filesystem::remove(broken);
}
}  // namespace
