#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>

// The window's icon, from the desktop's icons (packaging/icons/) at the sizes
// task bars and window switchers take (32, 48, 64 and 128 pixels), as the X11
// _NET_WM_ICON property holds them: for each, its width, its height, then its
// pixels as 0xAARRGGBB, top row first. Made at build time.
extern const uint32_t kWindowIconData[];
extern const size_t kWindowIconDataSize;

// Gives an X11 window the icon at every size. Elsewhere it does nothing: a
// Wayland compositor takes the icon from the desktop entry that the window's app
// id names.
void SetWindowIcon(SDL_Window* window);
