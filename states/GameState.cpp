/*
 * Passes a state's sounds and state changes to the switcher, marking effects started during a key
 * repeat as repeats.
 */
#include "states/GameState.h"

#include "states/StateSwitcher.h"

void CGameState::HandleKeyRepeat(uint32_t virtualKey)
{
    const bool before = m_inKeyRepeat;
    m_inKeyRepeat = true;
    OnKeyRepeat(virtualKey);
    // Restores the earlier value, so a nested call does not end the outer repeat.
    m_inKeyRepeat = before;
}

void CGameState::PlayEffect(ESoundEffect effect) const
{
    m_switcher->GetSoundEffects().Play(effect, m_inKeyRepeat ? ESoundStart::Repeat : ESoundStart::Fresh);
}

void CGameState::StopEffects() const
{
    m_switcher->GetSoundEffects().StopAll();
}

void CGameState::SwitchState(CGameState* newState)
{
    m_switcher->SwitchTo(newState);
}
