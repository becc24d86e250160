#pragma once

#include <cstdint>

#include "platform/Platform.h"

// The plain way to draw glyphs, which the game's glyph quads are compared with:
// list listBase + code, for each code first .. first + count - 1, draws
// glyphs[code - first] as GL_ALPHA pixels at the raster position and moves the
// raster position on by the advance. The colour comes from the pixel-transfer
// biases, which CBitmapFont::DrawTextAt sets while such lists are in use. Needs a
// current context. Install it with CBitmapFont::BuildGlyphListsWith.
void BuildGlyphPixelImageLists(const SGlyphImage* glyphs, uint32_t listBase, int first, int count);
