/*
 * Holds one frame's drawings as plain values and turns them into OpenGL calls. Quads, fills and
 * texts are appended in drawing order, with the bytes of the texts gathered in one shared string
 * that each text command points into by offset. Replay walks the commands and resolves those
 * offsets for Execute, which can also be called directly for a single drawing. Two recorded lists
 * can be compared without drawing either.
 */
#include "gfx/DrawList.h"

#include <GL/gl.h>

#include "gfx/GLTexture.h"
#include "gfx/GlyphLists.h"
#include "gfx/Projection.h"

// Compares the fields of every kind, used or not; the factories leave unused ones at their
// defaults, so these do not make like drawings differ. Textures and glyph lists are compared by
// address, not by content.
bool SDrawCommand::operator==(const SDrawCommand& other) const
{
    return kind == other.kind && opaque == other.opaque && nearest == other.nearest && texture == other.texture &&
           glyphs == other.glyphs && x == other.x && y == other.y && width == other.width && height == other.height &&
           texels.top == other.texels.top && texels.bottom == other.texels.bottom && texels.left == other.texels.left &&
           texels.right == other.texels.right && colour[0] == other.colour[0] && colour[1] == other.colour[1] &&
           colour[2] == other.colour[2] && colour[3] == other.colour[3] && textStart == other.textStart &&
           textLength == other.textLength;
}

SDrawCommand SDrawCommand::Quad(CGLTexture* texture, int x, int y, const CIntRect& texels, bool opaque, bool nearest)
{
    SDrawCommand command;
    command.kind = EKind::Quad;
    command.texture = texture;
    command.x = x;
    command.y = y;
    // The screen size is the texel size: top 0, bottom 24, left 0, right 126 gives a quad 126 wide
    // and 24 high.
    command.width = texels.right - texels.left;
    command.height = texels.bottom - texels.top;
    command.texels = texels;
    command.opaque = opaque;
    command.nearest = nearest;
    return command;
}

SDrawCommand SDrawCommand::Fill(const CIntRect& rect, float red, float green, float blue, float alpha)
{
    SDrawCommand command;
    command.kind = EKind::Fill;
    command.x = rect.left;
    command.y = rect.top;
    command.width = rect.right - rect.left;
    command.height = rect.bottom - rect.top;
    command.colour[0] = red;
    command.colour[1] = green;
    command.colour[2] = blue;
    command.colour[3] = alpha;
    return command;
}

SDrawCommand SDrawCommand::Text(const CGlyphLists* glyphs, int x, int y, float red, float green, float blue,
                                uint32_t textStart, uint32_t textLength)
{
    SDrawCommand command;
    command.kind = EKind::Text;
    command.glyphs = glyphs;
    command.x = x;
    command.y = y;
    command.colour[0] = red;
    command.colour[1] = green;
    command.colour[2] = blue;
    command.textStart = textStart;
    command.textLength = textLength;
    return command;
}

void CDrawList::Clear()
{
    // Both are emptied together, because text commands hold offsets into m_text.
    m_commands.clear();
    m_text.clear();
}

void CDrawList::Add(const SDrawCommand& command)
{
    m_commands.push_back(command);
}

void CDrawList::AddText(const CGlyphLists* glyphs, const std::string& text, int x, int y, float red, float green,
                        float blue)
{
    // The start is read before the bytes are appended: with "AB" already stored, "CDE" gets start
    // 2 and length 3.
    m_commands.push_back(SDrawCommand::Text(glyphs, x, y, red, green, blue, static_cast<uint32_t>(m_text.size()),
                                            static_cast<uint32_t>(text.size())));
    m_text += text;
}

bool CDrawList::operator==(const CDrawList& other) const
{
    // Equal commands up to a text put its bytes at the same place in both texts.
    return m_commands == other.m_commands && m_text == other.m_text;
}

void CDrawList::Replay() const
{
    // Quads and fills have textStart 0 and ignore the pointer.
    for (const SDrawCommand& command : m_commands) Execute(command, m_text.data() + command.textStart);
}

// Expects texturing and blending to be on at entry. Quads set no colour and so draw with the
// current one, which is why a fill puts white back when it is done.
void CDrawList::Execute(const SDrawCommand& command, const char* text)
{
    switch (command.kind)
    {
        case SDrawCommand::EKind::Quad:
        {
            if (!command.texture)
                return;
            CGLTexture& texture = *command.texture;
            texture.Bind();
            // Between whole pixels a unit the picture is filtered, as the
            // system's own stretch of it would be, rather than drawn in uneven blocks.
            texture.SetNearestSampling(command.nearest && IsWholePixelsPerUnit());
            const CIntRect& texels = command.texels;
            // Texture coordinates are fractions of the uploaded size, so texel 27 in an upload 64
            // high becomes 27 / 64, about 0.42.
            const float width = static_cast<float>(texture.GetUploadWidth());
            const float height = static_cast<float>(texture.GetUploadHeight());
            const float s0 = static_cast<float>(texels.left) / width;
            const float s1 = static_cast<float>(texels.right) / width;
            const float t0 = static_cast<float>(texels.top) / height;
            const float t1 = static_cast<float>(texels.bottom) / height;
            const int x = command.x, y = command.y, w = command.width, h = command.height;
            // Blending an opaque picture changes nothing but costs a read of every pixel.
            if (command.opaque)
                glDisable(GL_BLEND);
            glBegin(GL_QUADS);
            // The corners run top-left, bottom-left, bottom-right, top-right, with the smaller t
            // at the smaller y.
            glTexCoord2f(s0, t0);
            glVertex3i(x, y, 0);
            glTexCoord2f(s0, t1);
            glVertex3i(x, y + h, 0);
            glTexCoord2f(s1, t1);
            glVertex3i(x + w, y + h, 0);
            glTexCoord2f(s1, t0);
            glVertex3i(x + w, y, 0);
            glEnd();
            // Later fills need blending for their alpha to count.
            if (command.opaque)
                glEnable(GL_BLEND);
            return;
        }
        case SDrawCommand::EKind::Text:
            if (command.glyphs)
                command.glyphs->DrawText(text, command.textLength, command.x, command.y, command.colour[0],
                                         command.colour[1], command.colour[2]);
            return;
        case SDrawCommand::EKind::Fill:
        {
            const int x = command.x, y = command.y, w = command.width, h = command.height;
            glColor4f(command.colour[0], command.colour[1], command.colour[2], command.colour[3]);
            // With texturing left on, the fill would also sample whichever texture was bound last.
            glDisable(GL_TEXTURE_2D);
            glBegin(GL_QUADS);
            glVertex3i(x, y, 0);
            glVertex3i(x, y + h, 0);
            glVertex3i(x + w, y + h, 0);
            glVertex3i(x + w, y, 0);
            glEnd();
            glEnable(GL_TEXTURE_2D);
            glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
            return;
        }
    }
}
