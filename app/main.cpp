#include <memory>

#include "app/CommandLine.h"
#include "app/FrameLoop.h"
#include "app/TestHooks.h"
#include "platform/Exception.h"
#include "platform/Platform.h"
#include "states/HighScoreTable.h"

int main(int argc, char** argv)
{
    // The game states, their fonts and the texture cache are single instances
    // destroyed at process exit, and they ask the platform whether a rendering
    // context is still current. A function-local static made before any of them
    // is destroyed after all of them, so the platform stays installed to the end.
    // The switches only tests use (none in the shipped program) are chosen first:
    // the platform is made with the devices they ask for.
    const STestHooks hooks = ChooseTestHooks();
    static const std::unique_ptr<IPlatform> platform = CreateSystemPlatform(hooks.platform);

    try
    {
        StartupOptions options;
        ParseCommandLine(SystemCommandLine(argc, argv), options);
        // A save killed half-way (the game closed by force, the machine gone off)
        // leaves its new file beside the scores; it goes before the first frame.
        CHighScoreTable(platform->GetScoreFileName()).RemoveSaveLeftovers();
        RunFrameLoop(options, hooks);
    }
    catch (const CException& error)
    {
        // The window, if it was completely built, is already torn down.
        ShowFatalError(*platform, "Error", error.what());
        return 1;
    }
    return 0;
}
