#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

// The real game program, run as a player runs it, for end-to-end tests: started
// from the build's run-time folder in a fresh working folder that holds copies of
// the run-time files (pictures, font), on an X display of the test's choosing
// (normally a private CXvfbServer). Keys are pressed with xdotool; windows,
// close requests, geometry and screenshots go through Xlib directly.
//
//     CXvfbServer x;                                 // 800 x 600, no window manager
//     CGameProcess game(x.Display());
//     ASSERT_TRUE(game.Start());
//     const unsigned long window = game.WaitForWindow("Kolvane");
//     ASSERT_NE(window, 0u);
//     game.PressKeys(window, "Down Return");         // xdotool key names
//     CGameProcess::Screenshot shot = game.TakeScreenshot();
//     game.RequestClose(window);
//     EXPECT_EQ(game.WaitForExit(), 0);
//
// Everything that waits polls with a generous time-out (tests run on loaded
// machines) and fails softly: a window that never appears is 0, an exit that
// never comes is nullopt. The destructor kills a game still running and removes
// the working folder.
class CGameProcess
{
public:
    static constexpr std::chrono::seconds kTimeout{30};

    struct Rgb
    {
        uint8_t r = 0, g = 0, b = 0;
        bool operator==(const Rgb& other) const { return r == other.r && g == other.g && b == other.b; }
        bool operator!=(const Rgb& other) const { return !(*this == other); }
    };

    // The whole screen: row-major RGB, row 0 at the top.
    struct Screenshot
    {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgb;
        Rgb At(int x, int y) const;
        // Writes a binary PPM file, for looking at while writing a test.
        void Save(const std::string& fileName) const;
    };

    // A window's client area in screen pixels.
    struct Geometry
    {
        int x = 0, y = 0, width = 0, height = 0;
    };

    // Which build runs: a program in its run-time folder, started through a
    // launcher when it needs one (wine for the Windows build's kolvane.exe).
    struct Program
    {
        std::string runtimeDir;
        std::string fileName;
        std::vector<std::string> launcher;
    };
    // The Linux build's program (KOLVANE_RUNTIME_DIR, else this build's bin/).
    static Program LinuxProgram();

    // display: the X display the game and the tools use ("" runs the game with no
    // DISPLAY at all). copyRuntimeFiles false leaves the working folder empty.
    // HighScores.txt is never copied: a test that wants a table writes one into
    // WorkingFolder() before Start.
    explicit CGameProcess(std::string display, bool copyRuntimeFiles = true, Program program = LinuxProgram());
    ~CGameProcess();

    CGameProcess(const CGameProcess&) = delete;
    CGameProcess& operator=(const CGameProcess&) = delete;

    const std::string& WorkingFolder() const { return m_folder; }
    // Where SDL's disk driver writes what the game plays: raw samples in the
    // format the game opened its device with, at the pace of real time.
    std::string AudioFile() const { return m_folder + "/.audio"; }

    // Starts the game with these arguments. environment holds "NAME=value" to set
    // and "NAME" to unset in the game's environment (SDL_VIDEODRIVER is always
    // unset unless set here; SDL_AUDIODRIVER is SDL's "disk" driver writing to
    // AudioFile()). False when it cannot be started.
    bool Start(const std::vector<std::string>& arguments = {}, const std::vector<std::string>& environment = {});
    bool IsRunning();

    // Waits for a shown window whose whole caption is `caption`; 0 when none came.
    unsigned long WaitForWindow(const std::string& caption, std::chrono::seconds timeout = kTimeout);
    // Whether such a window is shown right now.
    bool HasWindow(const std::string& caption);
    Geometry GetClientGeometry(unsigned long window);
    // The window's X11 class hint as "instance.class"; empty when it has none.
    std::string GetWindowClass(unsigned long window);
    // The window itself or the first window inside it of exactly width x height,
    // in screen pixels (Wine draws a Windows program's client area in a child of
    // its frame); all zero when there is none.
    Geometry FindAreaOfSize(unsigned long window, int width, int height);

    // Asks the window to close, as a window manager does (WM_DELETE_WINDOW).
    bool RequestClose(unsigned long window);
    // Gives the window the keyboard focus, which a game controller's input also needs.
    bool Focus(unsigned long window);
    // Focuses the window, then presses and releases each key named (xdotool key
    // names such as "Return", "Escape", "Left", "a", "shift+a"), space-separated.
    bool PressKeys(unsigned long window, const std::string& keys);
    // Focuses the window and holds a key down or releases it.
    bool KeyDown(unsigned long window, const std::string& key);
    bool KeyUp(unsigned long window, const std::string& key);
    // Focuses the window and types text as characters.
    bool TypeText(unsigned long window, const std::string& text);

    // Waits until the game has handled every key and event sent to it so far: the
    // display has passed on what came before the test's own round trip, and the
    // game's main thread is then seen asleep in its wait for input (a wait that an
    // unread event would have ended). For a test that checks that input changed
    // nothing. False when the game did not come to that within the time-out.
    bool WaitForInputHandled(std::chrono::seconds timeout = kTimeout);

    Screenshot TakeScreenshot();
    // Takes screenshots until one passes the check, or the time-out passes; the
    // last one either way.
    Screenshot WaitForScreen(const std::function<bool(const Screenshot&)>& check,
                             std::chrono::seconds timeout = std::chrono::seconds(20));
    // Lets go of the test's own connection to the display (made again when needed),
    // for a test that is about to stop the X server.
    void CloseDisplayConnection();

    // The exit code once the game has ended (128 + n when signal n ended it);
    // nullopt when it is still running after the time-out, in which case it is
    // killed.
    std::optional<int> WaitForExit(std::chrono::seconds timeout = kTimeout);
    // What the game wrote so far.
    std::string StandardOutput() const;
    std::string StandardError() const;

    void Kill();

private:
    // Runs a tool on the display; its standard output goes to *output when given.
    bool RunTool(const std::vector<std::string>& arguments, std::string* output = nullptr);
    unsigned long FindWindow(const std::string& caption);
    void* XDisplay();

    std::string m_display;
    Program m_program;
    CTempFolder m_temp;
    std::string m_folder;  // m_temp's path
    pid_t m_pid = -1;
    std::optional<int> m_exitCode;
    void* m_xDisplay = nullptr;  // Display*, owned
};
