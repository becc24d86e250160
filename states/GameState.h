#pragma once

#include <cstdint>

#include "states/SoundEffects.h"

class CStateSwitcher;

// One screen of the game. The frame loop calls OnUpdate and OnDraw once a frame;
// the window hands it the keyboard messages; the switcher tells it when it is
// entered and left. Every operation does nothing unless a screen overrides it.
class CGameState
{
public:
    explicit CGameState(CStateSwitcher* switcher) : m_switcher(switcher) {}
    virtual ~CGameState() = default;

    CGameState(const CGameState&) = delete;
    CGameState& operator=(const CGameState&) = delete;

    virtual void OnKeyDown(uint32_t /*virtualKey*/) {}
    // An auto-repeat of a key that is held down; a screen that acts only on fresh
    // presses of a key overrides it. Otherwise it is a key-down like any other.
    virtual void OnKeyRepeat(uint32_t virtualKey) { OnKeyDown(virtualKey); }
    // How the window hands over an auto-repeat: OnKeyRepeat, with every effect the
    // screen plays meanwhile (PlayEffect) counted as started by the repeat.
    void HandleKeyRepeat(uint32_t virtualKey);
    virtual void OnKeyUp(uint32_t /*virtualKey*/) {}
    virtual void OnChar(uint32_t /*charCode*/) {}
    virtual void OnUpdate(uint32_t /*tick*/) {}
    virtual void OnDraw() {}
    // The window lost the keyboard focus or was minimised.
    virtual void OnFocusLost() {}
    virtual void OnEnter() {}
    virtual void OnLeave() {}

    // Makes newState the active screen at once: the active screen's OnLeave, then
    // newState's OnEnter.
    void SwitchState(CGameState* newState);

protected:
    CStateSwitcher* GetSwitcher() const { return m_switcher; }
    // Starts one of the switcher's effects; inside HandleKeyRepeat, as a repeat's.
    void PlayEffect(ESoundEffect effect) const;
    // Silences every effect still playing.
    void StopEffects() const;

private:
    CStateSwitcher* m_switcher;  // not owned; lives for the whole run
    bool m_inKeyRepeat = false;
};
