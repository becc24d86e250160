#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gfx/GlyphLists.h"
#include "platform/IntRect.h"

class IFontFace;
class IFontService;

// A font of one face and pixel height, drawn through its glyph lists (codes 0 to
// 254), each drawing one glyph and moving on by its advance, along the glyph path
// in use (gfx/DrawPaths.h). Sizes are in units: where a unit is more than a pixel,
// the glyph quads are rasterised again at the size in pixels, a texel a pixel,
// and laid out as at one pixel a unit.
class CBitmapFont
{
public:
    CBitmapFont();
    // Deletes the lists and their texture (while the rendering context is current)
    // and the face.
    ~CBitmapFont();

    CBitmapFont(const CBitmapFont&) = delete;
    CBitmapFont& operator=(const CBitmapFont&) = delete;

    // Hands every font the font back end that the main window made (borrowed, or
    // null to take it back). Must come before any Create.
    static void ShareDeviceContext(IFontService* fonts);

    // Makes the face at an em height of height pixels and its display lists.
    // Throws CException "Impossible to create the font: <face>". Needs a current GL context.
    void Create(int height, const std::string& faceName);

    // {top 0, bottom = line height, left 0, right = sum of advances}.
    CIntRect MeasureText(const std::string& text) const;

    // Draws text with its baseline starting at (x, y) in the colour given; leaves
    // the colour white and texturing on. Glyphs that start past the right edge of
    // the viewport are not handed to the lists at all, so a text of any length
    // costs what its visible part costs. Throws CException "Impossible to diplay
    // the text." when the font has no lists. Recorded instead while a frame is
    // recorded (CRetainedFrame).
    void DrawTextAt(const std::string& text, int x, int y, float red, float green, float blue) const;

    uint32_t GetListBase() const { return m_lists.GetListBase(); }

private:
    // The lists built along the glyph path in use for the pixels a unit now, if
    // they were built along another or for another scale.
    void BuildListsAlongPathInUse() const;

    mutable CGlyphLists m_lists;  // rebuilt when the glyph path in use or the scale changes
    std::unique_ptr<IFontFace> m_face;
    int m_height = 0;  // the em height asked for, in units
    std::string m_faceName;
    mutable float m_listsPixelsPerUnit = 0.0f;       // what the lists were built for
    mutable std::unique_ptr<IFontFace> m_pixelFace;  // at the size in pixels, when a unit is not one pixel
    mutable int m_pixelFaceHeight = 0;
};
