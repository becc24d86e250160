#pragma once

#include <cstdint>

#include "gfx/GlyphPath.h"
#include "platform/Platform.h"

// The plain way to draw glyphs, which the game's glyph quads are compared with:
// list listBase + code, for each code first .. first + count - 1, draws
// glyphs[code - first] as GL_ALPHA pixels at the raster position and moves the
// raster position on by the advance. The colour comes from the pixel-transfer
// biases, which GlyphPixelImagePath sets around each text. Needs a current context.
void BuildGlyphPixelImageLists(const SGlyphImage* glyphs, uint32_t listBase, int first, int count);

// The glyph path of those lists, to be used with UseDrawPaths (gfx/DrawPaths.h):
// alpha-only pixel images carry no colour, so the pixel-transfer biases give them
// the text's while they run.
const IGlyphPath& GlyphPixelImagePath();
