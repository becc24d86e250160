#pragma once

#include <cstdint>

struct SGlyphImage;

// How a font's glyphs become display lists and how those lists are run: the
// game's textured quads (GlyphQuadPath in gfx/GlyphQuads.h), or another way that
// must leave the same pixels.
class IGlyphPath
{
public:
    virtual ~IGlyphPath() = default;

    // Compiles display list listBase + code for each code first .. first + count - 1
    // from glyphs[code - first]: the glyph drawn from the model-view origin and the
    // raster position at the text's start, which then move on by its advance.
    // atlas is a texture the lists drew from before (0: none), to be reused; returns
    // the texture the lists draw from now (0: none), which the caller deletes.
    // Glyphs rasterised at pixelsPerUnit times the font's size are drawn that much
    // smaller, and move on by advances[code - first] units (the font's layout at
    // its own size) when advances is given. Needs a current context.
    virtual uint32_t BuildLists(const SGlyphImage* glyphs, uint32_t listBase, int first, int count, uint32_t atlas,
                                float pixelsPerUnit, const int* advances) const = 0;

    // Around the calls of the lists for one text in the colour given, which is
    // also the current colour and the raster position's: sets what else the
    // lists need and puts it back after.
    virtual void BeginText(float red, float green, float blue) const = 0;
    virtual void EndText() const = 0;
};
