#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/Platform.h"
#include "platform/shared/ControllerKeys.h"

// The Windows virtual-key code of an SDL key (the keypad's digits as with NumLock
// on: the translator turns them into arrows and the like when it is off), or 0
// for a key the game has no
// code for (the Alt keys among them: on Windows they are system keys, which the
// game never sees).
uint32_t VirtualKeyFromSdl(SDL_Keycode key);

// Turns SDL events into the messages Windows would deliver: a key press or
// auto-repeat gives WM_KEYDOWN (and WM_CHAR 8, 9, 13 or 27 for Backspace, Tab,
// Enter and Escape; an auto-repeat has KEY_PREVIOUS_STATE_BIT set in lParam), a release WM_KEYUP, typed text one
// WM_CHAR per character with a code 1 to 255 (others are dropped), a close request WM_CLOSE, a new window size WM_SIZE,
// the window minimised WM_SIZE with SIZE_MINIMIZED and a size of 0, the keyboard focus lost WM_KILLFOCUS, and the
// window exposed, shown or restored WM_PAINT. Enter pressed with either Alt gives WM_SYSKEYDOWN with KEY_ALT_DOWN_BIT
// (the full-screen toggle) and nothing for its release. Other system keys (F10, and keys pressed with the left Alt)
// give nothing, and neither does the text they type, as Windows sends those as system messages the game never sees.
// Game-controller events become the keys their buttons and stick stand for (ControllerKeys.h), timed by the events' own
// stamps; the window losing the focus lets go of them. Everything else gives nothing. Calls no SDL function.
class CSdlEventTranslator
{
public:
    // Appends the messages for one event.
    void Translate(const SDL_Event& event, std::vector<PlatformMessage>& out);

    // The repeat of a controller's held directions, which SDL does not make:
    // SetKeyRepeat takes the keyboard's delay and interval, RepeatHeldKeys appends
    // the repeats due at `now` (SDL's tick), TimeToNextRepeat says how long until
    // the next one (CControllerKeys::kNoRepeat for none).
    void SetKeyRepeat(uint32_t delayMs, uint32_t intervalMs);
    void RepeatHeldKeys(uint32_t now, std::vector<PlatformMessage>& out);
    uint32_t TimeToNextRepeat(uint32_t now) const;

private:
    void TranslateController(const SDL_Event& event, std::vector<PlatformMessage>& out);

    CControllerKeys m_controllerKeys;
    bool m_dropText = false;      // the last key pressed was a system key
    bool m_altEnterHeld = false;  // Enter went down with Alt: its release is a system key's too
};
