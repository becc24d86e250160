#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/Platform.h"

// What a game controller says, turned into the key messages the screens already
// handle, the same on every back end:
//   directional pad and left stick -> VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN
//   south face button (A)          -> VK_UP (turn)
//   east face button (B), Back     -> VK_ESCAPE
//   Start                          -> VK_RETURN
// A key goes down (WM_KEYDOWN) when the first input that stands for it is
// pressed and up (WM_KEYUP) when the last one is let go, over every controller.
// A key held by a direction repeats as a held keyboard key does: first after the
// repeat delay, then at the repeat interval, each repeat a WM_KEYDOWN with bit 30
// of lParam (the key was already down) set. Buttons do not repeat. No WM_CHAR is
// ever made, so a controller never types into a name. A controller that goes away
// lets go of everything it held.
//
// The back ends feed it: SDL with one input at a time, Windows with the state of
// each pad polled once a pass. Time is an input (the platform's tick), so a test
// drives it with a scripted clock. Calls no system function.

// The inputs of a controller that stand for keys.
enum class EControllerInput
{
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    South,  // A
    East,   // B
    Back,
    Start,
};

enum class EStickAxis
{
    X,  // grows to the right
    Y,  // grows downwards
};

// A controller's state as it is polled, in the layout of XInput's XINPUT_GAMEPAD.
struct ControllerPadState
{
    bool connected = false;
    uint16_t buttons = 0;  // kPad* bits
    int16_t thumbLX = 0;   // left stick, grows to the right
    int16_t thumbLY = 0;   // left stick, grows upwards
};

constexpr uint16_t kPadDpadUp = 0x0001;
constexpr uint16_t kPadDpadDown = 0x0002;
constexpr uint16_t kPadDpadLeft = 0x0004;
constexpr uint16_t kPadDpadRight = 0x0008;
constexpr uint16_t kPadStart = 0x0010;
constexpr uint16_t kPadBack = 0x0020;
constexpr uint16_t kPadA = 0x1000;
constexpr uint16_t kPadB = 0x2000;

// lParam of the key messages, as Windows fills it for a key that has no scan
// code: a repeat count of 1, bit 30 the key's previous state, bit 31 set on release.
constexpr uint32_t kKeyPressParam = 0x00000001u;
constexpr uint32_t kKeyRepeatParam = 0x40000001u;
constexpr uint32_t kKeyReleaseParam = 0xC0000001u;

class CControllerKeys
{
public:
    // The left stick is at rest within kStickDeadZone of its centre (of 32767);
    // it stands for a direction once pushed past kStickPushed, and keeps standing
    // for it until it comes back inside the dead zone, so a stick held near the
    // edge does not chatter.
    static constexpr int kStickDeadZone = 12000;
    static constexpr int kStickPushed = 16000;
    // TimeToNextRepeat when no key repeats.
    static constexpr uint32_t kNoRepeat = UINT32_MAX;
    // The usual keyboard repeat, for a system that does not say its own.
    static constexpr uint32_t kDefaultRepeatDelayMs = 500;
    static constexpr uint32_t kDefaultRepeatIntervalMs = 33;

    CControllerKeys();

    // The repeat of held directions; an interval of 0 counts as 1 ms.
    void SetKeyRepeat(uint32_t delayMs, uint32_t intervalMs);

    // An input of a controller pressed or let go. controller: any number that
    // tells the controllers apart. Appends the messages it causes.
    void SetInput(int controller, EControllerInput input, bool down, uint32_t now, std::vector<PlatformMessage>& out);
    // One axis of a controller's left stick moved, to -32768 .. 32767.
    void SetStickAxis(int controller, EStickAxis axis, int value, uint32_t now, std::vector<PlatformMessage>& out);
    // A polled pad: compares with its last state and appends what changed. A pad
    // that is not connected is a disconnect.
    void UpdatePad(int controller, const ControllerPadState& state, uint32_t now, std::vector<PlatformMessage>& out);
    // The controller went away: its keys are let go.
    void Disconnect(int controller, uint32_t now, std::vector<PlatformMessage>& out);
    // Every controller's keys are let go, and what the controllers held is
    // forgotten (the window lost the focus, and with it the controllers' input).
    void ReleaseAll(uint32_t now, std::vector<PlatformMessage>& out);

    // Appends the repeats that are due at `now`: at most one for each held
    // direction. A pump late by more than an interval makes up none of the
    // missed repeats; the next one is then due an interval from now.
    void Repeat(uint32_t now, std::vector<PlatformMessage>& out);
    // Milliseconds from `now` until the next repeat is due: 0 when one is due,
    // kNoRepeat when no direction is held.
    uint32_t TimeToNextRepeat(uint32_t now) const;

private:
    struct Controller
    {
        uint32_t inputs = 0;  // bit per EControllerInput
        int stickX = 0, stickY = 0;
        uint32_t stickDirections = 0;  // bit per EControllerInput::Dpad*
        ControllerPadState pad;        // the last polled state
    };

    struct Key
    {
        uint32_t virtualKey;
        bool down;
        bool repeating;
        uint32_t nextRepeat;
    };

    // Brings the keys in line with what the controllers hold, key-ups first.
    void Update(uint32_t now, std::vector<PlatformMessage>& out);
    void MoveStick(Controller& controller, int x, int y);

    uint32_t m_repeatDelay = kDefaultRepeatDelayMs;
    uint32_t m_repeatInterval = kDefaultRepeatIntervalMs;
    std::map<int, Controller> m_controllers;
    std::vector<Key> m_keys;  // every key a controller has, up at first
};
