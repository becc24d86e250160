#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/PlatformHooks.h"

// A virtual game controller played from a script, for the end-to-end tests only:
// built only with the test hooks (KOLVANE_TEST_HOOKS), and made through
// CreateScriptedController when app/TestHooks.cpp asks for one
// (KOLVANE_SCRIPTED_CONTROLLER names the file). The game reads the lines added to
// that file while it runs, one command each:
//   attach                 connects the controller (SDL reports it as any other)
//   press NAME, release NAME
//                          a button by SDL's name: a, b, back, start, dpup, ...
//   axis NAME VALUE        an axis by SDL's name (leftx, lefty) to -32768..32767
//   detach                 disconnects it, whatever it holds
// Each read of the controllers carries out one line, so a press and its release
// are two changes, never one that SDL would not see; after "attach" the script
// waits until the game has opened the controller. A line it cannot carry out is
// reported on standard error and skipped.
class CScriptedController : public IScriptedDevice
{
public:
    // Null when the file cannot be opened (said on standard error). Needs SDL's
    // joystick subsystem.
    static std::unique_ptr<CScriptedController> Open(const std::string& scriptFile);
    ~CScriptedController() override;

    CScriptedController(const CScriptedController&) = delete;
    CScriptedController& operator=(const CScriptedController&) = delete;

    // Carries out the next whole line of the script, if one was added, before
    // SDL reads the controllers, so that the reading reports what it did.
    void Play() override;

private:
    explicit CScriptedController(int file);
    void Carry(const std::string& line);

    int m_file;
    std::string m_partial;  // a line whose end has not been written yet
    SDL_Joystick* m_joystick = nullptr;
};

// Attaches one of SDL's virtual controllers, with every button and axis of SDL's
// game controller, and opens it to set them; null when SDL cannot.
SDL_Joystick* AttachVirtualController();
// Closes a virtual controller and takes it away (SDL reports it removed); null
// is left as it is.
void DetachVirtualController(SDL_Joystick*& joystick);
