#pragma once

class CGameState;

// Holds the active screen. Made by the main window and kept for the whole run.
class CStateSwitcher
{
public:
    // Calls OnLeave on the active state (if any), makes newState active and calls
    // its OnEnter; also when newState is already the active one. Never null.
    void SwitchTo(CGameState* newState);

    // The active state; null only until the main window activates the menu.
    CGameState* Active() const { return m_active; }

private:
    CGameState* m_active = nullptr;  // not owned
};
