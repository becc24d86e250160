#pragma once

#include <string>

#include "platform/IntRect.h"

class CGLTexture;

// A region of an image file drawn as one textured quad. Sprites are held through
// CSpriteRef handles and made by CreateSprite.
class CSprite
{
public:
    // Counts itself as a user of texture (which may be null: such a sprite draws nothing).
    CSprite(CGLTexture* texture, const CIntRect& region);
    // Lowers the texture's user count and releases it from the cache at 0.
    ~CSprite();

    CSprite(const CSprite&) = delete;
    CSprite& operator=(const CSprite&) = delete;

    // Draws the whole region with its top-left corner at (x, y) on the screen, or
    // records it into the frame being recorded, along the sprite path in use
    // (gfx/DrawPaths.h). Relies on texturing on and the
    // current colour white. Needs a current GL context.
    void DrawAt(int x, int y) const;
    // Draws the sub-rectangle part (relative to the region's top-left) at (x, y).
    void DrawPartAt(int x, int y, const CIntRect& part) const;

    CGLTexture* GetTexture() const { return m_texture; }
    const CIntRect& GetRegion() const { return m_region; }
    // The part of the region that DrawAt draws (relative to the region's top-left):
    // the region less its fully transparent margins, which would leave the screen
    // as it was. Empty when the whole region is transparent.
    const CIntRect& GetDrawnPart() const { return m_drawnPart; }
    // True when every pixel of the drawn part is fully opaque: it is then drawn with
    // blending off, which gives the same pixels for less work.
    bool IsOpaque() const { return m_opaque; }

private:
    void DrawQuad(int x, int y, const CIntRect& part, bool opaque) const;

    CGLTexture* m_texture;  // borrowed from the texture cache; counted as one user
    CIntRect m_region;
    CIntRect m_drawnPart;
    bool m_opaque = false;
};

// A counted shared handle to a sprite. Copies share one record; the sprite is
// destroyed with the last handle. An empty handle must not be drawn through.
class CSpriteRef
{
public:
    CSpriteRef() = default;
    CSpriteRef(const CSpriteRef& other);
    CSpriteRef& operator=(const CSpriteRef& other);
    ~CSpriteRef();

    CSprite* operator->() const;
    CSprite& operator*() const;
    bool IsEmpty() const { return m_record == nullptr; }
    // Number of handles sharing this sprite; 0 for an empty handle.
    int GetHandleCount() const;

private:
    friend CSpriteRef CreateSprite(const std::string& fileName, const CIntRect& region);
    struct Record;
    explicit CSpriteRef(Record* record) : m_record(record) {}
    void GiveUp();

    Record* m_record = nullptr;
};

// A new sprite showing region of the image file fileName (through the texture
// cache). Throws CException "Failed to load file: <name>" when the file cannot
// be loaded or the region does not lie inside its picture; nothing is left
// behind then.
CSpriteRef CreateSprite(const std::string& fileName, const CIntRect& region);
