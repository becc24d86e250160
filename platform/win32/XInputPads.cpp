/*
 * Turns controller states into key messages. The first Poll loads XInput and the keyboard's repeat
 * settings; from then on, each Poll in the foreground reads the pads, hands their states to m_keys
 * and has it append the repeats due. Without XInput, Poll returns before it reads a pad.
 */
#include "platform/win32/XInputPads.h"

#include "platform/win32/SystemLibraries.h"

// The pad states go to CControllerKeys as XInput gives them.
static_assert(kPadDpadUp == XINPUT_GAMEPAD_DPAD_UP && kPadDpadDown == XINPUT_GAMEPAD_DPAD_DOWN &&
                  kPadDpadLeft == XINPUT_GAMEPAD_DPAD_LEFT && kPadDpadRight == XINPUT_GAMEPAD_DPAD_RIGHT &&
                  kPadStart == XINPUT_GAMEPAD_START && kPadBack == XINPUT_GAMEPAD_BACK && kPadA == XINPUT_GAMEPAD_A &&
                  kPadB == XINPUT_GAMEPAD_B,
              "the pad bits are XInput's");

namespace
{
// The keyboard's repeat as the user set it: a delay of 250 to 1000 ms in four
// steps, and a rate of about 2.5 to 30 repeats a second in 32 steps.
void ApplyKeyboardRepeat(CControllerKeys& keys)
{
    UINT delay = 1;
    DWORD speed = 31;
    SystemParametersInfoA(SPI_GETKEYBOARDDELAY, 0, &delay, 0);
    SystemParametersInfoA(SPI_GETKEYBOARDSPEED, 0, &speed, 0);
    if (delay > 3)
        delay = 3;
    if (speed > 31)
        speed = 31;
    const double perSecond = 2.5 + speed * (27.5 / 31.0);
    // Delay 1 gives 500 ms. Speed 31 gives 30 repeats a second, 33 ms apart; speed 0 gives 2.5,
    // 400 ms apart.
    keys.SetKeyRepeat((delay + 1) * 250, static_cast<uint32_t>(1000.0 / perSecond + 0.5));
}
}  // namespace

CXInputPads::CXInputPads() = default;

CXInputPads::~CXInputPads()
{
    if (m_library)
        FreeLibrary(m_library);
}

void CXInputPads::Load()
{
    // Set whatever the outcome, so a system without XInput is not searched on every Poll.
    m_loadTried = true;
    for (const char* name : {"xinput1_4.dll", "xinput9_1_0.dll"})
    {
        m_library = LoadSystemLibrary(name);
        if (!m_library)
            continue;
        m_getState = reinterpret_cast<GetStateFunction>(
            reinterpret_cast<void (*)()>(GetProcAddress(m_library, "XInputGetState")));
        if (m_getState)
            break;
        FreeLibrary(m_library);
        m_library = nullptr;
    }
    ApplyKeyboardRepeat(m_keys);
}

void CXInputPads::Poll(uint32_t now, bool foreground, std::vector<PlatformMessage>& out)
{
    if (!m_loadTried)
        Load();
    if (!m_getState)
        return;
    if (!foreground)
    {
        if (m_holding)
            m_keys.ReleaseAll(now, out);
        m_holding = false;
        return;
    }
    m_holding = true;

    // The unsigned difference survives the tick count's wrap: from 0xFFFFFF00 to 200 is 456 ms,
    // too soon to search.
    const bool search = !m_searched || now - m_lastSearch >= kSearchIntervalMs;
    if (search)
    {
        m_searched = true;
        m_lastSearch = now;
    }
    for (DWORD pad = 0; pad < XUSER_MAX_COUNT; ++pad)
    {
        if (!m_connected[pad] && !search)
            continue;
        XINPUT_STATE state{};
        ControllerPadState read;
        read.connected = m_getState(pad, &state) == ERROR_SUCCESS;
        read.buttons = state.Gamepad.wButtons;
        read.thumbLX = state.Gamepad.sThumbLX;
        read.thumbLY = state.Gamepad.sThumbLY;
        // A pad that has just gone gets one last update, as disconnected, so its keys can be let
        // go; a slot that stays empty gets none.
        if (read.connected || m_connected[pad])
            m_keys.UpdatePad(static_cast<int>(pad), read, now, out);
        m_connected[pad] = read.connected;
    }
    m_keys.Repeat(now, out);
}

uint32_t CXInputPads::TimeToNextRepeat(uint32_t now) const
{
    return m_keys.TimeToNextRepeat(now);
}
