#include "game/GameClock.h"

#include "platform/Platform.h"

uint32_t CGameClock::Now() const
{
    return m_paused ? m_pausedAt : At(GetTickCount());
}

void CGameClock::Pause()
{
    if (m_paused)
        return;
    m_pausedAt = Now();
    m_paused = true;
}

void CGameClock::Resume()
{
    if (!m_paused)
        return;
    // From now on the platform's tick count is ahead by the pause as well.
    m_pausedFor = GetTickCount() - m_pausedAt;
    m_paused = false;
}

void CGameClock::Reset()
{
    m_pausedFor = 0;
    m_pausedAt = 0;
    m_paused = false;
}
