#include "platform/Platform.h"

#include <cassert>

#include "platform/MessageLine.h"

namespace
{
IPlatform* g_platform = nullptr;
}

void InstallPlatform(IPlatform* platform)
{
    g_platform = platform;
}

IPlatform& Platform()
{
    assert(g_platform && "no platform installed");
    return *g_platform;
}

bool IsPlatformInstalled()
{
    return g_platform != nullptr;
}

void CloseMainWindow(IPlatform& platform, bool fullscreen)
{
    if (fullscreen)
    {
        platform.RestoreDisplayMode();
        platform.ShowCursor(true);
    }
    platform.DestroyRenderingContext();
    platform.DestroyMainWindow();
}

void ShowFatalError(IPlatform& platform, const std::string& caption, const std::string& text)
{
    WriteMessageLine(caption + ": " + text);
    // A failed start-up leaves its window behind, perhaps in full screen with the
    // mode changed and the cursor hidden; left on screen it would sit over the box.
    CloseMainWindow(platform, true);
    platform.ShowErrorBox(caption, text);
}
