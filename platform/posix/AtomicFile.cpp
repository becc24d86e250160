#include "platform/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

namespace
{
// The new file is "name.saving-" and six characters from mkstemp. The word keeps
// the name apart from the player's own files beside it ("name.backup"), so that
// the leftovers of a killed save can be told and removed.
constexpr char kTempMarker[] = ".saving-";
constexpr char kTempPattern[] = "XXXXXX";
constexpr std::size_t kTempPatternLength = sizeof kTempPattern - 1;
// As many links as the system itself follows before it gives up (ELOOP).
constexpr int kMaxLinks = 40;

std::string FolderOf(const std::string& fileName)
{
    const std::string::size_type slash = fileName.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return fileName.substr(0, slash);
}

std::string BaseNameOf(const std::string& fileName)
{
    const std::string::size_type slash = fileName.rfind('/');
    return slash == std::string::npos ? fileName : fileName.substr(slash + 1);
}

// The file a chain of symbolic links ends at (which need not exist yet), or
// fileName itself when it is no link. Empty when the chain does not end.
std::string FollowLinks(std::string fileName)
{
    for (int links = 0; links <= kMaxLinks; ++links)
    {
        struct stat info
        {
        };
        if (lstat(fileName.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return fileName;
        std::vector<char> target(PATH_MAX + 1);
        const ssize_t length = readlink(fileName.c_str(), target.data(), target.size() - 1);
        if (length <= 0)
            return {};
        const std::string next(target.data(), static_cast<std::size_t>(length));
        fileName = next[0] == '/' || fileName.find('/') == std::string::npos ? next : FolderOf(fileName) + "/" + next;
    }
    return {};
}

bool IsTempCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Whether no save holds the new file at path any more: a save locks its new file
// from its making to its rename, so one that can be locked is a dead save's.
// One that cannot be opened to ask is taken as dead too, as before these locks:
// the callers hold the folder's lock, which every save holds while it writes.
bool IsDeadSave(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return errno != ENOENT;
    int locked;
    do locked = flock(fd, LOCK_SH | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    const bool busy = locked != 0 && errno == EWOULDBLOCK;
    close(fd);
    return !busy;
}

// A save that was killed half-way leaves its new file behind; nothing else makes
// such names beside the file, so they are removed, but for those of a save still
// at work.
void RemoveLeftovers(const std::string& fileName)
{
    const std::string folder = FolderOf(fileName);
    const std::string prefix = BaseNameOf(fileName) + kTempMarker;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* item = readdir(dir))
    {
        const std::string name = item->d_name;
        if (name.size() != prefix.size() + kTempPatternLength || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        bool matches = true;
        for (std::size_t i = prefix.size(); i < name.size(); ++i) matches = matches && IsTempCharacter(name[i]);
        const std::string path = folder + "/" + name;
        struct stat info
        {
        };
        if (matches && lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && IsDeadSave(path))
            unlink(path.c_str());
    }
    closedir(dir);
}

bool WriteAll(int fd, const std::string& content)
{
    const char* data = content.data();
    std::string::size_type left = content.size();
    while (left > 0)
    {
        const ssize_t written = write(fd, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= static_cast<std::string::size_type>(written);
    }
    return true;
}

int OpenForWriting(const std::string& fileName, int flags)
{
    int fd;
    do fd = open(fileName.c_str(), O_WRONLY | O_CLOEXEC | flags);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// Why a file or folder could not be opened or made, in the caller's words.
EFileWrite CauseOf(int error, EFileWrite denied)
{
    switch (error)
    {
        case EACCES:
        case EPERM:
            return denied;
        case EROFS:
            return EFileWrite::FolderReadOnly;
        case ENOENT:
        case ENOTDIR:
            return EFileWrite::NoFolder;
        case EEXIST:
            return EFileWrite::NameTaken;
        case EISDIR:
            return EFileWrite::FileIsFolder;
        default:
            return EFileWrite::Failed;
    }
}

// What a plain write does when no new file can be made beside the old one, in
// an order that a kill at any moment leaves a file that reads as the old
// content or the new one: the new bytes and padding over all the old ones in one
// write, a flush, then the cut to length and a flush.
EFileWrite WriteInPlace(const std::string& fileName, const std::string& content, char padding)
{
    const int fd = OpenForWriting(fileName, 0);
    if (fd < 0)
        return CauseOf(errno, EFileWrite::FileReadOnly);
    struct stat info
    {
    };
    bool written = fstat(fd, &info) == 0;
    const std::size_t oldSize = written ? static_cast<std::size_t>(info.st_size) : 0;
    if (written && oldSize > content.size())
    {
        std::string padded = content;
        padded.resize(oldSize, padding);
        written = WriteAll(fd, padded) && fsync(fd) == 0 && ftruncate(fd, static_cast<off_t>(content.size())) == 0;
    }
    else if (written)
    {
        written = WriteAll(fd, content);
    }
    written = written && fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    return written && closed ? EFileWrite::Written : EFileWrite::Failed;
}

// Flushes a folder, so that a name made or changed in it survives a crash.
void FlushFolder(const std::string& folderName)
{
    const int folder = open(folderName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0)
    {
        fsync(folder);
        close(folder);
    }
}
}  // namespace

EFileWrite WriteFileAtomically(const std::string& fileName, const std::string& content, char padding)
{
    const std::string target = FollowLinks(fileName);
    if (target.empty())
        return EFileWrite::Failed;

    // The new file takes the old one's permissions and owner. A file the player
    // may not write is not replaced either, as a plain write could not open it.
    struct stat old
    {
    };
    const bool exists = stat(target.c_str(), &old) == 0;
    if (exists)
    {
        if (!S_ISREG(old.st_mode))
            return EFileWrite::FileIsFolder;
        const int probe = OpenForWriting(target, 0);
        if (probe < 0)
            return CauseOf(errno, EFileWrite::FileReadOnly);
        close(probe);
    }

    RemoveLeftovers(target);
    std::vector<char> tempName(target.begin(), target.end());
    for (const char c : std::string(kTempMarker) + kTempPattern) tempName.push_back(c);
    tempName.push_back('\0');

    const int fd = mkstemp(tempName.data());
    if (fd < 0)
    {
        // The folder is closed to new files but the file itself is writable.
        if (exists && (errno == EACCES || errno == EPERM || errno == EROFS))
            return WriteInPlace(target, content, padding);
        return CauseOf(errno, EFileWrite::FolderReadOnly);
    }
    // Locked until it has the file's name, so that another game's clean-up
    // leaves it alone; the second descriptor keeps the lock past the close whose
    // result the save needs before the rename.
    flock(fd, LOCK_EX | LOCK_NB);
    const int lockFd = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (exists)
    {
        // Owner first: changing it may clear the set-id bits that the mode then restores.
        [[maybe_unused]] const int owned = fchown(fd, old.st_uid, old.st_gid);
        fchmod(fd, old.st_mode & 07777);
    }
    else
    {
        // mkstemp makes the file readable by its owner only; a new score file is an ordinary one.
        const mode_t mask = umask(0);
        umask(mask);
        fchmod(fd, 0666 & ~mask);
    }

    const bool written = WriteAll(fd, content) && fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    const bool renamed = written && closed && std::rename(tempName.data(), target.c_str()) == 0;
    if (!renamed)
        unlink(tempName.data());
    if (lockFd >= 0)
        close(lockFd);
    if (!renamed)
        return EFileWrite::Failed;

    // The rename itself lives in the folder: flush that too, so the new name survives a crash.
    FlushFolder(FolderOf(target));
    return EFileWrite::Written;
}

EFileWrite CopyToNewFile(const std::string& fileName, const std::string& copyName)
{
    int from;
    do from = open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    while (from < 0 && errno == EINTR);
    if (from < 0)
        return EFileWrite::Failed;
    // Written whole under a save's new-file name, which a killed copy leaves for
    // the next save's clean-up, and only then given the copy's name.
    std::string tempName = FolderOf(copyName) + "/" + BaseNameOf(fileName) + kTempMarker + kTempPattern;
    const int to = mkstemp(tempName.data());
    if (to < 0)
    {
        const int error = errno;
        close(from);
        return CauseOf(error, EFileWrite::FolderReadOnly);
    }
    flock(to, LOCK_EX | LOCK_NB);
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(to, 0666 & ~mask);
    std::string block(64 * 1024, '\0');
    bool copied = true;
    for (;;)
    {
        const ssize_t got = read(from, block.data(), block.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
        {
            copied = got == 0;
            break;
        }
        if (!WriteAll(to, block.substr(0, static_cast<std::size_t>(got))))
        {
            copied = false;
            break;
        }
    }
    close(from);
    copied = fsync(to) == 0 && copied;
    // Never over a file of that name: a link fails when the name is taken, and
    // so does the rename that stands in for it where files have no links.
    EFileWrite result = EFileWrite::Failed;
    bool moved = false;
    if (copied)
    {
        if (link(tempName.c_str(), copyName.c_str()) == 0)
            result = EFileWrite::Written;
        else if (errno == EEXIST)
            result = EFileWrite::NameTaken;
        else if (renameat2(AT_FDCWD, tempName.c_str(), AT_FDCWD, copyName.c_str(), RENAME_NOREPLACE) == 0)
        {
            result = EFileWrite::Written;
            moved = true;
        }
        else if (errno == EEXIST)
        {
            result = EFileWrite::NameTaken;
        }
    }
    if (!moved)
        unlink(tempName.c_str());
    close(to);
    if (result == EFileWrite::Written)
        FlushFolder(FolderOf(copyName));
    return result;
}

void RemoveSaveLeftovers(const std::string& fileName)
{
    const CSaveLock lock(fileName, 0);
    if (!lock.TimedOut())
    {
        const std::string target = FollowLinks(fileName);
        if (!target.empty())
            RemoveLeftovers(target);
    }
}

CSaveLock::CSaveLock(const std::string& fileName, unsigned waitMs)
{
    // Not the file itself, which each save replaces: a lock on the old file would
    // not stop a game that opens the new one. The folder stays; where it cannot
    // be opened, no new file can be made in it either and the file is written in
    // place, so the file's own lock does.
    const std::string target = FollowLinks(fileName);
    if (target.empty())
        return;
    int fd = open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        fd = open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return;
    m_handle = fd;

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;)
    {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0)
        {
            m_held = true;
            return;
        }
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            return;
        if (std::chrono::steady_clock::now() >= deadline)
        {
            m_timedOut = true;
            return;
        }
        // Another game is saving, which takes a few milliseconds.
        const timespec pause{0, 5 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
}

CSaveLock::~CSaveLock()
{
    // Closing the descriptor releases the lock.
    if (m_handle >= 0)
        close(static_cast<int>(m_handle));
}
