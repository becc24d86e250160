#pragma once

#include <cstdint>

#include "gfx/Sprite.h"
#include "platform/IntRect.h"

class CBitmapFont;
class CGameClock;

// The combo multiplier (1 to 10) and the time left before it drops, drawn as the
// caption "Multiplier: X<n>" and a bar whose fill shrinks as the budget runs out.
class CMultiplierBar
{
public:
    // font is borrowed; area's left and top place the caption. Cuts the bar and
    // its fill from "ProgressBar.png". The budget runs on clock (borrowed), or on
    // the platform's tick count without one.
    CMultiplierBar(CBitmapFont* font, const CIntRect& area, const CGameClock* clock = nullptr);

    // Back to multiplier 1 with no time running, for a new game.
    void Reset();
    // After every removal: one step up (at most 10), a full budget from now, no pause.
    void RaiseMultiplier();
    // Stops the countdown until the next RaiseMultiplier.
    void Pause();
    // Counts the time since the last update (tick on the bar's clock) and
    // drops the multiplier by at most one step when its budget has run out.
    void Update(uint32_t tick);
    // The caption, then the fill, then the bar over it. Needs a current GL context.
    void Draw() const;

    int GetMultiplier() const { return m_multiplier; }
    int GetRemainingTime() const { return m_remainingTime; }
    int GetTotalTime() const { return m_totalTime; }
    // Width in pixels of the fill for the time left, 0 to 126.
    int GetFillWidth() const;

    // The full budget of multiplier m: (12 - m) x 2000 ms, none at 1.
    static int GetBudget(int multiplier);

private:
    int m_multiplier = 1;
    int m_remainingTime = 0;
    int m_totalTime = 0;
    uint32_t m_lastTick = 0;
    bool m_paused = false;
    CBitmapFont* m_font;        // borrowed
    const CGameClock* m_clock;  // borrowed; null: the platform's tick count
    CIntRect m_area;
    CSpriteRef m_barSprite;
    CSpriteRef m_fillSprite;
};
