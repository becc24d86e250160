/*
 * Passes a state's request for another state to the switcher.
 */
#include "states/GameState.h"

#include "states/StateSwitcher.h"

void CGameState::SwitchState(CGameState* newState)
{
    m_switcher->SwitchTo(newState);
}
