#include "gfx/BitmapFont.h"

#include <GL/gl.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

#include "gfx/GlyphQuads.h"
#include "gfx/Projection.h"
#include "gfx/RetainedFrame.h"
#include "gfx/Screen.h"
#include "platform/Exception.h"
#include "platform/Platform.h"

namespace
{
IFontService* g_fonts = nullptr;  // borrowed from the main window

#ifdef KOLVANE_TEST_HOOKS
CBitmapFont::GlyphListBuilder g_listBuilder = nullptr;
std::vector<CBitmapFont*>& LiveFonts()
{
    static std::vector<CBitmapFont*> fonts;
    return fonts;
}
#endif
}  // namespace

CBitmapFont::CBitmapFont()
{
#ifdef KOLVANE_TEST_HOOKS
    LiveFonts().push_back(this);
#endif
}

CBitmapFont::~CBitmapFont()
{
#ifdef KOLVANE_TEST_HOOKS
    std::vector<CBitmapFont*>& fonts = LiveFonts();
    fonts.erase(std::remove(fonts.begin(), fonts.end(), this), fonts.end());
#endif
    // A font made later at the same address is another font.
    CRetainedFrame::Instance().Invalidate();
    // At process exit the lists and the texture went with the context, which is
    // gone by then.
    if (!IsPlatformInstalled() || !Platform().IsRenderingContextCurrent())
        return;
    if (m_listBase != 0)
        glDeleteLists(m_listBase, kListCount);
    if (m_atlas != 0)
    {
        const GLuint atlas = m_atlas;
        glDeleteTextures(1, &atlas);
    }
}

#ifdef KOLVANE_TEST_HOOKS
void CBitmapFont::BuildGlyphListsWith(GlyphListBuilder builder)
{
    g_listBuilder = builder;
    CRetainedFrame::Instance().Invalidate();
    for (CBitmapFont* font : LiveFonts())
        if (font->m_face)
            font->BuildLists(1.0f);
}
#endif

void CBitmapFont::BuildLists(float pixelsPerUnit) const
{
    m_listsPixelsPerUnit = pixelsPerUnit;
#ifdef KOLVANE_TEST_HOOKS
    if (g_listBuilder)
    {
        const std::vector<SGlyphImage> glyphs = m_face->GetGlyphImages(0, kListCount);
        if (glyphs.size() == size_t(kListCount))
            g_listBuilder(glyphs.data(), m_listBase, 0, kListCount);
        return;
    }
#endif
    if (pixelsPerUnit != 1.0f)
    {
        const int pixelHeight = static_cast<int>(std::lround(m_height * pixelsPerUnit));
        if (pixelHeight != m_pixelFaceHeight || !m_pixelFace)
        {
            m_pixelFace = g_fonts ? g_fonts->CreateFace(pixelHeight, m_faceName) : nullptr;
            m_pixelFaceHeight = pixelHeight;
        }
        if (m_pixelFace)
        {
            const std::vector<SGlyphImage> glyphs = m_pixelFace->GetGlyphImages(0, kListCount);
            if (glyphs.size() == size_t(kListCount))
            {
                m_atlas = BuildGlyphQuadLists(glyphs.data(), m_listBase, 0, kListCount, m_atlas, pixelsPerUnit,
                                              m_advances.data());
                return;
            }
        }
    }
    // The face's own glyphs, stretched where a unit is more than a pixel.
    const std::vector<SGlyphImage> glyphs = m_face->GetGlyphImages(0, kListCount);
    if (glyphs.size() == size_t(kListCount))
        m_atlas = BuildGlyphQuadLists(glyphs.data(), m_listBase, 0, kListCount, m_atlas);
}

void CBitmapFont::ShareDeviceContext(IFontService* fonts)
{
    g_fonts = fonts;
}

void CBitmapFont::Create(int height, const std::string& faceName)
{
    assert(m_listBase == 0 && "a font is created once");
    const std::string failure = "Impossible to create the font: " + faceName;
    if (!g_fonts)
        throw CException(failure);
    m_listBase = glGenLists(kListCount);
    if (m_listBase == 0)
        throw CException(failure);
    m_face = g_fonts->CreateFace(height, faceName);
    if (!m_face)
    {
        glDeleteLists(m_listBase, kListCount);
        m_listBase = 0;
        throw CException(failure);
    }
    m_height = height;
    m_faceName = faceName;
    for (int code = 0; code < kListCount; ++code)
        m_face->MeasureText(std::string(1, static_cast<char>(code)), m_advances[size_t(code)], m_lineHeight);
    BuildLists(GetPixelsPerUnit());
}

std::size_t CBitmapFont::CountVisibleBytes(const char* text, std::size_t length, int x) const
{
    // A glyph may reach left of where it starts; none reaches a line height back,
    // so a glyph that starts that far past the edge shows nothing, nor do those after it.
    const long long stop = static_cast<long long>(GetVisibleArea().right) + m_lineHeight;
    long long pen = x;
    std::size_t count = 0;
    for (; count < length && pen < stop; ++count)
    {
        const auto code = static_cast<unsigned char>(text[count]);
        if (code < kListCount)
            pen += m_advances[code];
    }
    return count;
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
    if (m_listBase == 0)
        throw CException("Impossible to diplay the text.");
    CRetainedFrame::Instance().SubmitText(this, text, x, y, red, green, blue);
}

void CBitmapFont::DrawTextNow(const char* text, std::size_t length, int x, int y, float red, float green,
                              float blue) const
{
    if (m_listBase == 0)
        return;
    if (GetPixelsPerUnit() != m_listsPixelsPerUnit)
        BuildLists(GetPixelsPerUnit());
    glDisable(GL_TEXTURE_2D);
    // The raster position takes the colour current when it is set.
    glColor3f(red, green, blue);
    glRasterPos2i(x, y);
    // A text that starts outside the window has no valid raster position, and
    // glyphs drawn at the raster position would all be dropped: so are the quads.
    GLboolean valid = GL_FALSE;
    glGetBooleanv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
    if (!valid)
    {
        glColor3f(1.0f, 1.0f, 1.0f);
        glEnable(GL_TEXTURE_2D);
        return;
    }
    // The quads are drawn from the model-view origin, put at the text's start.
    glPushMatrix();
    glTranslatef(static_cast<GLfloat>(x), static_cast<GLfloat>(y), 0.0f);
    glPushAttrib(GL_LIST_BIT);
#ifdef KOLVANE_TEST_HOOKS
    // Alpha-only pixel images carry no colour: the biases give them the text's.
    const bool pixelImages = g_listBuilder != nullptr;
    if (pixelImages)
    {
        glPushAttrib(GL_PIXEL_MODE_BIT);
        glPixelTransferf(GL_RED_BIAS, red);
        glPixelTransferf(GL_GREEN_BIAS, green);
        glPixelTransferf(GL_BLUE_BIAS, blue);
    }
#endif
    glListBase(m_listBase);
    glCallLists(static_cast<GLsizei>(CountVisibleBytes(text, length, x)), GL_UNSIGNED_BYTE, text);
#ifdef KOLVANE_TEST_HOOKS
    if (pixelImages)
        glPopAttrib();
#endif
    glPopAttrib();
    glPopMatrix();
    glColor3f(1.0f, 1.0f, 1.0f);
    glEnable(GL_TEXTURE_2D);
}
