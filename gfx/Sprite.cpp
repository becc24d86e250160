#include "gfx/Sprite.h"

#include <GL/gl.h>

#include <cassert>
#include <cstdint>
#include <memory>

#include "gfx/TextureCache.h"
#include "platform/Exception.h"

struct CSpriteRef::Record
{
    std::unique_ptr<CSprite> sprite;
    int handleCount;
};

CSprite::CSprite(CGLTexture* texture, const CIntRect& region) : m_texture(texture), m_region(region)
{
    if (m_texture)
        m_texture->AddUser();
}

CSprite::~CSprite()
{
    if (m_texture && m_texture->RemoveUser() == 0)
        CTextureCache::Instance().Release(m_texture->GetFileName());
}

void CSprite::DrawAt(int x, int y) const
{
    DrawPartAt(x, y, {0, m_region.bottom - m_region.top, 0, m_region.right - m_region.left});
}

void CSprite::DrawPartAt(int x, int y, const CIntRect& part) const
{
    if (!m_texture)
        return;
    m_texture->Bind();
    const float width = static_cast<float>(m_texture->GetUploadWidth());
    const float height = static_cast<float>(m_texture->GetUploadHeight());
    const int w = part.right - part.left;
    const int h = part.bottom - part.top;
    const float s0 = static_cast<float>(m_region.left + part.left) / width;
    const float s1 = static_cast<float>(m_region.left + part.right) / width;
    const float t0 = static_cast<float>(m_region.top + part.top) / height;
    const float t1 = static_cast<float>(m_region.top + part.bottom) / height;

    glBegin(GL_QUADS);
    glTexCoord2f(s0, t0);
    glVertex3i(x, y, 0);
    glTexCoord2f(s0, t1);
    glVertex3i(x, y + h, 0);
    glTexCoord2f(s1, t1);
    glVertex3i(x + w, y + h, 0);
    glTexCoord2f(s1, t0);
    glVertex3i(x + w, y, 0);
    glEnd();
}

CSpriteRef::CSpriteRef(const CSpriteRef& other) : m_record(other.m_record)
{
    if (m_record)
        ++m_record->handleCount;
}

CSpriteRef& CSpriteRef::operator=(const CSpriteRef& other)
{
    if (this == &other)
        return *this;
    // Safe when both already share the record: other still holds it while the
    // count dips.
    GiveUp();
    m_record = other.m_record;
    if (m_record)
        ++m_record->handleCount;
    return *this;
}

CSpriteRef::~CSpriteRef()
{
    GiveUp();
}

CSprite* CSpriteRef::operator->() const
{
    assert(m_record && "drawing through an empty sprite handle");
    return m_record->sprite.get();
}

CSprite& CSpriteRef::operator*() const
{
    assert(m_record && "drawing through an empty sprite handle");
    return *m_record->sprite;
}

int CSpriteRef::GetHandleCount() const
{
    return m_record ? m_record->handleCount : 0;
}

void CSpriteRef::GiveUp()
{
    Record* record = m_record;
    m_record = nullptr;
    if (record && --record->handleCount == 0)
    {
        record->sprite.reset();
        delete record;
    }
}

namespace
{
bool LiesInside(const CIntRect& region, const CGLTexture& texture)
{
    return region.left >= 0 && region.top >= 0 && region.left <= region.right && region.top <= region.bottom &&
           static_cast<int64_t>(region.right) <= static_cast<int64_t>(texture.GetWidth()) &&
           static_cast<int64_t>(region.bottom) <= static_cast<int64_t>(texture.GetHeight());
}
}  // namespace

CSpriteRef CreateSprite(const std::string& fileName, const CIntRect& region)
{
    CGLTexture* texture = CTextureCache::Instance().Acquire(fileName);
    // A picture too small for the part the game cuts from it is a broken file,
    // however well it decodes: it would be stretched over its place on screen.
    if (!LiesInside(region, *texture))
    {
        if (texture->GetUserCount() == 0)
            CTextureCache::Instance().Release(fileName);
        throw CException("Failed to load file: " + fileName);
    }
    auto sprite = std::make_unique<CSprite>(texture, region);
    return CSpriteRef(new CSpriteRef::Record{std::move(sprite), 1});
}
