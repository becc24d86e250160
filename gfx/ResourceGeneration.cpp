#include "gfx/ResourceGeneration.h"

namespace
{
// Textures and lists are made and destroyed on the one thread that draws.
uint64_t g_generation = 0;
}  // namespace

uint64_t GetResourceGeneration()
{
    return g_generation;
}

void BumpResourceGeneration()
{
    ++g_generation;
}
