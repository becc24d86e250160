#include "gfx/Sprite.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <memory>

#include "gfx/DrawPaths.h"
#include "gfx/RetainedFrame.h"
#include "gfx/TextureCache.h"
#include "platform/Exception.h"

struct CSpriteRef::Record
{
    std::unique_ptr<CSprite> sprite;
    int handleCount;
};

namespace
{
// The smallest part of the region (relative to its top-left) outside which every
// pixel is fully transparent, grown by one pixel on each side within the region
// so that no filtered edge is lost; and whether that part is fully opaque. A region
// that is not wholly inside its picture is drawn whole and blended.
void FindDrawnPart(const CGLTexture& texture, const CIntRect& region, CIntRect& part, bool& opaque)
{
    const int width = static_cast<int>(texture.GetWidth());
    const int height = static_cast<int>(texture.GetHeight());
    part = {0, region.bottom - region.top, 0, region.right - region.left};
    opaque = false;
    if (region.left < 0 || region.top < 0 || region.right > width || region.bottom > height ||
        region.left >= region.right || region.top >= region.bottom)
        return;
    const uint8_t* pixels = texture.GetPixels().data();
    auto alphaAt = [&](int x, int y) { return pixels[(size_t(y) * size_t(width) + size_t(x)) * 4 + 3]; };
    int left = region.right, right = region.left, top = region.bottom, bottom = region.top;
    for (int y = region.top; y < region.bottom; ++y)
        for (int x = region.left; x < region.right; ++x)
            if (alphaAt(x, y) != 0)
            {
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
    if (left >= right)
    {
        part = {0, 0, 0, 0};
        return;
    }
    left = std::max(left - 1, region.left);
    top = std::max(top - 1, region.top);
    right = std::min(right + 1, region.right);
    bottom = std::min(bottom + 1, region.bottom);
    part = {top - region.top, bottom - region.top, left - region.left, right - region.left};
    opaque = true;
    for (int y = top; y < bottom && opaque; ++y)
        for (int x = left; x < right && opaque; ++x) opaque = alphaAt(x, y) == 255;
}
}  // namespace

CSprite::CSprite(CGLTexture* texture, const CIntRect& region)
    : m_texture(texture), m_region(region), m_drawnPart{0, region.bottom - region.top, 0, region.right - region.left}
{
    if (m_texture)
    {
        m_texture->AddUser();
        FindDrawnPart(*m_texture, m_region, m_drawnPart, m_opaque);
    }
}

CSprite::~CSprite()
{
    if (m_texture && m_texture->RemoveUser() == 0)
        CTextureCache::Instance().Release(m_texture->GetFileName());
}

void CSprite::DrawAt(int x, int y) const
{
    if (GetDrawPaths().wholeSpriteRegions)
    {
        DrawPartAt(x, y, {0, m_region.bottom - m_region.top, 0, m_region.right - m_region.left});
        return;
    }
    if (m_texture && m_drawnPart.right > m_drawnPart.left)
        DrawQuad(x + m_drawnPart.left, y + m_drawnPart.top, m_drawnPart, m_opaque);
}

void CSprite::DrawPartAt(int x, int y, const CIntRect& part) const
{
    if (!m_texture)
        return;
    // A part that lies within the opaque drawn part is opaque too.
    const bool opaque = m_opaque && !GetDrawPaths().wholeSpriteRegions && part.left >= m_drawnPart.left &&
                        part.right <= m_drawnPart.right && part.top >= m_drawnPart.top &&
                        part.bottom <= m_drawnPart.bottom;
    DrawQuad(x, y, part, opaque);
}

void CSprite::DrawQuad(int x, int y, const CIntRect& part, bool opaque) const
{
    const CIntRect texels{m_region.top + part.top, m_region.top + part.bottom, m_region.left + part.left,
                          m_region.left + part.right};
    // One texel a pixel at whole pixels is sampled at the texels' centres, where
    // nearest gives each texel as it is, for less work than linear.
    CRetainedFrame::Submit(SDrawCommand::Quad(m_texture, x, y, texels, opaque, !GetDrawPaths().wholeSpriteRegions));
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
