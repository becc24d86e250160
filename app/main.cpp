#include <cstdio>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/FrameLoop.h"
#include "app/TestHooks.h"
#include "platform/Exception.h"
#include "platform/Platform.h"
#include "states/ScoreFile.h"

int main(int argc, char** argv)
{
    StartupOptions options;
    ParseCommandLine(SystemCommandLine(argc, argv), options);
    // Asked only about the program: answered before any window or device is
    // opened, and before anything of the game is made.
    if (options.request != EStartupRequest::Play)
    {
        const std::string answer = options.request == EStartupRequest::ShowVersion ? VersionText() : HelpText();
        if (WriteStartupAnswer("Kolvane", answer))
            return 0;
        std::fputs("kolvane: cannot write to standard output\n", stderr);
        return 1;
    }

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
        // A save killed half-way (the game closed by force, the machine gone off)
        // leaves its new file beside the scores; it goes before the first frame.
        CScoreFile(platform->GetScoreFileName()).RemoveSaveLeftovers();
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
