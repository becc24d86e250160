/*
 * Turns the state of game controllers into key-down, key-up and repeat messages. Changes to
 * buttons and sticks are stored per controller; Update then merges all controllers into one set of
 * held inputs and compares it with the keys already down, so an unchanged key sends nothing.
 * Repeats run on the caller's clock: Update sets when a held direction first repeats, Repeat sends
 * what is due, and TimeToNextRepeat tells how long the caller may wait.
 */
#include "platform/shared/ControllerKeys.h"

#include "platform/MessageCodes.h"

namespace
{
constexpr uint32_t Bit(EControllerInput input)
{
    return 1u << static_cast<int>(input);
}

constexpr uint32_t kUp = Bit(EControllerInput::DpadUp);
constexpr uint32_t kDown = Bit(EControllerInput::DpadDown);
constexpr uint32_t kLeft = Bit(EControllerInput::DpadLeft);
constexpr uint32_t kRight = Bit(EControllerInput::DpadRight);

// The inputs that stand for a key, and those of them that make it repeat.
struct KeyInputs
{
    uint32_t virtualKey;
    uint32_t inputs;
    uint32_t directions;
};

// South and DpadUp share VK_UP, which stays down until both are let go, but only the direction
// repeats. m_keys is built in this order and matched to it by index.
constexpr KeyInputs kKeyInputs[] = {
    {VK_LEFT, kLeft, kLeft},
    {VK_RIGHT, kRight, kRight},
    {VK_UP, kUp | Bit(EControllerInput::South), kUp},
    {VK_DOWN, kDown, kDown},
    {VK_RETURN, Bit(EControllerInput::Start), 0},
    {VK_ESCAPE, Bit(EControllerInput::East) | Bit(EControllerInput::Back), 0},
};

constexpr struct
{
    uint16_t bit;
    EControllerInput input;
} kPadButtons[] = {
    {kPadDpadUp, EControllerInput::DpadUp},     {kPadDpadDown, EControllerInput::DpadDown},
    {kPadDpadLeft, EControllerInput::DpadLeft}, {kPadDpadRight, EControllerInput::DpadRight},
    {kPadA, EControllerInput::South},           {kPadB, EControllerInput::East},
    {kPadBack, EControllerInput::Back},         {kPadStart, EControllerInput::Start},
};

// Whether tick a is at or after tick b, across the wrap of the 32-bit count.
bool IsAtOrAfter(uint32_t a, uint32_t b)
{
    // The unsigned difference wraps: a = 5 and b = 0xFFFFFFFB give 10, so a is later. This holds
    // while the two are less than 2^31 ticks apart.
    return static_cast<int32_t>(a - b) >= 0;
}
}  // namespace

CControllerKeys::CControllerKeys()
{
    for (const KeyInputs& key : kKeyInputs) m_keys.push_back({key.virtualKey, false, false, 0});
}

void CControllerKeys::SetKeyRepeat(uint32_t delayMs, uint32_t intervalMs)
{
    m_repeatDelay = delayMs;
    // With an interval of 0 a held direction would be due again at once, and TimeToNextRepeat
    // would keep answering 0.
    m_repeatInterval = intervalMs > 0 ? intervalMs : 1;
}

void CControllerKeys::SetInput(int controller, EControllerInput input, bool down, uint32_t now,
                               std::vector<PlatformMessage>& out)
{
    uint32_t& inputs = m_controllers[controller].inputs;
    inputs = down ? inputs | Bit(input) : inputs & ~Bit(input);
    Update(now, out);
}

void CControllerKeys::SetStickAxis(int controller, EStickAxis axis, int value, uint32_t now,
                                   std::vector<PlatformMessage>& out)
{
    Controller& state = m_controllers[controller];
    if (axis == EStickAxis::X)
        MoveStick(state, value, state.stickY);
    else
        MoveStick(state, state.stickX, value);
    Update(now, out);
}

void CControllerKeys::UpdatePad(int controller, const ControllerPadState& pad, uint32_t now,
                                std::vector<PlatformMessage>& out)
{
    if (!pad.connected)
    {
        Disconnect(controller, now, out);
        return;
    }
    Controller& state = m_controllers[controller];
    // The pad's state is a whole snapshot, so a button missing from it counts as released.
    state.inputs = 0;
    for (const auto& button : kPadButtons)
        if (pad.buttons & button.bit)
            state.inputs |= Bit(button.input);
    // XInput's stick grows upwards; the screen's y, downwards.
    MoveStick(state, pad.thumbLX, -static_cast<int>(pad.thumbLY));
    Update(now, out);
}

void CControllerKeys::Disconnect(int controller, uint32_t now, std::vector<PlatformMessage>& out)
{
    // Update then releases the keys that no other controller still holds.
    m_controllers.erase(controller);
    Update(now, out);
}

void CControllerKeys::ReleaseAll(uint32_t now, std::vector<PlatformMessage>& out)
{
    m_controllers.clear();
    Update(now, out);
}

void CControllerKeys::MoveStick(Controller& state, int x, int y)
{
    state.stickX = x;
    state.stickY = y;
    // 64 bits, since two squares of 32768 already add up to 2^31, before the scaling below.
    const int64_t x2 = static_cast<int64_t>(x) * x;
    const int64_t y2 = static_cast<int64_t>(y) * y;
    const int64_t length2 = x2 + y2;
    // A stick at rest must pass kStickPushed to count; one already giving directions keeps them
    // until it is within kStickDeadZone.
    const int64_t limit = state.stickDirections ? kStickDeadZone : kStickPushed;
    if (length2 <= limit * limit)
    {
        state.stickDirections = 0;
        return;
    }
    // Eight sectors of 45 degrees: an axis counts when it carries at least
    // sin(22.5 degrees) of the push, so a push near a diagonal holds two keys.
    constexpr int64_t kSectorScale = 100000;
    constexpr int64_t kSin2Of22_5 = 14645;  // sin^2(22.5 degrees) * kSectorScale
    state.stickDirections = 0;
    // Comparing squares needs no root. A push of (20000, 10000) gives right and down, as y carries
    // 20% of the squared length; (20000, 5000) gives only right, at about 6%.
    if (x2 * kSectorScale >= length2 * kSin2Of22_5)
        state.stickDirections |= x < 0 ? kLeft : kRight;
    if (y2 * kSectorScale >= length2 * kSin2Of22_5)
        state.stickDirections |= y < 0 ? kUp : kDown;
}

void CControllerKeys::Update(uint32_t now, std::vector<PlatformMessage>& out)
{
    uint32_t held = 0;
    for (const auto& entry : m_controllers) held |= entry.second.inputs | entry.second.stickDirections;

    // Releases go out before presses, so a swing from left to right never has both keys down.
    for (size_t i = 0; i < m_keys.size(); ++i)
    {
        Key& key = m_keys[i];
        if (key.down && !(held & kKeyInputs[i].inputs))
        {
            out.push_back({WM_KEYUP, key.virtualKey, kKeyReleaseParam});
            key.down = false;
        }
    }
    for (size_t i = 0; i < m_keys.size(); ++i)
    {
        Key& key = m_keys[i];
        if (!key.down && (held & kKeyInputs[i].inputs))
        {
            out.push_back({WM_KEYDOWN, key.virtualKey, kKeyPressParam});
            key.down = true;
        }
        const bool byDirection = (held & kKeyInputs[i].directions) != 0;
        // The delay starts with the direction, not the key: DpadUp pressed while South is held
        // sends no second key-down but starts the repeat.
        if (byDirection && !key.repeating)
            key.nextRepeat = now + m_repeatDelay;
        key.repeating = byDirection;
    }
}

void CControllerKeys::Repeat(uint32_t now, std::vector<PlatformMessage>& out)
{
    for (Key& key : m_keys)
    {
        if (!key.repeating || !IsAtOrAfter(now, key.nextRepeat))
            continue;
        out.push_back({WM_KEYDOWN, key.virtualKey, kKeyRepeatParam});
        // Counting from the due time keeps the rhythm; a late call sends one repeat and skips the
        // missed ones. Due at 100 with interval 30, a call at 110 sets 130, one at 170 sets 200.
        key.nextRepeat += m_repeatInterval;
        if (IsAtOrAfter(now, key.nextRepeat))
            key.nextRepeat = now + m_repeatInterval;
    }
}

uint32_t CControllerKeys::TimeToNextRepeat(uint32_t now) const
{
    uint32_t soonest = kNoRepeat;
    for (const Key& key : m_keys)
    {
        if (!key.repeating)
            continue;
        const uint32_t wait = IsAtOrAfter(now, key.nextRepeat) ? 0 : key.nextRepeat - now;
        if (wait < soonest)
            soonest = wait;
    }
    return soonest;
}
