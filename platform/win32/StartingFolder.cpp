#include "platform/win32/StartingFolder.h"

#include <vector>

#include "platform/win32/IncludeWindows.h"

namespace
{
// The menu's background: the first picture the game opens, so its absence is
// what a start from the wrong folder runs into.
constexpr const char* kFirstPicture = "MainBackground.png";

bool HasFirstPicture(const std::string& folder)
{
    std::string path = folder;
    if (!path.empty() && path.back() != '\\' && path.back() != '/')
        path += '\\';
    path += kFirstPicture;
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string WorkingFolder()
{
    const DWORD length = GetCurrentDirectoryA(0, nullptr);
    if (length == 0)
        return {};
    std::vector<char> buffer(length);
    const DWORD written = GetCurrentDirectoryA(length, buffer.data());
    return written > 0 && written < length ? std::string(buffer.data(), written) : std::string();
}
}  // namespace

std::string ChoosePlayFolder(const std::string& workingFolder, const std::string& programFolder)
{
    if (programFolder.empty() || HasFirstPicture(workingFolder) || !HasFirstPicture(programFolder))
        return workingFolder;
    return programFolder;
}

std::string ProgramFolder()
{
    // Long paths grow the buffer until the whole name fits.
    std::vector<char> buffer(MAX_PATH);
    for (;;)
    {
        const DWORD written = GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (written == 0)
            return {};
        if (written < buffer.size())
        {
            const std::string file(buffer.data(), written);
            const size_t separator = file.find_last_of("\\/");
            return separator == std::string::npos ? std::string() : file.substr(0, separator);
        }
        buffer.resize(buffer.size() * 2);
    }
}

void MoveToPlayFolder()
{
    const std::string working = WorkingFolder();
    const std::string folder = ChoosePlayFolder(working, ProgramFolder());
    if (folder != working)
        SetCurrentDirectoryA(folder.c_str());
}
