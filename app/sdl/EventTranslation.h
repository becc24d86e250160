#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "app/Platform.h"

// The Windows virtual-key code of an SDL key, or 0 for a key the game has no
// code for (the Alt keys among them: on Windows they are system keys, which the
// game never sees).
uint32_t VirtualKeyFromSdl(SDL_Keycode key);

// Appends the messages that Windows would deliver for one SDL event: a key press
// or auto-repeat gives WM_KEYDOWN (and WM_CHAR 8, 9, 13 or 27 for Backspace, Tab,
// Enter and Escape), a release WM_KEYUP, typed text one WM_CHAR per character
// with a code 1 to 255 (others are dropped), a close request WM_CLOSE and a new
// window size WM_SIZE. Everything else gives nothing. Calls no SDL function.
void TranslateSdlEvent(const SDL_Event& event, std::vector<PlatformMessage>& out);
