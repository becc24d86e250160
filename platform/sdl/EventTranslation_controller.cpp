#include "platform/sdl/EventTranslation.h"

namespace
{
// The controller input an SDL game-controller button stands for; false for the
// buttons the game has no use for.
bool InputFromSdl(Uint8 button, EControllerInput& input)
{
    switch (button)
    {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            input = EControllerInput::DpadUp;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            input = EControllerInput::DpadDown;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            input = EControllerInput::DpadLeft;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            input = EControllerInput::DpadRight;
            return true;
        case SDL_CONTROLLER_BUTTON_A:
            input = EControllerInput::South;
            return true;
        case SDL_CONTROLLER_BUTTON_B:
            input = EControllerInput::East;
            return true;
        case SDL_CONTROLLER_BUTTON_BACK:
            input = EControllerInput::Back;
            return true;
        case SDL_CONTROLLER_BUTTON_START:
            input = EControllerInput::Start;
            return true;
        default:
            return false;
    }
}
}  // namespace

void CSdlEventTranslator::TranslateController(const SDL_Event& event, std::vector<PlatformMessage>& out)
{
    switch (event.type)
    {
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        {
            EControllerInput input;
            if (InputFromSdl(event.cbutton.button, input))
                m_controllerKeys.SetInput(event.cbutton.which, input, event.type == SDL_CONTROLLERBUTTONDOWN,
                                          event.cbutton.timestamp, out);
            break;
        }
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
