#include "platform/sdl/SdlPlatform.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/MessageCodes.h"
#include "platform/sdl/DesktopScale.h"
#include "platform/sdl/EventTranslation.h"
#include "platform/sdl/StartupNotification.h"
#include "platform/sdl/WindowIcon.h"
#include "platform/shared/CommandLineText.h"

namespace
{
#ifdef __SANITIZE_ADDRESS__
// Sanitizer builds never let Mesa's driver go (SDL keeps its GL library loaded
// and is not shut down at exit): once unloaded, the driver's own leftovers would
// be reported as leaks of an unknown module, out of reach of the suppressions
// for system libraries.
constexpr bool kKeepDriversLoaded = true;
#else
constexpr bool kKeepDriversLoaded = false;
#endif

// Says on standard error why an SDL call failed; the game's own message, shown
// in the error box, stays as it is.
void ReportSdlError(const char* call)
{
    std::fprintf(stderr, "kolvane: %s: %s\n", call, SDL_GetError());
}

// Xlib ends the process with exit() when the display goes away. Exit handlers
// would then tear the window down, and every call on the dead connection waits
// for an answer forever. Nothing on the display needs tidying any more and the
// score file is only ever replaced whole, so the process ends at once instead.
int OnDisplayLost(Display*)
{
    static const char kMessage[] = "kolvane: lost the connection to the display\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
    _exit(1);
}

XErrorHandler g_previousErrorHandler = nullptr;

// While the game waits for events, SDL wakes itself with a message to the
// window, sent on a second connection of its own, for each event it takes in
// the wait: the close request and the Enter on "Exit" too. The server may handle
// that message only after the window is gone, and the refusal then reaches
// Xlib's default handler, which would end the game with exit code 1 as the
// player leaves it. A message to a window that no longer exists is dropped;
// every other error is the default handler's.
int OnXError(Display* display, XErrorEvent* error)
{
    if (error->error_code == BadWindow && error->request_code == X_SendEvent)
        return 0;
    return g_previousErrorHandler ? g_previousErrorHandler(display, error) : 0;
}

// Before SDL opens the display: SDL keeps the handler it finds and puts it
// back when it shuts down, and its second connection is closed after that.
void InstallXErrorHandler()
{
    const XErrorHandler previous = XSetErrorHandler(OnXError);
    if (previous != OnXError)
        g_previousErrorHandler = previous;
}

// The desktop entry's file name without ".desktop" (packaging/).
constexpr char kDesktopEntryId[] = "org.kolvane.Kolvane";

bool IsInvisibleDriver(const char* driver)
{
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// Desktops match a window to its program by the X11 class, which names the
// program as it is written ("Kolvane"); the instance is the command's name. SDL
// would give both the command's name.
void SetWindowClass(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    char instance[] = "kolvane";
    char windowClass[] = "Kolvane";
    XClassHint hint{instance, windowClass};
    XSetClassHint(info.info.x11.display, info.info.x11.window, &hint);
}

// On X11 a window's size is in pixels whatever the desktop's scale, which the
// game reads itself; elsewhere SDL's window size is in the desktop's units.
double DesktopScaleOf(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return 1.0;
    return X11DesktopScale(info.info.x11.display);
}
}  // namespace

CSdlPlatform::CSdlPlatform(const SPlatformHooks& hooks) : m_controllers(hooks.scriptedController)
{
    InstallPlatform(this);
}

CSdlPlatform::~CSdlPlatform()
{
    if (m_context)
        DestroyRenderingContext();
    if (m_window)
        DestroyMainWindow();
    m_fonts.reset();
    m_controllers.Stop();
    m_sound.reset();
    if (!kKeepDriversLoaded)
        SDL_Quit();
    InstallPlatform(nullptr);
}

uint32_t CSdlPlatform::GetTickCount()
{
    return SDL_GetTicks();
}

bool CSdlPlatform::InitVideo()
{
    if (m_videoReady)
        return true;
    // Closing the window is the game's WM_CLOSE; SDL must not add a quit event of its own.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // A Windows program leaves the screensaver alone; SDL would switch it off.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Wayland desktops find the window's desktop entry, and with it its icon and
    // name, by the window's app id, which SDL would make the program's file name.
    // One given in the environment stays.
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", kDesktopEntryId, 0);
    InstallXErrorHandler();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        ReportSdlError("SDL_InitSubSystem");
        m_noDisplay = true;
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "x11") == 0)
        XSetIOErrorHandler(OnDisplayLost);
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (IsInvisibleDriver(driver) && !(asked && SDL_strcasecmp(asked, driver) == 0))
    {
        std::fprintf(stderr, "kolvane: no display to open (SDL chose its %s driver)\n", driver);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        m_noDisplay = true;
        return false;
    }
    if (kKeepDriversLoaded)
        SDL_GL_LoadLibrary(nullptr);
    SDL_StartTextInput();
    m_videoReady = true;
    return true;
}

void CSdlPlatform::PumpEvents(EPump pump)
{
    if (!m_videoReady)
        return;
    std::vector<PlatformMessage> translated;
    m_controllers.Poll();
    SDL_Event event;
    while ((pump == EPump::kAll || translated.empty()) && SDL_PollEvent(&event)) TranslateEvent(event, translated);
    m_translator.RepeatHeldKeys(SDL_GetTicks(), translated);
    m_queue.PushAll(translated);
}

bool CSdlPlatform::WaitForMessages(uint32_t timeoutMs)
{
    m_queue.StartDrain();
    if (!m_queue.IsEmpty())
        return true;
    if (!m_videoReady)
    {
        SDL_Delay(timeoutMs);
        return false;
    }
    m_controllers.Poll();
    // A controller's held direction repeats on the clock, not on an event: the
    // wait ends when the next repeat is due, and the drain then makes it.
    const SMessageWait wait = PlanMessageWait(m_translator.TimeToNextRepeat(SDL_GetTicks()), timeoutMs);
    if (wait.forRepeat)
    {
        if (wait.sleepMs > 0)
            SDL_WaitEventTimeout(nullptr, static_cast<int>(wait.sleepMs));
        return true;
    }
    // Returns 0 both on time-out and on error; either way nothing arrived from
    // the display. The controllers are read once more, so what they did during
    // the wait reaches the frame that follows it.
    if (SDL_WaitEventTimeout(nullptr, static_cast<int>(timeoutMs)) == 1)
        return true;
    m_controllers.Poll();
    return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
}

void CSdlPlatform::TranslateEvent(const SDL_Event& event, std::vector<PlatformMessage>& out)
{
    m_controllers.OnEvent(event);
    const size_t first = out.size();
    m_translator.Translate(event, out);
    for (size_t i = first; i < out.size(); ++i)
        if (out[i].message == WM_SIZE && out[i].wParam == SIZE_RESTORED)
            out[i] = PixelSizeMessage();
    // The same window on a display of another scale: as many units, more pixels.
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED && m_window)
        out.push_back(PixelSizeMessage());
}

PlatformMessage CSdlPlatform::PixelSizeMessage() const
{
    int width = 0, height = 0;
    if (m_window)
        SDL_GL_GetDrawableSize(m_window, &width, &height);
    return {WM_SIZE, SIZE_RESTORED, MakeSizeParam(width, height)};
}

bool CSdlPlatform::PeekMessage(PlatformMessage& message)
{
    if (!m_queue.IsDrainOpen())
        return false;
    if (m_queue.IsEmpty())
        PumpEvents(EPump::kUntilOne);
    return m_queue.Take(message);
}

void CSdlPlatform::PostQuitMessage(int exitCode)
{
    PumpEvents(EPump::kAll);
    m_queue.Push(PlatformMessage{WM_QUIT, static_cast<uint32_t>(exitCode), 0});
}

bool CSdlPlatform::ChangeDisplayMode(int width, int height)
{
    if (!InitVideo())
        return false;
    // 32 bits a pixel: 8 each for red, green and blue, and 8 unused.
    SDL_DisplayMode wanted{};
    wanted.format = SDL_PIXELFORMAT_RGB888;
    wanted.w = width;
    wanted.h = height;
    SDL_DisplayMode closest{};
    // SDL would pick the nearest larger or deeper mode; the game needs exactly this one.
    if (!SDL_GetClosestDisplayMode(0, &wanted, &closest) || closest.w != width || closest.h != height ||
        SDL_BYTESPERPIXEL(closest.format) != 4)
        return false;
    // SDL changes the mode for a full-screen window: the window is made here,
    // hidden, with the mode, so that a mode SDL refuses fails this step.
    m_window = MakeWindow("", width, height, SDL_WINDOW_FULLSCREEN);
    if (!m_window)
        return false;
    if (SDL_SetWindowDisplayMode(m_window, &closest) != 0)
    {
        ReportSdlError("SDL_SetWindowDisplayMode");
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
        return false;
    }
    m_fullscreenMode = closest;
    m_fullscreenModeSet = true;
    return true;
}

void CSdlPlatform::RestoreDisplayMode()
{
    if (m_window && m_fullscreenModeSet)
        SDL_SetWindowFullscreen(m_window, 0);
    m_fullscreenModeSet = false;
}

void CSdlPlatform::ShowCursor(bool show)
{
    if (m_videoReady)
        SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

bool CSdlPlatform::CreateMainWindow(const std::string& caption, int width, int height, bool fullscreen)
{
    if (!InitVideo())
        return false;
    // The full-screen window came with the display mode.
    if (m_window && fullscreen && m_fullscreenModeSet)
    {
        SDL_SetWindowTitle(m_window, caption.c_str());
        return true;
    }
    // Where the desktop scales on its own (Wayland), the window is made in its
    // units and the drawable in pixels; on X11 the game scales the size itself.
    m_window = MakeWindow(caption, width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window)
        return false;
    m_desktopScale = DesktopScaleOf(m_window);
    if (m_desktopScale != 1.0)
        SDL_SetWindowSize(m_window, static_cast<int>(std::lround(width * m_desktopScale)),
                          static_cast<int>(std::lround(height * m_desktopScale)));
    return true;
}

double CSdlPlatform::GetDisplayScale()
{
    if (!m_window)
        return 1.0;
    int width = 0, height = 0, pixelWidth = 0, pixelHeight = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    SDL_GL_GetDrawableSize(m_window, &pixelWidth, &pixelHeight);
    if (width <= 0 || pixelWidth <= 0)
        return m_desktopScale;
    return m_desktopScale * pixelWidth / width;
}

void CSdlPlatform::SetDesktopFullscreen(bool fullscreen)
{
    if (!m_window || m_fullscreenModeSet)
        return;
    if (SDL_SetWindowFullscreen(m_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    {
        ReportSdlError("SDL_SetWindowFullscreen");
        return;
    }
    m_desktopFullscreen = fullscreen;
    SDL_ShowCursor(fullscreen ? SDL_DISABLE : SDL_ENABLE);
    // The window manager may take its time, or keep the size as it was: the game
    // lays its picture out again for the new mode now, and again when the size comes.
    m_queue.Push(PixelSizeMessage());
}

SDL_Window* CSdlPlatform::MakeWindow(const std::string& caption, int width, int height, uint32_t modeFlag)
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    SDL_Window* window =
        SDL_CreateWindow(caption.c_str(), 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | modeFlag);
    if (!window)
    {
        ReportSdlError("SDL_CreateWindow");
        return nullptr;
    }
    ApplyKeyboardRepeat(window, m_translator);
    SetWindowClass(window);
    SetWindowIcon(window);
    return window;
}

bool CSdlPlatform::CreateRenderingContext()
{
    if (!m_window)
        return false;
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context)
    {
        ReportSdlError("SDL_GL_CreateContext");
        return false;
    }
    if (SDL_GL_MakeCurrent(m_window, m_context) != 0)
    {
        ReportSdlError("SDL_GL_MakeCurrent");
        return false;
    }
    return true;
}

void CSdlPlatform::ShowMainWindow()
{
    if (!m_window)
        return;
    SDL_ShowWindow(m_window);
    CompleteStartupNotification(m_window);
}

void CSdlPlatform::SwapBuffers()
{
    if (m_window)
        SDL_GL_SwapWindow(m_window);
}

void CSdlPlatform::DestroyRenderingContext()
{
    if (!m_context)
        return;
    SDL_GL_MakeCurrent(m_window, nullptr);
    SDL_GL_DeleteContext(m_context);
    m_context = nullptr;
}

void CSdlPlatform::DestroyMainWindow()
{
    if (!m_window)
        return;
    SDL_DestroyWindow(m_window);
    m_window = nullptr;
    m_desktopFullscreen = false;
    m_desktopScale = 1.0;
}

bool CSdlPlatform::IsRenderingContextCurrent()
{
    return m_context && SDL_GL_GetCurrentContext() == m_context;
}

IFontService& CSdlPlatform::Fonts()
{
    if (!m_fonts)
        m_fonts = std::make_unique<CFreeTypeFonts>();
    return *m_fonts;
}

ISoundService& CSdlPlatform::Sound()
{
    if (!m_sound)
        m_sound = std::make_unique<CSdlSound>();
    return *m_sound;
}

void CSdlPlatform::OpenControllers()
{
    // SDL's game controllers need its events, which come with the video.
    if (m_videoReady)
        m_controllers.Start();
}

void CSdlPlatform::ShowErrorBox(const std::string& caption, const std::string& text)
{
    // Without a display no box can show, and the line on standard error is all
    // there is. SDL would still try, in child processes forked from this one
    // (its X11 box, zenity): a sanitizer's allocator does not survive a fork
    // beside other threads, and the game would hang there instead of ending.
    if (m_noDisplay)
        return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, caption.c_str(), text.c_str(), nullptr);
}

std::unique_ptr<IPlatform> CreateSystemPlatform(const SPlatformHooks& hooks)
{
    return std::make_unique<CSdlPlatform>(hooks);
}

std::string SystemCommandLine(int argc, const char* const* argv)
{
    return JoinArguments(argc, argv);
}

bool WriteStartupAnswer(const std::string&, const std::string& text)
{
    return std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
}
