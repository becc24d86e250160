// A stand-in xinput1_4.dll that tests plant beside a program, also under the names
// of other system DLLs: a game that loads it would run it. Loaded, it says so
// with the export KolvaneStandIn and with a file beside itself, its own name and
// ".loaded" ("xinput1_4.dll.loaded"), in a folder of any name.
#include <string>

#include "platform/win32/IncludeWindows.h"

extern "C" __declspec(dllexport) int KolvaneStandIn()
{
    return 1;
}

extern "C" __declspec(dllexport) DWORD WINAPI XInputGetState(DWORD, void*)
{
    return ERROR_DEVICE_NOT_CONNECTED;
}

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
    {
        wchar_t file[MAX_PATH];
        const DWORD length = GetModuleFileNameW(self, file, MAX_PATH);
        if (length > 0 && length < MAX_PATH)
        {
            const std::wstring marker = std::wstring(file, length) + L".loaded";
            const HANDLE written =
                CreateFileW(marker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (written != INVALID_HANDLE_VALUE)
                CloseHandle(written);
        }
    }
    return TRUE;
}
