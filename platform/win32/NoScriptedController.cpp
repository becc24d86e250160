#include "platform/MessageLine.h"
#include "platform/PlatformHooks.h"

// The XInput controllers have no virtual stand-in that a script could play.
std::unique_ptr<IScriptedDevice> CreateScriptedController(const std::string& scriptFile)
{
    WriteMessageLine("kolvane: no scripted controller on Windows; " + scriptFile + " is left aside");
    return nullptr;
}
