#pragma once

#include <cstdint>
#include <string>

// Replaces the file fileName with content so that no crash or failure can leave
// it half written: the bytes go to a new file in the same folder, which is
// flushed to disk and renamed over fileName. On any failure fileName stays as it
// was, the new file is removed, and the result is false.
//
// As a plain write would: a symbolic link keeps pointing where it did and the
// file it points to is replaced; the file keeps its permissions and owner; a
// file that cannot be opened for writing (or is no ordinary file) is not
// replaced; and when the folder takes no new file but the file is writable, the
// file is truncated and written in place. The new file is named
// "name.saving-XXXXXX" and stays locked until it has its final name; such files
// that a killed save left beside the file are removed by the next save (call it
// holding the file's CSaveLock, so that no other save is half-way).
bool WriteFileAtomically(const std::string& fileName, const std::string& content);

// Removes what killed saves of fileName left beside it, and nothing of a save
// still being written. Takes the file's CSaveLock for it, without waiting: while
// another game holds it, that game's save clears up instead. Do not call it
// holding the lock.
void RemoveSaveLeftovers(const std::string& fileName);

// The exclusive lock that games sharing a file take around their re-read, merge
// and replacement of it, so that no save is lost to another made at the same
// moment. It is the folder's (the file's own when the folder cannot be opened)
// on POSIX, and a byte of a hidden lock file beside it ("name.lock") on Windows;
// it is released when the object goes, or when the process ends however it ends.
// Two objects lock each other out even in one process.
class CSaveLock
{
public:
    // Waits up to waitMs milliseconds for the lock.
    CSaveLock(const std::string& fileName, unsigned waitMs);
    ~CSaveLock();
    CSaveLock(const CSaveLock&) = delete;
    CSaveLock& operator=(const CSaveLock&) = delete;

    // Whether the lock is held.
    bool IsHeld() const { return m_held; }
    // Whether another holder kept the lock for the whole wait. A lock that the
    // system cannot give at all (no such folder, a file system without locks) is
    // neither held nor timed out: the save goes ahead unlocked and fails or
    // succeeds on its own.
    bool TimedOut() const { return m_timedOut; }

private:
    std::intptr_t m_handle = -1;  // the locked descriptor, or the lock file's handle on Windows
    bool m_held = false;
    bool m_timedOut = false;
};
