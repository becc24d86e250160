#pragma once

#include <cstdint>
#include <string>

// What became of a write of a file, and why it failed when it did.
enum class EFileWrite
{
    Written,         // the file holds the new content
    FolderReadOnly,  // the folder takes no new file (and the file, if any, cannot be written in place)
    FileReadOnly,    // the file is there but may not be written
    FileIsFolder,    // a folder (or anything but a file) stands at the name
    NoFolder,        // the folder is not there
    NameTaken,       // a new file was asked for and the name is taken
    Failed           // anything else: a full disk, a failed write, flush or rename
};

// Replaces the file fileName with content so that no crash or failure can leave
// it half written: the bytes go to a new file in the same folder, which is
// flushed to disk and renamed over fileName. On any failure fileName stays as it
// was and the new file is removed.
//
// As a plain write would: a symbolic link keeps pointing where it did and the
// file it points to is replaced; the file keeps its permissions and owner; a
// file that cannot be opened for writing (or is no ordinary file) is not
// replaced; and when the folder takes no new file but the file is writable, the
// file is written in place: content over the old bytes in one write, padded with
// padding to the old length, flushed, then cut to length and flushed again, so
// that a process killed at any moment leaves the old content or the new one
// (followed by padding until the cut). The new file is named
// "name.saving-XXXXXX" and stays locked until it has its final name; such files
// that a killed save left beside the file are removed by the next save (call it
// holding the file's CSaveLock, so that no other save is half-way).
EFileWrite WriteFileAtomically(const std::string& fileName, const std::string& content, char padding = ' ');

// Copies the file fileName to a new file copyName in the same folder, flushed to
// disk: NameTaken (and nothing written) when copyName is there already. A copy
// that fails half-way is removed.
EFileWrite CopyToNewFile(const std::string& fileName, const std::string& copyName);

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
