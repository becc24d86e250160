/*
 * Settles which folder the game's relative file names resolve against and makes it the process's
 * working folder. MoveToPlayFolder gathers the two candidates, and ChoosePlayFolder decides by
 * probing each for one picture. Paths stay UTF-8 between these functions and turn wide only for
 * the system calls. When the program's folder can't be found, the working folder stays as it is.
 */
#include "platform/win32/StartingFolder.h"

#include <vector>

#include "platform/win32/IncludeWindows.h"
#include "platform/win32/WideText.h"

namespace
{
// The menu's background: the first picture the game opens, so its absence is
// what a start from the wrong folder runs into.
constexpr const char* kFirstPicture = "MainBackground.png";

bool HasFirstPicture(const std::string& folder)
{
    std::string path = folder;
    // An empty folder gets no separator, so the bare name is looked up in the current working
    // folder, not at the drive's root.
    if (!path.empty() && path.back() != '\\' && path.back() != '/')
        path += '\\';
    path += kFirstPicture;
    const DWORD attributes = GetFileAttributesW(WidenUtf8(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string WorkingFolder()
{
    const DWORD length = GetCurrentDirectoryW(0, nullptr);
    if (length == 0)
        return {};
    std::vector<wchar_t> buffer(length);
    const DWORD written = GetCurrentDirectoryW(length, buffer.data());
    // Success returns the length without the terminator, so less than length; a larger value means
    // the path grew between the calls.
    return written > 0 && written < length ? NarrowToUtf8(std::wstring(buffer.data(), written)) : std::string();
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
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;)
    {
        const DWORD written = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (written == 0)
            return {};
        // A truncated name returns the whole buffer size: 260 of 260 means another round with 520.
        if (written < buffer.size())
        {
            const std::string file = NarrowToUtf8(std::wstring(buffer.data(), written));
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
        SetCurrentDirectoryW(WidenUtf8(folder).c_str());
}
