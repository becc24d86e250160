#include "platform/sdl/EventTranslation.h"

namespace
{
// The SDL game-controller buttons the game has a use for, and what they are.
constexpr struct
{
    Uint8 button;
    EControllerInput input;
} kButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, EControllerInput::DpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, EControllerInput::DpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, EControllerInput::DpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, EControllerInput::DpadRight},
    {SDL_CONTROLLER_BUTTON_A, EControllerInput::South},
    {SDL_CONTROLLER_BUTTON_B, EControllerInput::East},
    {SDL_CONTROLLER_BUTTON_BACK, EControllerInput::Back},
    {SDL_CONTROLLER_BUTTON_START, EControllerInput::Start},
};
}  // namespace

void CSdlEventTranslator::TranslateController(const SDL_Event& event, std::vector<PlatformMessage>& out)
{
    switch (event.type)
    {
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            for (const auto& button : kButtons)
                if (button.button == event.cbutton.button)
                    m_controllerKeys.SetInput(event.cbutton.which, button.input, event.type == SDL_CONTROLLERBUTTONDOWN,
                                              event.cbutton.timestamp, out);
            break;
        case SDL_CONTROLLERAXISMOTION:
            // SDL's y axis grows downwards, as the screen's does.
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                m_controllerKeys.SetStickAxis(event.caxis.which, EStickAxis::X, event.caxis.value,
                                              event.caxis.timestamp, out);
            else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                m_controllerKeys.SetStickAxis(event.caxis.which, EStickAxis::Y, event.caxis.value,
                                              event.caxis.timestamp, out);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            m_controllerKeys.Disconnect(event.cdevice.which, event.cdevice.timestamp, out);
            break;
        case SDL_WINDOWEVENT:
            // While the game has no focus SDL passes on no presses, and a
            // direction held as the focus goes must not go on repeating into a
            // game nobody is looking at.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                m_controllerKeys.ReleaseAll(event.window.timestamp, out);
            break;
        default:
            break;
    }
}

void CSdlEventTranslator::SetKeyRepeat(uint32_t delayMs, uint32_t intervalMs)
{
    m_controllerKeys.SetKeyRepeat(delayMs, intervalMs);
}

void CSdlEventTranslator::RepeatHeldKeys(uint32_t now, std::vector<PlatformMessage>& out)
{
    m_controllerKeys.Repeat(now, out);
}

uint32_t CSdlEventTranslator::TimeToNextRepeat(uint32_t now) const
{
    return m_controllerKeys.TimeToNextRepeat(now);
}
