#pragma once

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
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

// Takes away root's power to read and write everything, for this process and
// what it starts: it keeps its user, so a file or folder it owns is reached
// through the owner's permission bits, whoever runs the test (root or not, in a
// folder that others cannot enter). True when the process has no such power left.
inline bool DropRootPowers()
{
    // The bounding set first, so that a program started after this gains none back.
    for (int capability = 0; capability < 64; ++capability) prctl(PR_CAPBSET_DROP, capability, 0, 0, 0);
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct none[2] = {};
    return syscall(SYS_capset, &header, none) == 0;
}
