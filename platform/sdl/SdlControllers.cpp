/*
 * Runs SDL's game-controller subsystem and owns the controllers opened on it. Between Start and
 * Stop, Poll makes SDL queue what changed, and OnEvent, given the queued events, keeps m_open in
 * step with the connected devices. While the subsystem is not started, both do nothing.
 */
#include "platform/sdl/SdlControllers.h"

#include <SDL_syswm.h>
#include <X11/XKBlib.h>

#include <cstdio>
#include <utility>

#include "platform/sdl/EventTranslation.h"

CSdlControllers::CSdlControllers(ScriptedDeviceFactory makeScripted) : m_makeScripted(std::move(makeScripted)) {}

CSdlControllers::~CSdlControllers()
{
    Stop();
}

void CSdlControllers::Start()
{
    if (m_started)
        return;
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    {
        std::fprintf(stderr, "kolvane: no game controllers: %s\n", SDL_GetError());
        return;
    }
    m_started = true;
    // Controllers already connected are reported as added by the first pump.
    if (m_makeScripted)
        m_scripted = m_makeScripted();
}

void CSdlControllers::Stop()
{
    if (!m_started)
        return;
    // The scripted device and the open controllers still need the joystick subsystem to close, so
    // they go before it is shut down.
    m_scripted.reset();
    for (const auto& entry : m_open) SDL_GameControllerClose(entry.second);
    m_open.clear();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    m_started = false;
}

void CSdlControllers::Poll()
{
    if (!m_started)
        return;
    if (m_scripted)
        m_scripted->Play();
    SDL_GameControllerUpdate();
}

void CSdlControllers::OnEvent(const SDL_Event& event)
{
    if (!m_started)
        return;
    if (event.type == SDL_CONTROLLERDEVICEADDED)
    {
        // which: the device index. A controller may be reported twice (at start
        // and again as it is mapped); it is opened once.
        SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
        if (!controller)
        {
            std::fprintf(stderr, "kolvane: SDL_GameControllerOpen: %s\n", SDL_GetError());
            return;
        }
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        // Opening a controller that is already open returns the same one with its reference count
        // raised. When the id is already in the map, this close gives back the extra reference and
        // the first stays valid.
        if (!m_open.emplace(id, controller).second)
            SDL_GameControllerClose(controller);
    }
    else if (event.type == SDL_CONTROLLERDEVICEREMOVED)
    {
        // which: the instance id.
        const auto found = m_open.find(event.cdevice.which);
        if (found != m_open.end())
        {
            SDL_GameControllerClose(found->second);
            m_open.erase(found);
        }
    }
}

void ApplyKeyboardRepeat(SDL_Window* window, CSdlEventTranslator& translator)
{
    SDL_SysWMinfo info;
    // SDL requires the version to be filled in before the call.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    unsigned int delay = 0;
    unsigned int interval = 0;
    // An interval of 0 is not passed on, so the translator keeps the timing it has.
    if (XkbGetAutoRepeatRate(info.info.x11.display, XkbUseCoreKbd, &delay, &interval) && interval > 0)
        translator.SetKeyRepeat(delay, interval);
}
