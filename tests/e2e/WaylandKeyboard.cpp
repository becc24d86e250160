// A keyboard for end-to-end tests on a Wayland compositor that has none: one
// virtual keyboard (the zwp_virtual_keyboard_v1 protocol, which sway offers) that
// lives as long as this program and presses the keys named on its standard input,
// one command a line:
//   key NAME       presses and releases a key
//   press NAME     holds it down
//   release NAME   lets it go
// NAME is an X keysym name as xdotool takes it: Return, Escape, Left, Right, Up,
// Down, space, BackSpace, Tab, F11, Shift_L, Alt_L, a to z, 0 to 9. After each
// command the compositor has taken it in (a round trip) and the program answers
// "ok", or "error: WHY" for a line it cannot carry out.
//
// One keyboard for the whole test, because sway gives the focused window its
// focus again (leave, then enter) whenever a keyboard is added: a new keyboard for
// each key press would look to the game like the player switching away.
#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

namespace
{
// The protocol's two interfaces, as wayland-scanner would write them from its
// description; only the requests are used.
extern const wl_interface kVirtualKeyboardInterface;

const wl_interface* kCreateTypes[] = {&wl_seat_interface, &kVirtualKeyboardInterface};
const wl_interface* kNoTypes[] = {nullptr, nullptr, nullptr, nullptr};

const wl_message kManagerRequests[] = {{"create_virtual_keyboard", "on", kCreateTypes}};
const wl_interface kManagerInterface = {"zwp_virtual_keyboard_manager_v1", 1, 1, kManagerRequests, 0, nullptr};

const wl_message kKeyboardRequests[] = {
    {"keymap", "uhu", kNoTypes},
    {"key", "uuu", kNoTypes},
    {"modifiers", "uuuu", kNoTypes},
    {"destroy", "", kNoTypes},
};
const wl_interface kVirtualKeyboardInterface = {"zwp_virtual_keyboard_v1", 1, 4, kKeyboardRequests, 0, nullptr};

constexpr uint32_t kKeymapRequest = 0;
constexpr uint32_t kKeyRequest = 1;
constexpr uint32_t kKeymapFormatXkbV1 = 1;
constexpr uint32_t kReleased = 0;
constexpr uint32_t kPressed = 1;

struct SGlobals
{
    wl_seat* seat = nullptr;
    wl_proxy* manager = nullptr;
};

void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
{
    auto* globals = static_cast<SGlobals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals->seat)
        globals->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, kManagerInterface.name) == 0)
        globals->manager = static_cast<wl_proxy*>(wl_registry_bind(registry, name, &kManagerInterface, 1));
}

void OnGlobalRemoved(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemoved};

// Linux input codes of the keys a test presses (the keymap's keycodes are these + 8).
int KeyCode(const std::string& name)
{
    static const std::map<std::string, int> codes = {
        {"Return", KEY_ENTER},
        {"Escape", KEY_ESC},
        {"Left", KEY_LEFT},
        {"Right", KEY_RIGHT},
        {"Up", KEY_UP},
        {"Down", KEY_DOWN},
        {"space", KEY_SPACE},
        {"BackSpace", KEY_BACKSPACE},
        {"Tab", KEY_TAB},
        {"F11", KEY_F11},
        {"Shift_L", KEY_LEFTSHIFT},
        {"Alt_L", KEY_LEFTALT},
        {"a", KEY_A},
        {"b", KEY_B},
        {"c", KEY_C},
        {"d", KEY_D},
        {"e", KEY_E},
        {"f", KEY_F},
        {"g", KEY_G},
        {"h", KEY_H},
        {"i", KEY_I},
        {"j", KEY_J},
        {"k", KEY_K},
        {"l", KEY_L},
        {"m", KEY_M},
        {"n", KEY_N},
        {"o", KEY_O},
        {"p", KEY_P},
        {"q", KEY_Q},
        {"r", KEY_R},
        {"s", KEY_S},
        {"t", KEY_T},
        {"u", KEY_U},
        {"v", KEY_V},
        {"w", KEY_W},
        {"x", KEY_X},
        {"y", KEY_Y},
        {"z", KEY_Z},
        {"0", KEY_0},
        {"1", KEY_1},
        {"2", KEY_2},
        {"3", KEY_3},
        {"4", KEY_4},
        {"5", KEY_5},
        {"6", KEY_6},
        {"7", KEY_7},
        {"8", KEY_8},
        {"9", KEY_9},
    };
    const auto found = codes.find(name);
    return found == codes.end() ? -1 : found->second;
}

uint32_t NowMs()
{
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// The usual US keymap, in a file the compositor maps.
int KeymapFile(uint32_t& size)
{
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    xkb_keymap* keymap = context ? xkb_keymap_new_from_names(context, nullptr, XKB_KEYMAP_COMPILE_NO_FLAGS) : nullptr;
    char* text = keymap ? xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1) : nullptr;
    int fd = -1;
    if (text)
    {
        size = static_cast<uint32_t>(std::strlen(text) + 1);
        fd = memfd_create("keymap", MFD_CLOEXEC);
        if (fd >= 0 && write(fd, text, size) != static_cast<ssize_t>(size))
        {
            close(fd);
            fd = -1;
        }
    }
    std::free(text);
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    return fd;
}
}  // namespace

int main()
{
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
    {
        std::cerr << "wayland_keyboard: cannot connect to the compositor\n";
        return 1;
    }
    SGlobals globals;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, &globals);
    wl_display_roundtrip(display);
    if (!globals.seat || !globals.manager)
    {
        std::cerr << "wayland_keyboard: the compositor has no seat or no virtual keyboards\n";
        return 1;
    }
    auto* keyboard =
        wl_proxy_marshal_constructor(globals.manager, 0, &kVirtualKeyboardInterface, globals.seat, nullptr);
    uint32_t size = 0;
    const int keymap = KeymapFile(size);
    if (keymap < 0)
    {
        std::cerr << "wayland_keyboard: cannot make a keymap\n";
        return 1;
    }
    wl_proxy_marshal(keyboard, kKeymapRequest, kKeymapFormatXkbV1, keymap, size);
    close(keymap);
    if (wl_display_roundtrip(display) < 0)
    {
        std::cerr << "wayland_keyboard: the compositor refused the keyboard\n";
        return 1;
    }
    std::cout << "ready" << std::endl;

    for (std::string line; std::getline(std::cin, line);)
    {
        std::istringstream words(line);
        std::string command, name;
        words >> command >> name;
        const int code = KeyCode(name);
        if (code < 0 || (command != "key" && command != "press" && command != "release"))
        {
            std::cout << "error: cannot carry out \"" << line << "\"" << std::endl;
            continue;
        }
        if (command != "release")
            wl_proxy_marshal(keyboard, kKeyRequest, NowMs(), static_cast<uint32_t>(code), kPressed);
        if (command != "press")
            wl_proxy_marshal(keyboard, kKeyRequest, NowMs(), static_cast<uint32_t>(code), kReleased);
        if (wl_display_roundtrip(display) < 0)
        {
            std::cout << "error: lost the compositor" << std::endl;
            return 1;
        }
        std::cout << "ok" << std::endl;
    }
    wl_display_disconnect(display);
    return 0;
}
