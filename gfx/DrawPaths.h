#pragma once

class IGlyphPath;

// The ways sprites and texts are drawn. The game draws the quick ways, the
// defaults; a plain way that must leave the same pixels can be chosen instead,
// to compare the quick ways with.
struct SDrawPaths
{
    // Sprites draw their whole regions, blended and sampled linearly, as a plain
    // quad would; else only their drawn parts, opaque ones unblended, sampled nearest.
    bool wholeSpriteRegions = false;
    // How fonts build and run their glyph lists (borrowed, outliving its use);
    // null: the glyph quads (GlyphQuadPath).
    const IGlyphPath* glyphs = nullptr;
};

// Every sprite and font draws along paths from its next draw on; a font already
// made rebuilds its lists then.
void UseDrawPaths(const SDrawPaths& paths);
// The paths in use.
const SDrawPaths& GetDrawPaths();
// The glyph path in use: paths.glyphs, or the glyph quads.
const IGlyphPath& GetGlyphPath();
