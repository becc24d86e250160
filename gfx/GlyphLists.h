#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class IGlyphPath;
struct SGlyphImage;

// The 255 display lists of one font (codes 0 to 254), each drawing one glyph and
// moving on by its advance, with the texture they draw from; and the glyphs'
// advances, which tell how much of a text reaches into the viewport.
class CGlyphLists
{
public:
    static constexpr int kListCount = 255;  // codes 0 to 254

    CGlyphLists() = default;
    // Deletes the lists and their texture while the rendering context is current
    // (at process exit they went with it), and marks the resources changed: lists
    // made later at this address are other lists.
    ~CGlyphLists();

    CGlyphLists(const CGlyphLists&) = delete;
    CGlyphLists& operator=(const CGlyphLists&) = delete;

    // Reserves the lists, empty; false when GL gives none. Needs a current context.
    bool Reserve();
    // Deletes the lists and their texture, as the destructor does.
    void Free();
    bool HasLists() const { return m_listBase != 0; }

    // Compiles the lists from glyphs (one a code, code 0 first) along path, which
    // must outlive them. Glyphs rasterised at pixelsPerUnit times the font's size
    // are drawn that much smaller and laid out by the advances (SetAdvances).
    // Glyphs of another number leave the lists empty. A rebuild marks the
    // resources changed. Needs a current context and reserved lists.
    void Build(const std::vector<SGlyphImage>& glyphs, const IGlyphPath& path, float pixelsPerUnit = 1.0f);
    // The path the lists were last built along; null before the first Build.
    const IGlyphPath* GetPath() const { return m_path; }

    // The advance of every code and the line height, in units.
    void SetAdvances(const std::array<int, kListCount>& advances, int lineHeight);

    // Draws length bytes from text with the baseline starting at (x, y) in the
    // colour given; leaves the colour white and texturing on. Glyphs that start
    // past the right edge of the viewport are not handed to the lists at all, so a
    // text of any length costs what its visible part costs, and a text that starts
    // outside the window draws nothing. Draws nothing without lists.
    void DrawText(const char* text, std::size_t length, int x, int y, float red, float green, float blue) const;

    uint32_t GetListBase() const { return m_listBase; }

private:
    // How many of the text's bytes start before the right edge of the projected
    // area, drawn from x.
    std::size_t CountVisibleBytes(const char* text, std::size_t length, int x) const;

    uint32_t m_listBase = 0;  // first of kListCount lists; 0 = none
    uint32_t m_atlas = 0;     // the texture the lists draw from; 0 = none
    const IGlyphPath* m_path = nullptr;
    std::array<int, kListCount> m_advances{};
    int m_lineHeight = 0;
};
