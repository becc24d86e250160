#include "app/TestHooks.h"

#include <cstdlib>
#include <string>

#include "game/ShapeDeal.h"
#include "platform/MessageLine.h"

namespace
{
// The text of an environment variable, or empty when it is unset.
std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

CGameMatrix::DealFactory DealFromEnvironment()
{
    const std::string text = Variable("KOLVANE_DEAL");
    if (text.empty())
        return {};
    if (!ParseShapeDeal(text))
    {
        WriteMessageLine("kolvane: KOLVANE_DEAL=" + text +
                         " is no deal (shape letters IOSZTJL, or a seed); the shapes come shuffled");
        return {};
    }
    // Parsed afresh for every game, so that each one deals from the start.
    return [text] { return ParseShapeDeal(text); };
}
}  // namespace

STestHooks ChooseTestHooks()
{
    STestHooks hooks;
    hooks.newGameDeal = DealFromEnvironment();
    const std::string script = Variable("KOLVANE_SCRIPTED_CONTROLLER");
    if (!script.empty())
        hooks.platform.scriptedController = [script] { return CreateScriptedController(script); };
    return hooks;
}
