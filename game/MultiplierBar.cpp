#include "game/MultiplierBar.h"

#include <algorithm>
#include <string>

#include "game/GameClock.h"
#include "gfx/BitmapFont.h"
#include "platform/Platform.h"

namespace
{
constexpr int kMaxMultiplier = 10;
constexpr int kBarWidth = 126;
constexpr int kBarX = 85;
constexpr int kBarY = 405;
constexpr int kCaptionOffsetX = 25;
constexpr int kCaptionOffsetY = 60;
const CIntRect kBarRegion = {0, 24, 0, kBarWidth};
const CIntRect kFillRegion = {27, 51, 0, kBarWidth};
}  // namespace

CMultiplierBar::CMultiplierBar(CBitmapFont* font, const CIntRect& area, const CGameClock* clock)
    : m_font(font), m_clock(clock), m_area(area)
{
    m_barSprite = CreateSprite("ProgressBar.png", kBarRegion);
    m_fillSprite = CreateSprite("ProgressBar.png", kFillRegion);
}

int CMultiplierBar::GetBudget(int multiplier)
{
    return multiplier <= 1 ? 0 : (12 - multiplier) * 2000;
}

void CMultiplierBar::Reset()
{
    // The pause mark stays: it means nothing at 1, and the next raise clears it.
    m_multiplier = 1;
    m_remainingTime = 0;
    m_totalTime = 0;
    m_lastTick = 0;
}

void CMultiplierBar::RaiseMultiplier()
{
    if (m_multiplier < kMaxMultiplier)
        ++m_multiplier;
    m_remainingTime = m_totalTime = GetBudget(m_multiplier);
    m_lastTick = m_clock ? m_clock->Now() : GetTickCount();
    m_paused = false;
}

void CMultiplierBar::Pause()
{
    m_paused = true;
}

void CMultiplierBar::Update(uint32_t tick)
{
    if (m_multiplier == 1 || m_paused)
        return;
    // The difference is taken modulo 2^32 and read as signed, so the countdown
    // runs on across the wrap of the tick count.
    const int32_t elapsed = static_cast<int32_t>(tick - m_lastTick);
    if (elapsed < m_remainingTime)
    {
        // A tick from before the last update gives no time back beyond the budget.
        m_remainingTime = std::min(m_totalTime, m_remainingTime - elapsed);
    }
    else
    {
        // Time beyond the budget is not carried over: one step down per update.
        --m_multiplier;
        m_remainingTime = m_totalTime = GetBudget(m_multiplier);
    }
    m_lastTick = tick;
}

int CMultiplierBar::GetFillWidth() const
{
    if (m_totalTime == 0)
        return 0;
    const float fraction = static_cast<float>(static_cast<double>(m_remainingTime) / m_totalTime);
    return static_cast<int>(fraction * static_cast<double>(kBarWidth));
}

void CMultiplierBar::Draw() const
{
    m_font->DrawTextAt("Multiplier: X" + std::to_string(m_multiplier), m_area.left + kCaptionOffsetX,
                       m_area.top + kCaptionOffsetY, 1.0f, 0.588f, 0.039f);
    const int fillWidth = GetFillWidth();
    m_fillSprite->DrawPartAt(kBarX, kBarY, {0, kBarRegion.bottom - kBarRegion.top, 0, fillWidth});
    m_barSprite->DrawAt(kBarX, kBarY);
}
