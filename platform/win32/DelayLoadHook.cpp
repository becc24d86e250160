// opengl32 and winmm are delay-loaded (CMakeLists.txt): the first call into one
// loads it, through the hook below, from the system folder alone. The game loads
// each itself before its first call (the rendering context, the sound output) and
// stops cleanly when it is not there; the hook then finds it loaded already.
#include "platform/win32/IncludeWindows.h"
#include "platform/win32/SystemLibraries.h"

#include <delayimp.h>

namespace
{
FARPROC WINAPI LoadFromSystemFolder(unsigned notification, PDelayLoadInfo info)
{
    if (notification != dliNotePreLoadLibrary || !info || !info->szDll)
        return nullptr;
    return reinterpret_cast<FARPROC>(LoadSystemLibrary(info->szDll));
}
}  // namespace

// Read by the delay-load helper of mingw-w64's runtime before each load (declared
// extern "C" by <delayimp.h>).
PfnDliHook __pfnDliNotifyHook2 = &LoadFromSystemFolder;
