#include "platform/Platform.h"

#include <cassert>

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
