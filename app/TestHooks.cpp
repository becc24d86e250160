/*
 * Reads the test switches from environment variables and packs them as functions that run later,
 * when a game starts, the platform is made or the window is up. Each function holds its own copy
 * of the text it needs, since the strings read here are gone by then.
 */
#include "app/TestHooks.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/FrameLoop.h"
#include "game/ShapeDeal.h"
#include "platform/MessageLine.h"

namespace
{
// The text of an environment variable, or empty when it is unset.
std::string Variable(const char* name)
{
    // getenv gives null for an unset variable, from which a std::string must not be built.
    const char* value = std::getenv(name);
    return value ? value : "";
}

CGameMatrix::DealFactory DealFromEnvironment()
{
    const std::string text = Variable("KOLVANE_DEAL");
    if (text.empty())
        return {};
    // This parse only checks the text, so a bad deal is reported once, at start.
    if (!ParseShapeDeal(text))
    {
        WriteMessageLine("kolvane: KOLVANE_DEAL=" + text +
                         " is no deal (shape letters IOSZTJL, or a seed); the shapes come shuffled");
        return {};
    }
    // Parsed afresh for every game, so that each one deals from the start.
    return [text] { return ParseShapeDeal(text); };
}

std::function<void(SFrameDrawing&)> FrameLogFromEnvironment()
{
    const std::string name = Variable("KOLVANE_FRAME_LOG");
    if (name.empty())
        return {};
    return [name](SFrameDrawing& drawing)
    {
        std::FILE* file = std::fopen(name.c_str(), "w");
        if (!file)
        {
            WriteMessageLine("kolvane: KOLVANE_FRAME_LOG=" + name + " cannot be written; the frames go unlogged");
            return;
        }
        // Shared because a std::function must be copyable; the file closes with the last copy.
        const std::shared_ptr<std::FILE> log(file, std::fclose);
        // The capture takes the old finish before the assignment replaces it, so the call inside
        // reaches the original drawing.
        drawing.finish = [log, finish = drawing.finish]
        {
            const bool shown = finish();
            std::fputc(shown ? 'S' : '.', log.get());
            // Flushed every frame, so the log can be read while the program runs.
            std::fflush(log.get());
            return shown;
        };
    };
}
}  // namespace

STestHooks ChooseTestHooks()
{
    STestHooks hooks;
    hooks.newGameDeal = DealFromEnvironment();
    hooks.wrapFrameDrawing = FrameLogFromEnvironment();
    const std::string script = Variable("KOLVANE_SCRIPTED_CONTROLLER");
    if (!script.empty())
        hooks.platform.scriptedController = [script] { return CreateScriptedController(script); };
    return hooks;
}
