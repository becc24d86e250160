/*
 * Runs the game as a child process in its own folder and watches it from outside, through its exit
 * status, its redirected output files and the X display. Start forks and execs; from then on m_pid
 * is positive until IsRunning or Kill reaps the child, and WaitForExit and WaitForWindow poll on
 * top of IsRunning. Window searches, geometry and screenshots share one lazily opened Xlib
 * connection, while keys go through short-lived xdotool processes. A window must be found before
 * it can be focused, and focused before keys reach it.
 */
#include "tests/e2e/GameProcess.h"

#include <fcntl.h>
#include <gtest/gtest.h>
// After gtest: Xlib defines macros (None, Status) that gtest's names would meet.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/WaitUntil.h"

namespace fs = std::filesystem;

namespace
{
// A variable that is set but empty counts as set: the fallback is used only when the name is
// absent.
std::string EnvironmentOr(const char* name, const std::string& fallback)
{
    const char* value = std::getenv(name);
    return value ? value : fallback;
}

// A file that cannot be opened reads as an empty string, so callers need no separate error path.
// Reading to the end of the stream also suits /proc files, which report no size.
std::string ReadFile(const std::string& fileName)
{
    std::ifstream in(fileName, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The pointers lead into the strings of `arguments`, so that vector must outlive the result and
// stay unchanged until exec. The closing null is what tells execvp where the list ends.
std::vector<char*> ArgumentVector(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    return argv;
}

constexpr std::chrono::milliseconds kPollPause{50};

// Extracts one colour channel of an X pixel through its visual's mask.
uint8_t Channel(unsigned long pixel, unsigned long mask)
{
    // Without this, an empty mask would give the loop below no set bit to stop at, and the scaling
    // a division by zero.
    if (mask == 0)
        return 0;
    int shift = 0;
    while (((mask >> shift) & 1u) == 0) ++shift;
    const unsigned long bits = mask >> shift;
    const unsigned long value = (pixel >> shift) & bits;
    // Stretches a channel of whatever width to 0..255. With mask 0xF800, shift is 11 and bits is
    // 31, so a value of 31 gives 255 and 16 gives 16 * 255 / 31 = 131.
    return static_cast<uint8_t>(value * 255u / bits);
}
}  // namespace

// There is no range check: x must lie in 0..width-1 and y in 0..height-1. At width 800, pixel (2,
// 1) starts at byte (800 + 2) * 3 = 2406.
CGameProcess::Rgb CGameProcess::Screenshot::At(int x, int y) const
{
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

void CGameProcess::Screenshot::Save(const std::string& fileName) const
{
    std::ofstream out(fileName, std::ios::binary);
    out << "P6\n" << width << " " << height << "\n255\n";
    out.write(reinterpret_cast<const char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
}

// The launcher stays empty, so the program itself becomes argv[0] in Start.
CGameProcess::Program CGameProcess::LinuxProgram()
{
    return {EnvironmentOr("KOLVANE_RUNTIME_DIR", KOLVANE_DEFAULT_RUNTIME_DIR), "kolvane", {}};
}

// m_folder is initialised from m_temp and so must stay declared after it in the class.
CGameProcess::CGameProcess(std::string display, bool copyRuntimeFiles, Program program)
    : m_display(std::move(display)),
      m_program(std::move(program)),
      m_temp(CTempFolder::kStayPut, "kolvane-e2e"),
      m_folder(m_temp.Path().string())
{
    if (!copyRuntimeFiles)
        return;
    // Takes only the top level of the run-time folder, without subfolders. The program is left out
    // because Start runs it from the run-time folder itself.
    for (const fs::directory_entry& entry : fs::directory_iterator(m_program.runtimeDir))
    {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name != m_program.fileName && name != "HighScores.txt")
            fs::copy_file(entry.path(), fs::path(m_folder) / name);
    }
}

// The game is killed and reaped before the members go, so it is no longer writing in the working
// folder when m_temp is destroyed.
CGameProcess::~CGameProcess()
{
    Kill();
    CloseDisplayConnection();
}

bool CGameProcess::Start(const std::vector<std::string>& arguments, const std::vector<std::string>& environment)
{
    // A game that has ended but was not yet reaped still has a positive m_pid; IsRunning,
    // WaitForExit or Kill must notice the end before a second Start is accepted.
    if (m_folder.empty() || m_pid > 0)
        return false;
    // The launcher's words come first, then the program's path, then the test's arguments. All
    // strings are built before the fork, and argvStrings must live until the exec because argv
    // only points into it.
    std::vector<std::string> argvStrings = m_program.launcher;
    argvStrings.push_back((fs::path(m_program.runtimeDir) / m_program.fileName).string());
    argvStrings.insert(argvStrings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv = ArgumentVector(argvStrings);
    const std::string outName = m_folder + "/.stdout";
    const std::string errName = m_folder + "/.stderr";
    const std::string audioName = AudioFile();
    // A sanitizer build of the game leaks in Mesa and X libraries; use the
    // project's suppressions when the test runner gave none (quoted: the path may hold spaces).
    const std::string lsan =
        "suppressions='" + EnvironmentOr("KOLVANE_SOURCE_DIR", KOLVANE_DEFAULT_SOURCE_DIR) + "/tests/lsan.supp'";

    const pid_t pid = fork();
    if (pid == 0)
    {
        // The working folder becomes the game's current folder, which is where relative file names
        // lead. Failure ends the child with 126, which the parent sees as an exit code.
        if (chdir(m_folder.c_str()) != 0)
            _exit(126);
        const int in = open("/dev/null", O_RDONLY);
        const int out = open(outName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(in, STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        if (m_display.empty())
            unsetenv("DISPLAY");
        else
            setenv("DISPLAY", m_display.c_str(), 1);
        unsetenv("SDL_VIDEODRIVER");
        // What the game plays goes into a file, never to the machine's speakers.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", audioName.c_str(), 1);
        setenv("LSAN_OPTIONS", lsan.c_str(), 0);
        // Applied last, so a test can override every setting made above. The split is at the first
        // '=', so "A=b=c" sets A to "b=c", and "A=" sets an empty value rather than unsetting A.
        for (const std::string& assignment : environment)
        {
            const size_t equals = assignment.find('=');
            if (equals == std::string::npos)
                unsetenv(assignment.c_str());
            else
                setenv(assignment.substr(0, equals).c_str(), assignment.substr(equals + 1).c_str(), 1);
        }
        execvp(argv[0], argv.data());
        // Reached only when the exec failed. _exit skips the exit handlers and stream buffers
        // copied from the test process. Start has returned true by then, so the failure shows as
        // exit code 127.
        _exit(127);
    }
    if (pid < 0)
        return false;
    m_pid = pid;
    // Forgets the code of an earlier run, so that WaitForExit cannot report it for this one.
    m_exitCode.reset();
    return true;
}

// More than a query: the call that finds the game ended also reaps it, stores the exit code and
// clears m_pid, since the system hands out a child's status only once.
bool CGameProcess::IsRunning()
{
    if (m_pid <= 0)
        return false;
    int status = 0;
    const pid_t done = waitpid(m_pid, &status, WNOHANG);
    if (done == 0)
        return true;
    // A normal exit with 3 gives 3; an end by SIGSEGV, signal 11, gives 128 + 11 = 139.
    m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    m_pid = -1;
    return false;
}

// The code comes from m_exitCode, filled by whichever IsRunning call saw the end, so asking again
// later gives the same answer.
std::optional<int> CGameProcess::WaitForExit(std::chrono::seconds timeout)
{
    if (!WaitUntil([this] { return !IsRunning(); }, timeout, kPollPause))
    {
        Kill();
        return std::nullopt;
    }
    return m_exitCode;
}

// Does nothing when no game is held. The blocking waitpid leaves no zombie behind, and its status
// is dropped, so m_exitCode stays empty and a later WaitForExit returns nullopt.
void CGameProcess::Kill()
{
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
    m_pid = -1;
}

std::string CGameProcess::StandardOutput() const
{
    return ReadFile(m_folder + "/.stdout");
}

std::string CGameProcess::StandardError() const
{
    return ReadFile(m_folder + "/.stderr");
}

// Blocks until the tool has ended. True means it exited by itself with code 0; a tool that cannot
// be executed ends with 127 and gives false.
bool CGameProcess::RunTool(const std::vector<std::string>& arguments, std::string* output)
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    std::vector<char*> argv = ArgumentVector(arguments);
    const pid_t pid = fork();
    if (pid == 0)
    {
        close(fds[0]);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(fds[1], STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        setenv("DISPLAY", m_display.c_str(), 1);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    // The parent must give up its own write end, or the read loop below would never see the end of
    // the pipe.
    close(fds[1]);
    if (pid < 0)
    {
        close(fds[0]);
        return false;
    }
    std::string text;
    char buffer[256];
    ssize_t n = 0;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
    // The output is read to its end before the waitpid below: a tool that filled the pipe while
    // nobody read it would block and never exit.
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (output)
        *output = text;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool CGameProcess::HasWindow(const std::string& caption)
{
    return FindWindow(caption) != 0;
}

// When the game ends during the wait, the IsRunning call here has stored its exit code, so
// WaitForExit can still report it. With no game started, the wait runs for the whole time-out.
unsigned long CGameProcess::WaitForWindow(const std::string& caption, std::chrono::seconds timeout)
{
    unsigned long window = 0;
    // A game that ended shows no window any more.
    WaitUntil([&] { return (window = FindWindow(caption)) != 0 || (m_pid > 0 && !IsRunning()); }, timeout, kPollPause);
    return window;
}

namespace
{
std::string WindowName(Display* display, Window window)
{
    std::string name;
    XTextProperty property{};
    if (XGetWMName(display, window, &property) && property.value)
    {
        name.assign(reinterpret_cast<const char*>(property.value), property.nitems);
        XFree(property.value);
    }
    return name;
}

// Searches depth first, testing each child before the windows inside it, because a window manager
// may have put the game's window inside a frame of its own. `parent` itself is not tested. A
// window that vanishes midway makes the Xlib calls return 0 and is passed over.
unsigned long FindViewableWindow(Display* display, Window parent, const std::string& caption)
{
    Window root = 0, grandParent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &grandParent, &children, &count))
        return 0;
    unsigned long found = 0;
    for (unsigned i = 0; i < count && !found; ++i)
    {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
            WindowName(display, children[i]) == caption)
            found = children[i];
        else
            found = FindViewableWindow(display, children[i], caption);
    }
    if (children)
        XFree(children);
    return found;
}
}  // namespace

// An instance "game" with class "Game" gives "game.Game".
std::string CGameProcess::GetWindowClass(unsigned long window)
{
    auto* display = static_cast<Display*>(XDisplay());
    XClassHint hint{};
    if (!display || !XGetClassHint(display, window, &hint))
        return {};
    const std::string both =
        std::string(hint.res_name ? hint.res_name : "") + "." + (hint.res_class ? hint.res_class : "");
    XFree(hint.res_name);
    XFree(hint.res_class);
    return both;
}

unsigned long CGameProcess::FindWindow(const std::string& caption)
{
    auto* display = static_cast<Display*>(XDisplay());
    return display ? FindViewableWindow(display, DefaultRootWindow(display), caption) : 0;
}

// A window that has just gone away is no reason to end the test process, which
// is what Xlib's own error handler would do.
static int IgnoreXError(Display*, XErrorEvent*)
{
    return 0;
}

// Clearing the pointer makes a second call harmless, such as the destructor's, and lets XDisplay
// open a new connection.
void CGameProcess::CloseDisplayConnection()
{
    if (m_xDisplay)
        XCloseDisplay(static_cast<Display*>(m_xDisplay));
    m_xDisplay = nullptr;
}

bool CGameProcess::WaitForInputHandled(std::chrono::seconds timeout)
{
    Display* display = static_cast<Display*>(XDisplay());
    if (!display || m_pid <= 0)
        return false;
    // The round trip comes back once the server has dealt with every request sent
    // before it, the key presses of xdotool included, and has written their events
    // to the game's connection; writing them woke the game if it was waiting.
    XSync(display, False);
    // On Linux the main thread's id equals the process id, hence m_pid twice.
    const std::string thread = "/proc/" + std::to_string(m_pid) + "/task/" + std::to_string(m_pid);
    const auto asleepInItsWait = [&thread]
    {
        std::string stat = ReadFile(thread + "/stat");
        // The stat line reads like "1234 (name) S 1 ...", and the name may itself hold a ')', so
        // the last one marks its end. State S alone could be a sleep on a lock or a timer; wchan,
        // the kernel function slept in, must also name a poll or select.
        const std::string::size_type name = stat.rfind(')');
        const std::string wchan = ReadFile(thread + "/wchan");
        return name != std::string::npos && stat.compare(name, 4, ") S ") == 0 &&
               (wchan.find("poll") != std::string::npos || wchan.find("select") != std::string::npos);
    };
    return WaitUntil(asleepInItsWait, timeout, std::chrono::milliseconds(5));
}

// Opens the connection on first use. A failed open leaves the pointer null, so each later call
// tries again. The error handler is set for the whole process, not just this connection.
void* CGameProcess::XDisplay()
{
    if (!m_xDisplay)
    {
        XSetErrorHandler(&IgnoreXError);
        m_xDisplay = XOpenDisplay(m_display.c_str());
    }
    return m_xDisplay;
}

CGameProcess::Geometry CGameProcess::GetClientGeometry(unsigned long window)
{
    Geometry geometry;
    auto* display = static_cast<Display*>(XDisplay());
    XWindowAttributes attributes{};
    if (!display || !XGetWindowAttributes(display, window, &attributes))
        return geometry;
    Window child = 0;
    // The attributes give a position relative to the parent window, which may be a frame.
    // Translating the window's own (0, 0) to the root gives screen pixels: at (5, 25) inside a
    // frame at (100, 50) the result is (105, 75).
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &geometry.x, &geometry.y, &child);
    geometry.width = attributes.width;
    geometry.height = attributes.height;
    return geometry;
}

namespace
{
// Tests the window before its children, so the outermost match on a branch wins. `found` is
// written only when the result is true.
bool FindWindowOfSize(Display* display, Window window, int width, int height, Window& found)
{
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) && attributes.width == width && attributes.height == height)
    {
        found = window;
        return true;
    }
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return false;
    bool inside = false;
    for (unsigned i = 0; i < count && !inside; ++i)
        inside = FindWindowOfSize(display, children[i], width, height, found);
    if (children)
        XFree(children);
    return inside;
}
}  // namespace

CGameProcess::Geometry CGameProcess::FindAreaOfSize(unsigned long window, int width, int height)
{
    auto* display = static_cast<Display*>(XDisplay());
    Window found = 0;
    if (!display || !FindWindowOfSize(display, window, width, height, found))
        return Geometry();
    return GetClientGeometry(found);
}

bool CGameProcess::RequestClose(unsigned long window)
{
    auto* display = static_cast<Display*>(XDisplay());
    if (!display)
        return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window. Xlib buffers requests, so the XSync below is what pushes it out. The result says
    // only that the event was sent; whether the game obeys shows in WaitForExit.
    const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    return sent != 0;
}

// With --sync, xdotool returns only once the focus has changed, so keys sent next do not go to the
// previously focused window.
bool CGameProcess::Focus(unsigned long window)
{
    return RunTool({"xdotool", "windowfocus", "--sync", std::to_string(window)});
}

bool CGameProcess::PressKeys(unsigned long window, const std::string& keys)
{
    // The command names no window: the keys go to whichever has the focus, so nothing is sent when
    // Focus fails. "Down Return" becomes two arguments, pressed in that order.
    std::vector<std::string> command = {"xdotool", "key", "--delay", "40"};
    std::istringstream names(keys);
    for (std::string name; names >> name;) command.push_back(name);
    return Focus(window) && RunTool(command);
}

bool CGameProcess::KeyDown(unsigned long window, const std::string& key)
{
    return Focus(window) && RunTool({"xdotool", "keydown", key});
}

bool CGameProcess::KeyUp(unsigned long window, const std::string& key)
{
    return Focus(window) && RunTool({"xdotool", "keyup", key});
}

bool CGameProcess::TypeText(unsigned long window, const std::string& text)
{
    return Focus(window) && RunTool({"xdotool", "type", "--delay", "40", text});
}

// The shot returned is the very one the check saw last, so a test can examine it further without
// the screen having changed in between.
CGameProcess::Screenshot CGameProcess::WaitForScreen(const std::function<bool(const Screenshot&)>& check,
                                                     std::chrono::seconds timeout)
{
    Screenshot shot;
    WaitUntil([&] { return check(shot = TakeScreenshot()); }, timeout, std::chrono::milliseconds(100));
    return shot;
}

// Captures the root window, hence everything shown on the display and not the game alone. With no
// display or no image the result is 0 x 0 with no pixels.
CGameProcess::Screenshot CGameProcess::TakeScreenshot()
{
    Screenshot shot;
    auto* display = static_cast<Display*>(XDisplay());
    if (!display)
        return shot;
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, root, &attributes);
    XImage* image = XGetImage(display, root, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return shot;
    // The size is set only once the image is there, which keeps rgb.size() equal to width * height
    // * 3. The loops push rows from the top and red, green, blue per pixel, the layout that At and
    // Save rely on.
    shot.width = attributes.width;
    shot.height = attributes.height;
    shot.rgb.reserve(static_cast<size_t>(shot.width) * static_cast<size_t>(shot.height) * 3);
    for (int y = 0; y < shot.height; ++y)
    {
        for (int x = 0; x < shot.width; ++x)
        {
            const unsigned long pixel = XGetPixel(image, x, y);
            shot.rgb.push_back(Channel(pixel, image->red_mask));
            shot.rgb.push_back(Channel(pixel, image->green_mask));
            shot.rgb.push_back(Channel(pixel, image->blue_mask));
        }
    }
    // Frees the pixel data along with the image structure.
    XDestroyImage(image);
    return shot;
}
