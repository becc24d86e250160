#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/IntRect.h"

class IFontFace;
class IFontService;
struct SGlyphImage;

// A font of one face and pixel height, drawn through 255 display lists (codes 0
// to 254), each drawing one glyph as a textured quad and moving on by its advance.
// Sizes are in units: where a unit is more than a pixel, the glyphs are
// rasterised again at the size in pixels, a texel a pixel, and laid out as at
// one pixel a unit.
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
    // As DrawTextAt, for length bytes from text, into GL at once: the replay of a
    // recorded text. Draws nothing when the font has no lists.
    void DrawTextNow(const char* text, std::size_t length, int x, int y, float red, float green, float blue) const;

    uint32_t GetListBase() const { return m_listBase; }

#ifdef KOLVANE_TEST_HOOKS
    // Builds the lists of every font alive, and of those made later, with builder
    // instead of the glyph quads (null: the quads again). While such lists run,
    // the pixel-transfer biases hold the text's colour, for lists that draw the
    // glyphs as alpha-only pixel images at the raster position.
    using GlyphListBuilder = void (*)(const SGlyphImage* glyphs, uint32_t listBase, int first, int count);
    static void BuildGlyphListsWith(GlyphListBuilder builder);
#endif

private:
    static constexpr int kListCount = 255;  // codes 0 to 254

    // How many of the text's bytes start before the right edge of the viewport,
    // drawn from x.
    std::size_t CountVisibleBytes(const char* text, std::size_t length, int x) const;
    // The lists for glyphs of pixelsPerUnit pixels a unit (the face's own at 1,
    // or when no larger face can be made).
    void BuildLists(float pixelsPerUnit) const;

    uint32_t m_listBase = 0;                   // first of kListCount lists; 0 = none
    mutable uint32_t m_atlas = 0;              // the texture the glyph quads are cut from; 0 = none
    std::array<int, kListCount> m_advances{};  // of each code's glyph, in units
    int m_lineHeight = 0;
    int m_height = 0;  // the em height asked for, in units
    std::string m_faceName;
    std::unique_ptr<IFontFace> m_face;
    mutable float m_listsPixelsPerUnit = 1.0f;       // what the lists were built for
    mutable std::unique_ptr<IFontFace> m_pixelFace;  // at the size in pixels, when a unit is not one pixel
    mutable int m_pixelFaceHeight = 0;
};
