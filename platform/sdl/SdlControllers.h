#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <memory>

#include "platform/PlatformHooks.h"

class CSdlEventTranslator;

// The game controllers on SDL's game-controller API and its mapping database
// (built into SDL; SDL_GAMECONTROLLERCONFIG and SDL_GAMECONTROLLERCONFIG_FILE add
// to it): each controller is opened as it is connected, at start or while the
// game runs, and closed when it goes away. Their input arrives as SDL events,
// which CSdlEventTranslator turns into keys. Buttons count by their place, not
// their label: A is always the south face button, B the east one.
//
// The controllers are read when the platform asks (Poll), a few times each frame
// pass, not by SDL on its own: SDL would otherwise turn every wait for messages
// into a poll each millisecond for as long as a controller is connected.
class CSdlControllers
{
public:
    using ScriptedDeviceFactory = std::function<std::unique_ptr<IScriptedDevice>()>;

    // makeScripted, when not empty, makes a scripted controller at each Start
    // (the end-to-end tests'); it then plays before every reading.
    explicit CSdlControllers(ScriptedDeviceFactory makeScripted = {});
    ~CSdlControllers();

    CSdlControllers(const CSdlControllers&) = delete;
    CSdlControllers& operator=(const CSdlControllers&) = delete;

    // Starts SDL's game-controller subsystem (after the video one); when it
    // cannot start, the game goes on with the keyboard alone.
    void Start();
    // Closes every controller and stops the subsystem.
    void Stop();
    // Reads the controllers before SDL's events are taken: what changed, and
    // controllers connected or gone, become SDL events. A scripted controller,
    // when there is one, first plays what was added to its script.
    void Poll();
    // Opens an added controller, closes a removed one; any other event passes.
    void OnEvent(const SDL_Event& event);

private:
    bool m_started = false;
    std::map<SDL_JoystickID, SDL_GameController*> m_open;
    ScriptedDeviceFactory m_makeScripted;
    std::unique_ptr<IScriptedDevice> m_scripted;
};

// Gives the translator the keyboard's own repeat delay and rate, read from the
// window's X display; elsewhere it keeps the usual ones.
void ApplyKeyboardRepeat(SDL_Window* window, CSdlEventTranslator& translator);
