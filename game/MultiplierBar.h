#pragma once

#include <cstdint>

#include "app/IntRect.h"
#include "gfx/Sprite.h"

class CBitmapFont;

// The combo multiplier (1 to 10) and the time left before it drops, drawn as the
// caption "Multiplier: X<n>" and a bar whose fill shrinks as the budget runs out.
class CMultiplierBar
{
public:
    // font is borrowed; area's left and top place the caption.
    CMultiplierBar(CBitmapFont* font, const CIntRect& area);

    void Reset();
    void RaiseMultiplier();
    void Pause();
    void Update(uint32_t tick);
    // Needs a current GL context.
    void Draw() const;

    int GetMultiplier() const { return m_multiplier; }
    int GetRemainingTime() const { return m_remainingTime; }
    int GetTotalTime() const { return m_totalTime; }
    // Width in pixels of the fill for the time left, 0 to 126.
    int GetFillWidth() const;

private:
    int m_multiplier = 1;
    int m_remainingTime = 0;
    int m_totalTime = 0;
    uint32_t m_lastTick = 0;
    bool m_paused = false;
    CBitmapFont* m_font;  // borrowed
    CIntRect m_area;
    CSpriteRef m_barSprite;
    CSpriteRef m_fillSprite;
};
