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

// Why a new file could not be made, in the contract's words.
EFileWrite CauseOf(DWORD error)
{
    switch (error)
    {
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EFileWrite::NameTaken;
        case ERROR_PATH_NOT_FOUND:
        case ERROR_FILE_NOT_FOUND:
        case ERROR_INVALID_NAME:
            return EFileWrite::NoFolder;
        case ERROR_ACCESS_DENIED:
        case ERROR_WRITE_PROTECT:
            return EFileWrite::FolderReadOnly;
        default:
            return EFileWrite::Failed;
    }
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

EFileWrite WriteFileAtomically(const std::string& fileName, const std::string& content, char /*padding*/)
{
    // A folder at the name is no file to replace; a read-only file is not
    // replaced either, as a plain write could not open it.
    const DWORD attributes = GetFileAttributesW(WidenUtf8(fileName).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return EFileWrite::FileIsFolder;
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
        return EFileWrite::FileReadOnly;

    RemoveLeftovers(fileName);
    std::string tempName;
    const HANDLE file = CreateTemporarySibling(fileName, tempName);
    if (file == INVALID_HANDLE_VALUE)
        return CauseOf(GetLastError());

    const bool written = WriteAll(file, content) && FlushFileBuffers(file);
    const bool closed = CloseHandle(file) != 0;
    if (!written || !closed || !ReplaceWithTemporary(tempName, fileName))
    {
        DeleteFileW(WidenUtf8(tempName).c_str());
        return EFileWrite::Failed;
    }
    return EFileWrite::Written;
}

EFileWrite CopyToNewFile(const std::string& fileName, const std::string& copyName)
{
    const HANDLE from =
        CreateFileW(WidenUtf8(fileName).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (from == INVALID_HANDLE_VALUE)
        return EFileWrite::Failed;
    // Written whole under a save's new-file name, which a killed copy leaves for
    // the next save's clean-up, and only then moved to the copy's name, never
    // over a file of that name.
    const std::string::size_type slash = copyName.find_last_of("/\\");
    const std::string::size_type baseStart = fileName.find_last_of("/\\");
    const std::string tempBase = (slash == std::string::npos ? std::string() : copyName.substr(0, slash + 1)) +
                                 (baseStart == std::string::npos ? fileName : fileName.substr(baseStart + 1));
    std::string tempName;
    const HANDLE to = CreateTemporarySibling(tempBase, tempName);
    if (to == INVALID_HANDLE_VALUE)
    {
        const DWORD error = GetLastError();
        CloseHandle(from);
        return CauseOf(error);
    }
    std::string block(64 * 1024, '\0');
    bool copied = true;
    for (;;)
    {
        DWORD got = 0;
        if (!ReadFile(from, block.data(), static_cast<DWORD>(block.size()), &got, nullptr))
        {
            copied = false;
            break;
        }
        if (got == 0)
            break;
        if (!WriteAll(to, block.substr(0, got)))
        {
            copied = false;
            break;
        }
    }
    CloseHandle(from);
    copied = FlushFileBuffers(to) && copied;
    copied = CloseHandle(to) && copied;
    EFileWrite result = EFileWrite::Failed;
    if (copied)
    {
        if (MoveFileExW(WidenUtf8(tempName).c_str(), WidenUtf8(copyName).c_str(), MOVEFILE_WRITE_THROUGH))
            return EFileWrite::Written;
        const DWORD error = GetLastError();
        if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
            result = EFileWrite::NameTaken;
    }
    DeleteFileW(WidenUtf8(tempName).c_str());
    return result;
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
