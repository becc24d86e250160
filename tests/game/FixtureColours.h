#pragma once

#include <cstdint>

// The colours of the fixture images the puzzle tests load.
struct SFixtureRgb
{
    uint8_t r, g, b;
};

// Colour k of the blocks is element k - 1.
constexpr SFixtureRgb kBlockColours[7] = {
    {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {255, 0, 255}, {0, 255, 255}, {255, 128, 0},
};
constexpr SFixtureRgb kBarFrameColour = {255, 255, 255};
constexpr SFixtureRgb kFillColour = {0, 200, 0};
