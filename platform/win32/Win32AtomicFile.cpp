#include "platform/AtomicFile.h"

#include <algorithm>
#include <cstdio>

#include "platform/win32/IncludeWindows.h"
#include "platform/win32/WideText.h"

namespace
{
// The new file is "name.saving-" and six hexadecimal digits, as on POSIX: the
// word keeps the name apart from the player's own files beside it, so that the
// leftovers of a killed save can be told and removed.
constexpr char kTempMarker[] = ".saving-";
constexpr std::size_t kTempSuffixLength = 6;
// The lock file beside the scores: "name.lock", gone with its last handle.
constexpr char kLockSuffix[] = ".lock";

// Creates a file of a name no other file has, beside fileName, open for writing
// and shared with nobody while it is written. INVALID_HANDLE_VALUE when none can
// be made.
HANDLE CreateTemporarySibling(const std::string& fileName, std::string& tempName)
{
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%06lX",
                      (GetCurrentProcessId() * 7919ul + GetTickCount() + ++counter) & 0xFFFFFFul);
        tempName = fileName + kTempMarker + suffix;
        const HANDLE file = CreateFileW(WidenUtf8(tempName).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS)
            return file;
    }
    return INVALID_HANDLE_VALUE;
}

bool WriteAll(HANDLE file, const std::string& content)
{
    const char* data = content.data();
    std::string::size_type left = content.size();
    while (left > 0)
    {
        const DWORD chunk = left > 0x40000000u ? 0x40000000u : static_cast<DWORD>(left);
        DWORD written = 0;
        if (!WriteFile(file, data, chunk, &written, nullptr) || written == 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

bool IsTempCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// Whether name (in the score file's folder) is a save's new file: "name.saving-"
// and six letters or digits, or, as the game's earlier saves named them,
// "name." and six hexadecimal digits.
bool IsSaveFileName(const std::string& name, const std::string& baseName)
{
    const std::string marked = baseName + kTempMarker;
    if (name.size() == marked.size() + kTempSuffixLength && _strnicmp(name.c_str(), marked.c_str(), marked.size()) == 0)
        return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(marked.size()), name.end(), IsTempCharacter);
    const std::string dotted = baseName + ".";
    if (name.size() == dotted.size() + kTempSuffixLength && _strnicmp(name.c_str(), dotted.c_str(), dotted.size()) == 0)
        return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(dotted.size()), name.end(), IsHexDigit);
    return false;
}

// Moves the written file over the old one in one step, returning only once it is
// on disk. Another game that is reading the old file (a screen opening the table
// reads it without the lock) keeps it from being replaced for the moment of its
// read, so a refusal is tried again for a while before the save fails.
bool ReplaceWithTemporary(const std::string& tempName, const std::string& fileName)
{
    constexpr DWORD kReaderWaitMs = 2000;
    const std::wstring from = WidenUtf8(tempName);
    const std::wstring to = WidenUtf8(fileName);
    const DWORD start = GetTickCount();
    for (;;)
    {
        if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        const DWORD error = GetLastError();
        if ((error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED) ||
            GetTickCount() - start >= kReaderWaitMs)
            return false;
        Sleep(5);
    }
}

// A save that was killed half-way leaves its new file behind. A save still at
// work holds its new file open, shared with nobody, so deleting that one fails
// and it stays.
void RemoveLeftovers(const std::string& fileName)
{
    const std::string::size_type slash = fileName.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1);
    const std::string baseName = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(WidenUtf8(fileName + ".*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do
    {
        const std::string name = NarrowToUtf8(found.cFileName);
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && IsSaveFileName(name, baseName))
            DeleteFileW(WidenUtf8(folder + name).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
}
}  // namespace

bool WriteFileAtomically(const std::string& fileName, const std::string& content)
{
    RemoveLeftovers(fileName);
    std::string tempName;
    const HANDLE file = CreateTemporarySibling(fileName, tempName);
    if (file == INVALID_HANDLE_VALUE)
        return false;

    const bool written = WriteAll(file, content) && FlushFileBuffers(file);
    const bool closed = CloseHandle(file) != 0;
    if (!written || !closed || !ReplaceWithTemporary(tempName, fileName))
    {
        DeleteFileW(WidenUtf8(tempName).c_str());
        return false;
    }
    return true;
}

void RemoveSaveLeftovers(const std::string& fileName)
{
    // Only under the lock: a save holds it from its new file's creation to the
    // move, between which the new file is closed and could be deleted. A folder
    // where no lock file can be made takes no new files either, so it has none.
    const CSaveLock lock(fileName, 0);
    if (lock.IsHeld())
        RemoveLeftovers(fileName);
}

CSaveLock::CSaveLock(const std::string& fileName, unsigned waitMs)
{
    // A byte locked in a lock file beside the scores. The file stays (hidden):
    // a lock file deleted by its last holder could be opened by a second game
    // just before it goes and created anew by a third, and both would think they
    // held it. The lock goes with its handle, also when the game is killed.
    const std::string lockName = fileName + kLockSuffix;
    const HANDLE lock = CreateFileW(WidenUtf8(lockName).c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_HIDDEN, nullptr);
    // No such folder, or a folder that takes no files: the save goes ahead unlocked.
    if (lock == INVALID_HANDLE_VALUE)
        return;
    m_handle = reinterpret_cast<std::intptr_t>(lock);
    const DWORD start = GetTickCount();
    for (;;)
    {
        OVERLAPPED first{};
        if (LockFileEx(lock, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &first))
        {
            m_held = true;
            return;
        }
        if (GetLastError() != ERROR_LOCK_VIOLATION && GetLastError() != ERROR_IO_PENDING)
            return;
        if (GetTickCount() - start >= waitMs)
        {
            m_timedOut = true;
            return;
        }
        // Another game is saving, which takes a few milliseconds.
        Sleep(5);
    }
}

CSaveLock::~CSaveLock()
{
    if (m_handle == -1)
        return;
    const HANDLE lock = reinterpret_cast<HANDLE>(m_handle);
    if (m_held)
    {
        OVERLAPPED first{};
        UnlockFileEx(lock, 0, 1, 0, &first);
    }
    CloseHandle(lock);
}
