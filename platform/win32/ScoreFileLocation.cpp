#include "platform/win32/ScoreFileLocation.h"

#include <filesystem>
#include <system_error>

#include "platform/win32/IncludeWindows.h"
#include "platform/win32/SystemLibraries.h"
#include "platform/win32/WideText.h"

namespace
{
constexpr char kScoreFile[] = "HighScores.txt";

// FOLDERID_LocalAppData, and the call that finds it (shell32, loaded only for a
// game whose own folder cannot take the scores).
constexpr GUID kLocalAppData = {0xF1B32785, 0x6FBA, 0x4FCF, {0x9D, 0x55, 0x7B, 0x8E, 0x7F, 0x15, 0x70, 0x91}};
constexpr DWORD kCreateFolder = 0x00008000;  // KF_FLAG_CREATE
using GetKnownFolderPathFunction = HRESULT(WINAPI*)(const GUID&, DWORD, HANDLE, wchar_t**);
using FreeTaskMemoryFunction = void(WINAPI*)(void*);

template <typename Function>
Function Find(HMODULE library, const char* name)
{
    return library ? reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(library, name))) : nullptr;
}

std::string NameOf(const std::string& fileName)
{
    const std::string::size_type separator = fileName.find_last_of("\\/");
    return separator == std::string::npos ? fileName : fileName.substr(separator + 1);
}
}  // namespace

bool CanTakeFile(const std::string& fileName)
{
    const std::wstring name = WidenUtf8(fileName);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES)
    {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY)
            return true;
        // Neither written nor replaced by Windows, whoever the player is.
        if (attributes & FILE_ATTRIBUTE_READONLY)
            return false;
        const HANDLE file =
            CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_SHARING_VIOLATION)
            return false;
        // Held by another program for a moment is no refusal.
        if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
    }
    // A save writes a new file beside the scores and moves it over them, so the
    // folder must take new files too, also where the file itself is writable.
    // A file of the game's own for a moment, gone with its handle even when the
    // game is killed.
    const std::wstring probe = name + L".probe-" + std::to_wstring(GetCurrentProcessId());
    const HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_EXISTS;
    CloseHandle(file);
    return true;
}

std::string FileInFolder(const std::string& fileName, const std::string& folder)
{
    if (folder.empty())
        return fileName;
    const std::filesystem::path place(WidenUtf8(folder));
    std::error_code error;
    std::filesystem::create_directories(place, error);
    if (!std::filesystem::is_directory(place, error))
        return fileName;
    const std::filesystem::path moved = place / WidenUtf8(NameOf(fileName));
    // Fails, leaving the player's own table alone, when there is one already.
    CopyFileW(WidenUtf8(fileName).c_str(), moved.c_str(), TRUE);
    return NarrowToUtf8(moved.wstring());
}

std::string PerUserGameFolder()
{
    const HMODULE shell = LoadSystemLibrary("shell32.dll");
    const HMODULE com = LoadSystemLibrary("ole32.dll");
    const auto getFolder = Find<GetKnownFolderPathFunction>(shell, "SHGetKnownFolderPath");
    const auto freeMemory = Find<FreeTaskMemoryFunction>(com, "CoTaskMemFree");
    std::string folder;
    wchar_t* path = nullptr;
    if (getFolder && freeMemory && SUCCEEDED(getFolder(kLocalAppData, kCreateFolder, nullptr, &path)) && path)
        folder = NarrowToUtf8(path) + "\\Kolvane";
    if (path && freeMemory)
        freeMemory(path);
    // The two stay loaded: shell32 keeps threads and state of its own.
    return folder;
}

std::string LocateScoreFile()
{
    if (CanTakeFile(kScoreFile))
        return kScoreFile;
    return FileInFolder(kScoreFile, PerUserGameFolder());
}
