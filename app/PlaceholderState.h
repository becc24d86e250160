#pragma once

#include "app/Platform.h"
#include "app/WinApi.h"
#include "states/GameState.h"
#include "states/SingleInstance.h"

// The screen the window opens on until the menu exists: the cleared (black)
// screen; Escape quits.
class CPlaceholderState : public CGameState
{
public:
    explicit CPlaceholderState(CStateSwitcher* switcher) : CGameState(switcher) {}

    static CPlaceholderState* Instance(CStateSwitcher* switcher) { return SingleInstance<CPlaceholderState>(switcher); }

    void OnKeyDown(uint32_t virtualKey) override
    {
        if (virtualKey == VK_ESCAPE)
            PostQuitMessage(0);
    }
};
