#include "platform/win32/SystemLibraries.h"

#include <string>

#include "platform/win32/WideText.h"

namespace
{
// Both come with Windows 8, and with Windows 7 once its update KB2533623 is in.
constexpr DWORD kSearchSystem32 = 0x00000800;  // LOAD_LIBRARY_SEARCH_SYSTEM32
using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);
}  // namespace

void UseSafeLibrarySearch()
{
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    const auto setDefault = kernel ? reinterpret_cast<SetDefaultDllDirectoriesFunction>(reinterpret_cast<void (*)()>(
                                         GetProcAddress(kernel, "SetDefaultDllDirectories")))
                                   : nullptr;
    if (!setDefault || !setDefault(kSearchSystem32))
        SetDllDirectoryW(L"");
}

HMODULE LoadSystemLibrary(const char* fileName)
{
    const std::wstring name = WidenUtf8(fileName);
    if (const HMODULE library = LoadLibraryExW(name.c_str(), nullptr, kSearchSystem32))
        return library;
    // A system without the flag refuses it as a bad parameter: name the file by
    // its full path in the system folder instead.
    if (GetLastError() != ERROR_INVALID_PARAMETER)
        return nullptr;
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return nullptr;
    const std::wstring path = std::wstring(folder, length) + L'\\' + name;
    return LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}
