#pragma once

#include <cstdint>

// A rectangle in pixels, origin top-left, y downwards. Left and top are inside;
// right and bottom are the first column and row outside.
struct CIntRect
{
    int32_t top = 0;
    int32_t bottom = 0;
    int32_t left = 0;
    int32_t right = 0;
};
