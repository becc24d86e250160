/*
 * Starts an Xvfb child process and ties its life to the object's. The constructor forks, and the
 * child runs Xvfb with the write end of a pipe. The parent reads the display number from the other
 * end, one character at a time up to the newline, and turns it into the display name. The
 * destructor ends the child and reaps it.
 */
#include "tests/e2e/XvfbServer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "tests/support/WaitUntil.h"

CXvfbServer::CXvfbServer(int width, int height, int depth)
{
    int fds[2];
    if (pipe(fds) != 0)
    {
        ADD_FAILURE() << "pipe failed";
        return;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth);
    const std::string fd = std::to_string(fds[1]);
    const pid_t pid = fork();
    if (pid == 0)
    {
        close(fds[0]);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        // -displayfd: Xvfb picks a free display itself and writes its number
        // once it accepts connections.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    // With the parent's copy closed, the child's end of the pipe closes when Xvfb exits, so read
    // returns 0 instead of waiting until the deadline.
    close(fds[1]);
    if (pid < 0)
    {
        close(fds[0]);
        ADD_FAILURE() << "fork failed";
        return;
    }
    m_pid = pid;

    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline)
    {
        pollfd wait{fds[0], POLLIN, 0};
        // Waits in slices of 100 ms so that the deadline is checked again even when nothing
        // arrives.
        if (poll(&wait, 1, 100) <= 0)
            continue;
        char c = 0;
        if (read(fds[0], &c, 1) != 1)
            break;  // Xvfb ended without a display number
        if (c == '\n')
            break;
        number += c;
    }
    close(fds[0]);
    if (number.empty())
    {
        ADD_FAILURE() << "Xvfb did not start (is it installed?)";
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
        return;
    }
    m_display = ":" + number;
}

CXvfbServer::~CXvfbServer()
{
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    // waitpid with WNOHANG returns 0 while the child still runs; any other result ends the wait.
    if (!WaitUntil([this] { return waitpid(m_pid, nullptr, WNOHANG) != 0; }, std::chrono::seconds(10),
                   std::chrono::milliseconds(10)))
    {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
}
