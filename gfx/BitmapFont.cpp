/*
 * Makes a font from a face of the shared font service and draws its text through glyph lists.
 * Create must succeed before a text can be drawn; it measures the glyphs at the unit height and
 * builds the lists. Each draw first checks the lists against the glyph path and scale in use,
 * rebuilds them if either has changed, and then hands the text to the frame recorder.
 */
#include "gfx/BitmapFont.h"

#include <array>
#include <cassert>
#include <cmath>
#include <vector>

#include "gfx/DrawPaths.h"
#include "gfx/GlyphPath.h"
#include "gfx/GlyphQuads.h"
#include "gfx/Projection.h"
#include "gfx/RetainedFrame.h"
#include "platform/Exception.h"
#include "platform/Platform.h"

namespace
{
IFontService* g_fonts = nullptr;  // borrowed from the main window
}  // namespace

CBitmapFont::CBitmapFont() = default;

CBitmapFont::~CBitmapFont() = default;

void CBitmapFont::ShareDeviceContext(IFontService* fonts)
{
    g_fonts = fonts;
}

void CBitmapFont::Create(int height, const std::string& faceName)
{
    assert(!m_lists.HasLists() && "a font is created once");
    const std::string failure = "Impossible to create the font: " + faceName;
    if (!g_fonts)
        throw CException(failure);
    if (!m_lists.Reserve())
        throw CException(failure);
    m_face = g_fonts->CreateFace(height, faceName);
    if (!m_face)
    {
        // With no face to fill them, the reserved lists are given back before the throw.
        m_lists.Free();
        throw CException(failure);
    }
    std::array<int, CGlyphLists::kListCount> advances{};
    int lineHeight = 0;
    for (int code = 0; code < CGlyphLists::kListCount; ++code)
        m_face->MeasureText(std::string(1, static_cast<char>(code)), advances[size_t(code)], lineHeight);
    // Advances come from the face at its unit height and are not set again on a rebuild, so a
    // text's layout does not depend on the scale.
    m_lists.SetAdvances(advances, lineHeight);
    m_height = height;
    m_faceName = faceName;
    BuildListsAlongPathInUse();
}

void CBitmapFont::BuildListsAlongPathInUse() const
{
    const IGlyphPath& path = GetGlyphPath();
    const float pixelsPerUnit = GetPixelsPerUnit();
    // Runs before each draw, so it returns at once while path and scale both match.
    if (m_lists.GetPath() == &path && m_listsPixelsPerUnit == pixelsPerUnit)
        return;
    m_listsPixelsPerUnit = pixelsPerUnit;
    // Only the glyph quads scale; another path draws the face's own glyphs.
    if (pixelsPerUnit != 1.0f && &path == &GlyphQuadPath())
    {
        // A height of 20 at 1.5 pixels a unit asks for a face of 30.
        const int pixelHeight = static_cast<int>(std::lround(m_height * pixelsPerUnit));
        if (pixelHeight != m_pixelFaceHeight || !m_pixelFace)
        {
            // A null face here is no error: the unit-height face is used below.
            m_pixelFace = g_fonts ? g_fonts->CreateFace(pixelHeight, m_faceName) : nullptr;
            m_pixelFaceHeight = pixelHeight;
        }
        if (m_pixelFace)
        {
            m_lists.Build(m_pixelFace->GetGlyphImages(0, CGlyphLists::kListCount), path, pixelsPerUnit);
            return;
        }
    }
    // The face's own glyphs, stretched where a unit is more than a pixel.
    m_lists.Build(m_face->GetGlyphImages(0, CGlyphLists::kListCount), path);
}

CIntRect CBitmapFont::MeasureText(const std::string& text) const
{
    int width = 0;
    int height = 0;
    if (m_face)
        m_face->MeasureText(text, width, height);
    return {0, height, 0, width};
}

void CBitmapFont::DrawTextAt(const std::string& text, int x, int y, float red, float green, float blue) const
{
    if (!m_lists.HasLists())
        throw CException("Impossible to diplay the text.");
    BuildListsAlongPathInUse();
    CRetainedFrame::SubmitText(&m_lists, text, x, y, red, green, blue);
}
