#pragma once

#include <cstdint>

#include "gfx/GlyphPath.h"
#include "platform/Platform.h"

// Compiles display list listBase + code for each code first .. first + count - 1
// from glyphs[code - first]: the glyph drawn as a quad textured from one picture
// of all the glyphs, at the model-view origin, which then moves on by the glyph's
// advance. The quad takes the current colour, and its texels carry the glyph's
// coverage as alpha. The picture goes into texture atlas, or a new texture when
// atlas is 0; returns the texture, which the caller deletes. Needs a current context.
// Glyphs rasterised at pixelsPerUnit times the font's size are drawn that much
// smaller, a texel a pixel, and move on by advances[code - first] units when
// advances is given (the font's own layout), else by their own advance.
uint32_t BuildGlyphQuadLists(const SGlyphImage* glyphs, uint32_t listBase, int first, int count, uint32_t atlas,
                             float pixelsPerUnit = 1.0f, const int* advances = nullptr);

// The game's glyph path: BuildGlyphQuadLists, needing nothing else around a text.
const IGlyphPath& GlyphQuadPath();
