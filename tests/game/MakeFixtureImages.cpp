// Writes the small Block.PNG and ProgressBar.png the puzzle tests load: every
// block a solid colour of its own, the bar a white frame that is transparent
// inside, the fill solid green, so a read-back pixel tells which picture lies where.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/game/FixtureColours.h"
#include "tests/support/PngWriter.h"

namespace
{
struct CImage
{
    int width;
    int height;
    std::vector<uint8_t> rgba;

    CImage(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}

    void Fill(int left, int top, int right, int bottom, SFixtureRgb colour)
    {
        for (int y = top; y < bottom; ++y)
        {
            for (int x = left; x < right; ++x)
            {
                uint8_t* pixel = &rgba[(static_cast<size_t>(y) * width + x) * 4];
                pixel[0] = colour.r;
                pixel[1] = colour.g;
                pixel[2] = colour.b;
                pixel[3] = 255;
            }
        }
    }
};

bool Save(const CImage& image, const std::string& fileName)
{
    return WritePngFile(fileName, image.width, image.height, 4, image.rgba);
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];

    CImage blocks(120, 48);
    for (int colour = 1; colour <= 7; ++colour)
    {
        const int left = colour <= 5 ? 24 * (colour - 1) : 24 * (colour - 6);
        const int top = colour <= 5 ? 0 : 24;
        blocks.Fill(left, top, left + 24, top + 24, kBlockColours[colour - 1]);
    }

    CImage bar(126, 51);
    bar.Fill(0, 0, 126, 1, kBarFrameColour);
    bar.Fill(0, 23, 126, 24, kBarFrameColour);
    bar.Fill(0, 0, 1, 24, kBarFrameColour);
    bar.Fill(125, 0, 126, 24, kBarFrameColour);
    bar.Fill(0, 27, 126, 51, kFillColour);

    const bool ok = Save(blocks, folder + "/Block.PNG") && Save(bar, folder + "/ProgressBar.png");
    if (!ok)
    {
        std::fprintf(stderr, "could not write the fixture images into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
