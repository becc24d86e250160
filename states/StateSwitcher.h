#pragma once

#include <utility>

#include "game/GameMatrix.h"
#include "states/SoundEffects.h"

class CGameState;

// Holds the active screen, and what the main window hands every screen. Made by
// the main window and kept for the whole run.
class CStateSwitcher
{
public:
    // Calls OnLeave on the active state (if any), makes newState active and calls
    // its OnEnter; also when newState is already the active one. Never null.
    void SwitchTo(CGameState* newState);

    // The active state; null only until the main window activates the menu.
    CGameState* Active() const { return m_active; }

    // The deal every game starts from (a known one, for tests), or empty for
    // shuffled bags. Set before the play screen is built, which reads it once.
    void SetNewGameDeal(CGameMatrix::DealFactory deal) { m_newGameDeal = std::move(deal); }
    const CGameMatrix::DealFactory& GetNewGameDeal() const { return m_newGameDeal; }

    // The effects the screens play, silent until loaded.
    CSoundEffects& GetSoundEffects() { return m_soundEffects; }

private:
    CGameState* m_active = nullptr;  // not owned
    CGameMatrix::DealFactory m_newGameDeal;
    CSoundEffects m_soundEffects;
};
