#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

// Runs work in a forked copy of the test process and says whether it returned
// true there: for work that changes what the whole process is (its user, its
// mounts) and must not outlive the test. The child ends with _exit, so none of
// the parent's exit handlers run in it; it makes no gtest assertions.
inline bool RunInChild(const std::function<bool()>& work)
{
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0)
        _exit(work() ? 0 : 1);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The user "nobody", for work that must run without root's power to read and
// write everything. True when the process is not root in the first place.
inline bool BecomeNobody()
{
    constexpr uid_t kNobody = 65534;
    constexpr gid_t kNoGroup = 65534;
    if (geteuid() != 0)
        return true;
    return setgroups(0, nullptr) == 0 && setgid(kNoGroup) == 0 && setuid(kNobody) == 0;
}
