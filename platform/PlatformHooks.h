#pragma once

#include <functional>
#include <memory>
#include <string>

// What a program built with the test hooks can ask of the system's platform, so
// that a test plays the real program with a device of its own. The shipped
// program asks nothing (app/NoTestHooks.cpp); app/TestHooks.cpp chooses.

// A device played from a script in place of a player's: the back end calls Play
// each time before it reads its devices, so that the reading reports what the
// script did.
class IScriptedDevice
{
public:
    virtual ~IScriptedDevice() = default;
    virtual void Play() = 0;
};

struct SPlatformHooks
{
    // Makes the scripted game controller when the back end starts its
    // controllers; empty, or giving null, for none.
    std::function<std::unique_ptr<IScriptedDevice>()> scriptedController;
};

// The game controller played from the lines added to scriptFile while the game
// runs (the SDL back end attaches one of SDL's virtual controllers; see
// platform/sdl/ScriptedController.h). Null, said on standard error, when the file
// cannot be opened or the system has no such controller. Defined by each back
// end, only in builds with the test hooks.
std::unique_ptr<IScriptedDevice> CreateScriptedController(const std::string& scriptFile);
