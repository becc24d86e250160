/*
 * Changes the pointer between the two callbacks, so OnEnter already finds the new screen active.
 */
#include "states/StateSwitcher.h"

#include <cassert>

#include "states/GameState.h"

void CStateSwitcher::SwitchTo(CGameState* newState)
{
    assert(newState);
    if (m_active)
        m_active->OnLeave();
    m_active = newState;
    m_active->OnEnter();
}
