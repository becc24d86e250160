#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tests/e2e/GameProcess.h"

// A private Wayland compositor for one test: sway on its headless back end with
// the pixman renderer (no GPU, no input devices), one output of the size and scale
// asked for, no bar, no borders, so that the one window the game opens fills the
// output. grim takes the screenshots; a virtual keyboard of the test's own
// (wayland_keyboard) presses the keys.
//
// sway refuses to run as root: run as root (as CI does), the compositor, its tools
// and the game run as an ordinary user (KOLVANE_TEST_USER, else "kolvane-tests",
// made with useradd when it does not exist), from copies in a fresh folder under
// /tmp that this user owns, with a private XDG_RUNTIME_DIR (0700). A test skips
// when sway or grim is not installed or no such user can be had:
//
//     CSwayServer sway;                                   // 800 x 600 at scale 1
//     if (!sway.SkipReason().empty())
//         GTEST_SKIP() << sway.SkipReason();
//     ASSERT_TRUE(sway.IsRunning()) << sway.Log();
//     CGameProcess game("", true, sway.Program());        // no X display
//     sway.HandOver(game.WorkingFolder());
//     ASSERT_TRUE(game.Start({}, sway.GameEnvironment()));
//     ASSERT_TRUE(sway.WaitForWindow("kolvane"));
//     sway.PressKeys("Return Left");
//     CGameProcess::Screenshot shot = sway.TakeScreenshot();
//     sway.Run({"swaymsg", "workspace", "2"});             // the focus goes away
//
// Waits poll with generous time-outs and fail softly, as CGameProcess's do.
class CSwayServer
{
public:
    // The output is width x height pixels (its mode) shown at scale: a window of
    // the whole output is width / scale x height / scale in the compositor's units.
    explicit CSwayServer(int width = 800, int height = 600, double scale = 1.0);
    // Stops the keyboard and the compositor and removes the folder.
    ~CSwayServer();

    CSwayServer(const CSwayServer&) = delete;
    CSwayServer& operator=(const CSwayServer&) = delete;

    // Why no compositor can run here (nothing installed, no ordinary user); empty
    // when it could. A compositor that could run but did not start is a failure.
    const std::string& SkipReason() const { return m_skipReason; }
    bool IsRunning() const { return m_swayPid > 0; }
    // What the compositor said (its log), for a failure message.
    std::string Log() const;

    // The Linux build's program and its run-time files, copied where the
    // compositor's user can run them, started as that user.
    CGameProcess::Program Program();
    // Gives a folder (a CGameProcess's working folder) and all in it to the
    // compositor's user.
    void HandOver(const std::string& folder) const;
    // The environment for CGameProcess::Start: SDL's Wayland driver on this
    // compositor, a home of its own, the sanitizer's suppressions; then `more`.
    std::vector<std::string> GameEnvironment(const std::vector<std::string>& more = {}) const;

    // Runs a tool (swaymsg, grim, ...) as the compositor's user against it; its
    // standard output goes to *output when given. True when it exited with 0.
    bool Run(const std::vector<std::string>& arguments, std::string* output = nullptr) const;
    // swaymsg -t get_tree: the compositor's windows, as JSON.
    std::string Tree() const;
    // Waits until a window with this app id is shown and has the focus.
    bool WaitForWindow(const std::string& appId, std::chrono::seconds timeout = CGameProcess::kTimeout) const;
    // A window's place and size in the compositor's units, read from the tree; all
    // zero when there is no such window.
    CGameProcess::Geometry WindowGeometry(const std::string& appId) const;

    // Presses and releases each key named (X keysym names: Return, Escape, Left,
    // a, ...; space-separated) on the virtual keyboard, in order; true once the
    // compositor has passed on every one.
    bool PressKeys(const std::string& keys);
    // Holds a key down or lets it go.
    bool KeyDown(const std::string& key);
    bool KeyUp(const std::string& key);

    // The whole output at its own pixels (width x height); empty when grim failed.
    CGameProcess::Screenshot TakeScreenshot() const;
    // Takes screenshots until one passes the check, or the time-out passes; the
    // last one either way.
    CGameProcess::Screenshot WaitForScreen(const std::function<bool(const CGameProcess::Screenshot&)>& check,
                                           std::chrono::seconds timeout = std::chrono::seconds(20)) const;

private:
    bool FindUser();
    bool StartCompositor(int width, int height, double scale);
    bool StartKeyboard();
    bool KeyboardCommand(const std::string& line);
    // Forks a child that becomes the compositor's user with the tools' environment
    // and runs arguments; its standard output goes to outFd (-1: /dev/null).
    pid_t Spawn(const std::vector<std::string>& arguments, int inFd, int outFd) const;
    std::vector<std::string> ToolEnvironment() const;

    std::string m_skipReason;
    bool m_asOtherUser = false;
    uid_t m_uid = 0;
    gid_t m_gid = 0;
    std::string m_folder;  // owned by the compositor's user: runtime/, home/, program/, sway.config, sway.log
    std::string m_waylandDisplay;
    std::string m_swaySocket;
    pid_t m_swayPid = -1;
    pid_t m_keyboardPid = -1;
    std::FILE* m_keyboardIn = nullptr;
    std::FILE* m_keyboardOut = nullptr;
    bool m_programCopied = false;
};
