#include "gfx/GlyphLists.h"

#include <GL/gl.h>

#include "gfx/GlyphPath.h"
#include "gfx/Projection.h"
#include "gfx/ResourceGeneration.h"
#include "platform/Platform.h"

CGlyphLists::~CGlyphLists()
{
    Free();
    BumpResourceGeneration();
}

bool CGlyphLists::Reserve()
{
    if (m_listBase == 0)
        m_listBase = glGenLists(kListCount);
    return m_listBase != 0;
}

void CGlyphLists::Free()
{
    const uint32_t listBase = m_listBase;
    const GLuint atlas = m_atlas;
    m_listBase = 0;
    m_atlas = 0;
    m_path = nullptr;
    // At process exit the lists and the texture went with the context, which is
    // gone by then.
    if (!IsPlatformInstalled() || !Platform().IsRenderingContextCurrent())
        return;
    if (listBase != 0)
        glDeleteLists(listBase, kListCount);
    if (atlas != 0)
        glDeleteTextures(1, &atlas);
}

void CGlyphLists::Build(const std::vector<SGlyphImage>& glyphs, const IGlyphPath& path, float pixelsPerUnit)
{
    // The frame shown may have drawn these lists as they were.
    if (m_path)
        BumpResourceGeneration();
    m_path = &path;
    if (m_listBase == 0 || glyphs.size() != size_t(kListCount))
        return;
    // At the font's own size its glyphs' advances are the layout.
    m_atlas = path.BuildLists(glyphs.data(), m_listBase, 0, kListCount, m_atlas, pixelsPerUnit,
                              pixelsPerUnit == 1.0f ? nullptr : m_advances.data());
}

void CGlyphLists::SetAdvances(const std::array<int, kListCount>& advances, int lineHeight)
{
    m_advances = advances;
    m_lineHeight = lineHeight;
}

std::size_t CGlyphLists::CountVisibleBytes(const char* text, std::size_t length, int x) const
{
    // A glyph may reach left of where it starts; none reaches a line height back,
    // so a glyph that starts that far past the edge shows nothing, nor do those after it.
    const long long stop = static_cast<long long>(GetProjectedArea().right) + m_lineHeight;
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

void CGlyphLists::DrawText(const char* text, std::size_t length, int x, int y, float red, float green, float blue) const
{
    if (m_listBase == 0 || !m_path)
        return;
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
    m_path->BeginText(red, green, blue);
    glListBase(m_listBase);
    glCallLists(static_cast<GLsizei>(CountVisibleBytes(text, length, x)), GL_UNSIGNED_BYTE, text);
    m_path->EndText();
    glPopAttrib();
    glPopMatrix();
    glColor3f(1.0f, 1.0f, 1.0f);
    glEnable(GL_TEXTURE_2D);
}
