#pragma once

#include <cstdint>
#include <vector>

// One rasterised glyph as the font back ends hand it to OpenGL: antialiased
// coverage, one byte a pixel, placed against the glyph's origin on the baseline.
struct SGlyphImage
{
    int advance = 0;  // pixels to the next glyph's origin
    int left = 0;     // from the origin to the bitmap's left edge
    int top = 0;      // from the baseline up to the bitmap's top row
    int width = 0;
    int rows = 0;
    std::vector<uint8_t> coverage;  // width x rows, bottom row first, as glDrawPixels reads
};

// Compiles display list listBase + code for each code first .. first + count - 1
// from glyphs[code]: draw the coverage as GL_ALPHA pixels at the raster position,
// then move the raster position on by the advance. The text's colour comes from
// the pixel-transfer biases of whoever calls the lists. Needs a current context.
void BuildGlyphDisplayLists(const SGlyphImage* glyphs, uint32_t listBase, int first, int count);

// As BuildGlyphDisplayLists, but each list draws its glyph as a quad textured from
// one picture of all the glyphs, at the model-view origin, and moves the origin on
// by the advance (the text drawing puts the origin at the text's start, as it
// puts the raster position). Same pixels as the pixel images, for a fraction of
// the renderer's work. The picture goes into texture atlas, or a new texture when
// atlas is 0; returns the texture, which the caller deletes.
uint32_t BuildGlyphQuadLists(const SGlyphImage* glyphs, uint32_t listBase, int first, int count, uint32_t atlas);
