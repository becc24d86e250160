#include "gfx/BitmapFont.h"

#include <GL/gl.h>

#include <cassert>

#include "platform/Exception.h"
#include "platform/Platform.h"

namespace
{
IFontService* g_fonts = nullptr;  // borrowed from the main window
}  // namespace

CBitmapFont::CBitmapFont() = default;

CBitmapFont::~CBitmapFont()
{
    // At process exit the lists went with the context, which is gone by then.
    if (m_listBase != 0 && IsPlatformInstalled() && Platform().IsRenderingContextCurrent())
        glDeleteLists(m_listBase, kListCount);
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
    m_face->BuildGlyphLists(m_listBase, 0, kListCount);
    for (int code = 0; code < kListCount; ++code)
        m_face->MeasureText(std::string(1, static_cast<char>(code)), m_advances[size_t(code)], m_lineHeight);
}

std::size_t CBitmapFont::CountVisibleBytes(const std::string& text, int x) const
{
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // A glyph may reach left of where it starts; none reaches a line height back,
    // so a glyph that starts that far past the edge shows nothing, nor do those after it.
    const long long stop = static_cast<long long>(viewport[2]) + m_lineHeight;
    long long pen = x;
    std::size_t count = 0;
    for (; count < text.size() && pen < stop; ++count)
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
    // The glyphs are drawn apart from what comes before and after them: the
    // renderer then rounds the pixels around them as it would around pixel images.
    glFlush();
    // The lists draw either at the raster position or at the model-view origin,
    // which is put at the same point.
    glPushMatrix();
    glTranslatef(static_cast<GLfloat>(x), static_cast<GLfloat>(y), 0.0f);
    // Glyphs drawn as alpha-only pixel images carry no colour: the biases give
    // them the text's colour while the lists run. Quads take the current colour.
    glPushAttrib(GL_LIST_BIT | GL_PIXEL_MODE_BIT);
    glPixelTransferf(GL_RED_BIAS, red);
    glPixelTransferf(GL_GREEN_BIAS, green);
    glPixelTransferf(GL_BLUE_BIAS, blue);
    glListBase(m_listBase);
    glCallLists(static_cast<GLsizei>(CountVisibleBytes(text, x)), GL_UNSIGNED_BYTE, text.data());
    glPopAttrib();
    glPopMatrix();
    glFlush();
    glColor3f(1.0f, 1.0f, 1.0f);
    glEnable(GL_TEXTURE_2D);
}
