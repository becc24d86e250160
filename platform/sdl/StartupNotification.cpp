#include "platform/sdl/StartupNotification.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

std::string StartupRemoveMessage(const std::string& id)
{
    std::string message = "remove: ID=";
    for (char c : id)
    {
        if (c == ' ' || c == '"' || c == '\\')
            message += '\\';
        message += c;
    }
    return message;
}

void CompleteStartupNotification(SDL_Window* window)
{
    const char* id = std::getenv("DESKTOP_STARTUP_ID");
    if (!id || !*id)
        return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    // The message goes to the root window in pieces of 20 bytes, the first
    // marked as the beginning, the last ending with the terminating zero.
    const std::string message = StartupRemoveMessage(id);
    Display* display = info.info.x11.display;
    const Window root = DefaultRootWindow(display);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.display = display;
    event.xclient.window = info.info.x11.window;
    event.xclient.format = 8;
    event.xclient.message_type = XInternAtom(display, "_NET_STARTUP_INFO_BEGIN", False);
    const Atom following = XInternAtom(display, "_NET_STARTUP_INFO", False);
    const size_t length = message.size() + 1;
    for (size_t at = 0; at < length; at += sizeof event.xclient.data.b)
    {
        std::memset(event.xclient.data.b, 0, sizeof event.xclient.data.b);
        std::memcpy(event.xclient.data.b, message.c_str() + at, std::min(sizeof event.xclient.data.b, length - at));
        XSendEvent(display, root, False, PropertyChangeMask, &event);
        event.xclient.message_type = following;
    }
    XFlush(display);
    // Programs the game might start are no part of this start-up.
    unsetenv("DESKTOP_STARTUP_ID");
}
