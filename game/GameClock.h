#pragma once

#include <cstdint>

// The time a game runs on, in milliseconds like the platform's tick count (and
// wrapping as it does), that stands still while the game is paused: the fall
// timer and the multiplier bar read it, so after a pause of any length they go on
// from where they stood. Until the first pause it is the platform's tick count.
class CGameClock
{
public:
    // The game's time now; while paused, the moment the pause began.
    uint32_t Now() const;
    // The game's time at the platform tick `tick` while the clock runs.
    uint32_t At(uint32_t tick) const { return tick - m_pausedFor; }

    // Stops the clock; does nothing while it is stopped.
    void Pause();
    // Lets it run on from where it stopped; does nothing while it runs.
    void Resume();
    bool IsPaused() const { return m_paused; }
    // Running again, on the platform's tick count, as at the start.
    void Reset();

private:
    uint32_t m_pausedFor = 0;  // the time spent paused so far, modulo 2^32
    uint32_t m_pausedAt = 0;   // the game's time when the pause began
    bool m_paused = false;
};
