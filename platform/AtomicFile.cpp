#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace
{
std::string FolderOf(const std::string& fileName)
{
    const std::string::size_type slash = fileName.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return fileName.substr(0, slash);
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
}  // namespace

bool WriteFileAtomically(const std::string& fileName, const std::string& content)
{
    std::vector<char> tempName(fileName.begin(), fileName.end());
    for (const char c : std::string(".XXXXXX")) tempName.push_back(c);
    tempName.push_back('\0');

    const int fd = mkstemp(tempName.data());
    if (fd < 0)
        return false;
    // mkstemp makes the file readable by its owner only; a score file is an ordinary one.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);

    const bool written = WriteAll(fd, content) && fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    if (!written || !closed || std::rename(tempName.data(), fileName.c_str()) != 0)
    {
        unlink(tempName.data());
        return false;
    }

    // The rename itself lives in the folder: flush that too, so the new name survives a crash.
    const int folder = open(FolderOf(fileName).c_str(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0)
    {
        fsync(folder);
        close(folder);
    }
    return true;
}
