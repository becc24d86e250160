#pragma once

#include <sys/types.h>

#include <string>

// A private X server (Xvfb) for one test, so that end-to-end tests neither
// disturb the developer's desktop nor each other when they run in parallel.
// It has no window manager: windows sit exactly where their program puts them.
class CXvfbServer
{
public:
    // Starts Xvfb with one screen of width x height at depth bits and waits until it
    // accepts connections. Fails the calling test (and is not running) when that
    // takes more than 30 s or Xvfb cannot be started.
    CXvfbServer(int width = 800, int height = 600, int depth = 24);
    // Stops the server.
    ~CXvfbServer();

    CXvfbServer(const CXvfbServer&) = delete;
    CXvfbServer& operator=(const CXvfbServer&) = delete;

    bool IsRunning() const { return m_pid > 0; }
    // The display name to put in DISPLAY, for example ":93".
    const std::string& Display() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_display;
};
