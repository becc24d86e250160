#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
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

// What ImageMagick makes of a picture, as RGBA bytes of 8 bits, top row first:
// a decoder of its own, to hold the game's decoder to. False when it fails.
bool DecodeWithImageMagick(const std::string& fileName, SDecodedImage& image)
{
    image = SDecodedImage();
    const std::string quoted = "'" + fileName + "'";
    const std::string sizeCommand = std::string(KOLVANE_IMAGEMAGICK_CONVERT) + " " + quoted + " -format '%w %h' info:";
    std::FILE* sizes = popen(sizeCommand.c_str(), "r");
    if (!sizes)
        return false;
    unsigned width = 0, height = 0;
    const bool sized = std::fscanf(sizes, "%u %u", &width, &height) == 2;
    if (pclose(sizes) != 0 || !sized)
        return false;
    const std::string pixelCommand = std::string(KOLVANE_IMAGEMAGICK_CONVERT) + " " + quoted + " -depth 8 rgba:-";
    std::FILE* pixels = popen(pixelCommand.c_str(), "r");
    if (!pixels)
        return false;
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, pixels)) > 0;)
        bytes.insert(bytes.end(), chunk, chunk + got);
    if (pclose(pixels) != 0)
        return false;
    image.width = width;
    image.height = height;
    image.pixels = std::move(bytes);
    return true;
}

class DecodersTest : public ::testing::TestWithParam<std::string>
{
};

// The game decodes with stb_image on both systems; ImageMagick, which shares no
// code with it, must see the same pixels in every picture the game ships.
TEST_P(DecodersTest, TheGameAndImageMagickGiveTheSamePixels)
{
    SDecodedImage game, reference;
    ASSERT_TRUE(DecodeImageFile(SourceAsset(GetParam()), game));
    ASSERT_TRUE(DecodeWithImageMagick(SourceAsset(GetParam()), reference));
    EXPECT_EQ(game.width, reference.width);
    EXPECT_EQ(game.height, reference.height);
    ASSERT_EQ(game.pixels.size(), size_t(game.width) * game.height * 4);
    ASSERT_EQ(reference.pixels.size(), game.pixels.size());
    EXPECT_TRUE(game.pixels == reference.pixels);
}

INSTANTIATE_TEST_SUITE_P(Assets, DecodersTest, ::testing::ValuesIn(AssetPictures()),
                         [](const ::testing::TestParamInfo<std::string>& name)
                         {
                             std::string id;
                             for (const char c : name.param)
                                 id += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return id;
                         });

TEST(DecodersTest, NoPictureComesOfAMissingOrBrokenFile)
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
        image.width = 1;
        image.pixels.assign(4, 255);
        EXPECT_FALSE(DecodeImageFile(name, image)) << name;
        EXPECT_TRUE(image.pixels.empty());
        EXPECT_EQ(image.width, 0u);
    }
    std::filesystem::remove(broken);
}
}  // namespace
