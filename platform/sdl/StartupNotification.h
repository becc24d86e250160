#pragma once

#include <SDL.h>

#include <string>

// The end of the desktop's start-up feedback (the busy pointer, the launching
// entry in the task bar), which the desktop entry asks for with StartupNotify.
// On Wayland SDL hands the launcher's XDG_ACTIVATION_TOKEN back as it shows the
// window; on X11 nothing in SDL does, so this sends the launcher's
// DESKTOP_STARTUP_ID back as a "remove" message, once the window is shown.
void CompleteStartupNotification(SDL_Window* window);

// The message of the X11 start-up notification protocol that ends the start-up
// with this id: "remove: ID=" and the id, its blanks, quotes and backslashes
// escaped with a backslash.
std::string StartupRemoveMessage(const std::string& id);
