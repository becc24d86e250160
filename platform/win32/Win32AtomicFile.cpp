#include "platform/AtomicFile.h"

#include <cstdio>

#include "platform/win32/WindowsApi.h"

namespace
{
// Creates a file of a name no other file has, beside fileName ("<name>.XXXXXX"),
// open for writing. INVALID_HANDLE_VALUE when none can be made.
HANDLE CreateTemporarySibling(const std::string& fileName, std::string& tempName)
{
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".%06lX",
                      (GetCurrentProcessId() * 7919ul + GetTickCount() + ++counter) & 0xFFFFFFul);
        tempName = fileName + suffix;
        const HANDLE file =
            CreateFileA(tempName.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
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
}  // namespace

bool WriteFileAtomically(const std::string& fileName, const std::string& content)
{
    std::string tempName;
    const HANDLE file = CreateTemporarySibling(fileName, tempName);
    if (file == INVALID_HANDLE_VALUE)
        return false;

    const bool written = WriteAll(file, content) && FlushFileBuffers(file);
    const bool closed = CloseHandle(file) != 0;
    // The move replaces the old file in one step, and returns only once it is on disk.
    if (!written || !closed ||
        !MoveFileExA(tempName.c_str(), fileName.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    {
        DeleteFileA(tempName.c_str());
        return false;
    }
    return true;
}
