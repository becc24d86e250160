#pragma once

#include <cstdint>
#include <vector>

#include "platform/Platform.h"
#include "platform/shared/ControllerKeys.h"
#include "platform/win32/IncludeWindows.h"

#include <xinput.h>

// The game controllers on XInput, read when the platform asks (once a frame
// pass), their buttons turned into keys by CControllerKeys. XInput comes from
// xinput1_4.dll (Windows 8 on) or xinput9_1_0.dll (Vista and 7), loaded on the
// first read: a system with neither plays on the keyboard alone. A pad plugged
// in while the game runs is found within a second; one that goes away lets go
// of its keys. While the window is not in the foreground the pads are not read
// and hold no key, as the keyboard's input goes elsewhere then.
class CXInputPads
{
public:
    CXInputPads();
    ~CXInputPads();

    CXInputPads(const CXInputPads&) = delete;
    CXInputPads& operator=(const CXInputPads&) = delete;

    // Reads the pads and appends the keys they pressed and let go, and the
    // repeats due at `now`. foreground: whether the game's window has the focus.
    void Poll(uint32_t now, bool foreground, std::vector<PlatformMessage>& out);
    // Milliseconds until the next repeat is due (CControllerKeys::kNoRepeat: none).
    uint32_t TimeToNextRepeat(uint32_t now) const;

private:
    using GetStateFunction = DWORD(WINAPI*)(DWORD, XINPUT_STATE*);

    // XInput looks long for a pad that is not there; an empty slot is looked at
    // again only after this many milliseconds.
    static constexpr uint32_t kSearchIntervalMs = 1000;

    void Load();

    bool m_loadTried = false;
    HMODULE m_library = nullptr;
    GetStateFunction m_getState = nullptr;
    bool m_connected[XUSER_MAX_COUNT] = {};
    bool m_searched = false;
    uint32_t m_lastSearch = 0;
    bool m_holding = false;  // keys may be down: the pads were read in the foreground
    CControllerKeys m_keys;
};
