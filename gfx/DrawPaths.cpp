/*
 * Keeps one shared set of drawing choices, replaced whole and read by reference, with quads as
 * fallback.
 */
#include "gfx/DrawPaths.h"

#include "gfx/GlyphQuads.h"

namespace
{
SDrawPaths g_paths;
}  // namespace

void UseDrawPaths(const SDrawPaths& paths)
{
    g_paths = paths;
}

const SDrawPaths& GetDrawPaths()
{
    return g_paths;
}

const IGlyphPath& GetGlyphPath()
{
    return g_paths.glyphs ? *g_paths.glyphs : GlyphQuadPath();
}
