#include "platform/win32/Win32Platform.h"

#include <string>
#include <utility>

#include "platform/MessageCodes.h"
#include "platform/MessageLine.h"
#include "platform/shared/CommandLineText.h"
#include "platform/win32/DebugOutput.h"
#include "platform/win32/ResourceIds.h"
#include "platform/win32/ScoreFileLocation.h"
#include "platform/win32/StartingFolder.h"
#include "platform/win32/SystemLibraries.h"
#include "platform/win32/WideText.h"

namespace
{
// Outer styles of the two modes; children and siblings are clipped in both, once
// the outer size has been worked out without them.
constexpr DWORD kWindowedStyle = WS_OVERLAPPEDWINDOW;
constexpr DWORD kWindowedExStyle = WS_EX_APPWINDOW | WS_EX_WINDOWEDGE;
constexpr DWORD kFullScreenStyle = WS_POPUP;
constexpr DWORD kFullScreenExStyle = WS_EX_APPWINDOW;
constexpr DWORD kClipStyles = WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

uint32_t Low32(WPARAM value)
{
    return static_cast<uint32_t>(value & 0xFFFFFFFFu);
}

// The resolution at 100 %, and the message that says a window's has changed
// (Windows 8.1 on; older headers lack it).
constexpr UINT kDefaultDpi = 96;
constexpr UINT kDpiChangedMessage = 0x02E0;

template <class TFunction>
TFunction UserFunction(const char* name)
{
    return reinterpret_cast<TFunction>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA("user32.dll"), name)));
}

// The resolution of the monitor a window is on; Windows before 10 have one for
// the whole desktop.
UINT DpiOf(HWND window)
{
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = UserFunction<GetDpiForWindowFunction>("GetDpiForWindow");
    if (getDpiForWindow && window)
        if (const UINT dpi = getDpiForWindow(window))
            return dpi;
    const HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen)
        ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : kDefaultDpi;
}

// The outer size of a window with a client area of width x height pixels, its
// frame drawn for the resolution dpi.
RECT OuterRect(int width, int height, DWORD style, DWORD exStyle, UINT dpi)
{
    using AdjustForDpiFunction = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    static const auto adjustForDpi = UserFunction<AdjustForDpiFunction>("AdjustWindowRectExForDpi");
    RECT outer{0, 0, width, height};
    if (!adjustForDpi || !adjustForDpi(&outer, style, FALSE, exStyle, dpi))
        AdjustWindowRectEx(&outer, style, FALSE, exStyle);
    return outer;
}
}  // namespace

CWin32Platform::CWin32Platform() : CWin32Platform(CreateSystemDisplayModes()) {}

CWin32Platform::CWin32Platform(std::unique_ptr<IDisplayModes> displayModes) : m_displayModes(std::move(displayModes))
{
    InstallPlatform(this);
}

CWin32Platform::~CWin32Platform()
{
    DestroyRenderingContext();
    DestroyMainWindow();
    RestoreDisplayMode();
    m_fonts.reset();
    m_sound.reset();
    InstallPlatform(nullptr);
}

uint32_t CWin32Platform::GetTickCount()
{
    return ::GetTickCount();
}

bool CWin32Platform::WaitForMessages(uint32_t timeoutMs)
{
    m_queue.StartDrain();
    if (!m_queue.IsEmpty())
        return true;
    // A controller's held direction repeats on the clock: the wait ends when the
    // next repeat is due, and counts as woken, so the drain (not an early frame)
    // follows.
    const SMessageWait wait = PlanMessageWait(m_pads.TimeToNextRepeat(::GetTickCount()), timeoutMs);
    // MWMO_INPUTAVAILABLE: input already in the queue (left there by an earlier
    // peek that stopped at a message for the game) wakes the wait too.
    const bool woken =
        MsgWaitForMultipleObjectsEx(0, nullptr, wait.sleepMs, QS_ALLEVENTS, MWMO_INPUTAVAILABLE) != WAIT_TIMEOUT;
    // The controllers are read once a pass, after the wait, so that what they did
    // meanwhile reaches the frame that follows.
    ReadPads();
    return woken || wait.forRepeat || !m_queue.IsEmpty();
}

void CWin32Platform::ReadPads()
{
    std::vector<PlatformMessage> keys;
    m_pads.Poll(::GetTickCount(), m_window && GetForegroundWindow() == m_window, keys);
    m_queue.PushAll(keys);
}

bool CWin32Platform::PeekMessage(PlatformMessage& message)
{
    if (!m_queue.IsDrainOpen())
        return false;
    MSG taken{};
    while (m_queue.IsEmpty())
    {
        if (!PeekMessageA(&taken, nullptr, 0, 0, PM_REMOVE))
            return false;
        if (taken.message == WM_QUIT)
        {
            m_queue.Push(PlatformMessage{WM_QUIT, Low32(taken.wParam), 0});
            break;
        }
        // TranslateMessage posts WM_CHAR after its WM_KEYDOWN; the window
        // procedure queues what the game is to see.
        TranslateMessage(&taken);
        DispatchMessageA(&taken);
    }
    return m_queue.Take(message);
}

void CWin32Platform::PostQuitMessage(int exitCode)
{
    ::PostQuitMessage(exitCode);
}

bool CWin32Platform::ChangeDisplayMode(int width, int height)
{
    m_modeWidth = width;
    m_modeHeight = height;
    m_displayModeChanged = m_displayModes->Change(width, height);
    m_displayModeHandedBack = false;
    return m_displayModeChanged;
}

void CWin32Platform::RestoreDisplayMode()
{
    if (m_displayModeChanged)
        m_displayModes->Restore();
    m_displayModeChanged = false;
    m_displayModeHandedBack = false;
}

void CWin32Platform::OnActivateApp(HWND window, bool active)
{
    if (!active && m_displayModeChanged)
    {
        // Another program takes over: the desktop gets its own mode back, and the
        // game steps aside on the taskbar until the player comes back to it.
        m_displayModes->Restore();
        m_displayModeChanged = false;
        m_displayModeHandedBack = true;
        ShowWindow(window, SW_MINIMIZE);
    }
    else if (active && m_displayModeHandedBack)
    {
        // Back in the game: its mode again, and the window where it stood. A
        // display that refuses the mode now leaves the game on the desktop's, to
        // try again the next time it comes back.
        if (IsIconic(window))
            ShowWindow(window, SW_RESTORE);
        if (m_displayModes->Change(m_modeWidth, m_modeHeight))
        {
            m_displayModeChanged = true;
            m_displayModeHandedBack = false;
            SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE);
        }
    }
}

void CWin32Platform::ShowCursor(bool show)
{
    // Windows counts hides and shows; the game only ever hides it once.
    if (show == m_cursorHidden)
        ::ShowCursor(show ? TRUE : FALSE);
    m_cursorHidden = !show;
}

bool CWin32Platform::CreateMainWindow(const std::string& caption, int width, int height, bool fullscreen)
{
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    m_className = caption;
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &CWin32Platform::WindowProc;
    windowClass.hInstance = instance;
    // The game's icon, at the sizes the title bar and Alt+Tab ask for, and the
    // arrow: without a class cursor the pointer would keep whatever shape it had
    // when it came in over the window.
    windowClass.hIcon = static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(KOLVANE_ICON_ID), IMAGE_ICON,
                                                      GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
    windowClass.hIconSm =
        static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(KOLVANE_ICON_ID), IMAGE_ICON,
                                      GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = m_className.c_str();
    RegisterClassExA(&windowClass);

    const DWORD style = fullscreen ? kFullScreenStyle : kWindowedStyle;
    const DWORD exStyle = fullscreen ? kFullScreenExStyle : kWindowedExStyle;
    RECT outer{0, 0, width, height};
    AdjustWindowRectEx(&outer, style, FALSE, exStyle);
    m_window = CreateWindowExA(exStyle, m_className.c_str(), caption.c_str(), style | kClipStyles, 0, 0,
                               outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr, instance, this);
    if (!m_window)
    {
        WriteMessageLine("kolvane: CreateWindowExA failed (error " + std::to_string(GetLastError()) + ")");
        UnregisterClassA(m_className.c_str(), instance);
        return false;
    }
    m_modeWindow = fullscreen;
    m_dpi = DpiOf(m_window);
    // Windowed, the client area is width x height of the desktop's units: as
    // many more pixels as the monitor's scale asks, with a frame for that scale.
    // A display mode of the game's own is width x height pixels.
    if (!fullscreen && m_dpi != kDefaultDpi)
    {
        const RECT scaled = OuterRect(MulDiv(width, static_cast<int>(m_dpi), kDefaultDpi),
                                      MulDiv(height, static_cast<int>(m_dpi), kDefaultDpi), style, exStyle, m_dpi);
        SetWindowPos(m_window, nullptr, 0, 0, scaled.right - scaled.left, scaled.bottom - scaled.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return true;
}

double CWin32Platform::GetDisplayScale()
{
    return m_window ? static_cast<double>(m_dpi) / kDefaultDpi : 1.0;
}

void CWin32Platform::SetDesktopFullscreen(bool fullscreen)
{
    if (!m_window || m_modeWindow || fullscreen == m_desktopFullscreen)
        return;
    if (fullscreen)
    {
        // Borderless over the whole monitor the window is on, in its own mode.
        m_windowedPlacement.length = sizeof m_windowedPlacement;
        GetWindowPlacement(m_window, &m_windowedPlacement);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        if (!GetMonitorInfoA(MonitorFromWindow(m_window, MONITOR_DEFAULTTONEAREST), &monitor))
            return;
        SetWindowLongPtrA(m_window, GWL_STYLE, static_cast<LONG_PTR>(kFullScreenStyle | kClipStyles | WS_VISIBLE));
        SetWindowLongPtrA(m_window, GWL_EXSTYLE, static_cast<LONG_PTR>(kFullScreenExStyle));
        const RECT& area = monitor.rcMonitor;
        SetWindowPos(m_window, HWND_TOP, area.left, area.top, area.right - area.left, area.bottom - area.top,
                     SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
    }
    else
    {
        // The frame, the place and the size it had, maximised if it was.
        SetWindowLongPtrA(m_window, GWL_STYLE, static_cast<LONG_PTR>(kWindowedStyle | kClipStyles | WS_VISIBLE));
        SetWindowLongPtrA(m_window, GWL_EXSTYLE, static_cast<LONG_PTR>(kWindowedExStyle));
        SetWindowPlacement(m_window, &m_windowedPlacement);
        SetWindowPos(m_window, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER);
    }
    m_desktopFullscreen = fullscreen;
    ShowCursor(!fullscreen);
    // A window that was already the monitor's size gets no WM_SIZE: the game
    // lays its picture out for the new mode all the same.
    QueueClientSize();
}

void CWin32Platform::QueueClientSize()
{
    RECT client{};
    GetClientRect(m_window, &client);
    m_queue.Push(PlatformMessage{WM_SIZE, SIZE_RESTORED, MakeSizeParam(client.right, client.bottom)});
}

void CWin32Platform::OnDpiChanged(HWND window, UINT dpi, const RECT& suggested)
{
    m_dpi = dpi;
    if (!m_modeWindow && !m_desktopFullscreen)
        SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                     suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    QueueClientSize();
}

bool CWin32Platform::CreateRenderingContext()
{
    return m_window && m_context.Create(m_window);
}

void CWin32Platform::ShowMainWindow()
{
    if (m_window)
        ShowWindow(m_window, SW_SHOW);
}

void CWin32Platform::SwapBuffers()
{
    m_context.SwapBuffers();
}

void CWin32Platform::DestroyRenderingContext()
{
    m_context.Destroy();
}

void CWin32Platform::DestroyMainWindow()
{
    if (!m_window)
        return;
    DestroyWindow(m_window);
    m_window = nullptr;
    m_desktopFullscreen = false;
    UnregisterClassA(m_className.c_str(), GetModuleHandleA(nullptr));
}

bool CWin32Platform::IsRenderingContextCurrent()
{
    return m_context.IsCurrent();
}

IFontService& CWin32Platform::Fonts()
{
    if (!m_fonts)
        m_fonts = std::make_unique<CGdiFonts>();
    return *m_fonts;
}

ISoundService& CWin32Platform::Sound()
{
    if (!m_sound)
        m_sound = std::make_unique<CWinmmSound>();
    return *m_sound;
}

std::string CWin32Platform::GetScoreFileName()
{
    if (m_scoreFileName.empty())
        m_scoreFileName = LocateScoreFile();
    return m_scoreFileName;
}

void CWin32Platform::ShowErrorBox(const std::string& caption, const std::string& text)
{
    MessageBoxW(nullptr, WidenUtf8(text).c_str(), WidenUtf8(caption).c_str(), MB_ICONWARNING | MB_OK);
}

LRESULT CALLBACK CWin32Platform::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
    {
        const auto* creation = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    // Messages before WM_NCCREATE find no platform and get the default handling.
    auto* platform = reinterpret_cast<CWin32Platform*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!platform)
        return DefWindowProcA(window, message, wParam, lParam);
    return platform->HandleWindowMessage(window, message, wParam, lParam);
}

LRESULT CWin32Platform::HandleWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
        case WM_CLOSE:
            // The game answers with the quit message and destroys the window in its
            // teardown; the default handling would destroy it now, under the
            // rendering context that still draws the pass's frame.
            m_queue.Push(PlatformMessage{WM_CLOSE, Low32(wParam), Low32(static_cast<WPARAM>(lParam))});
            return 0;
        case WM_ACTIVATEAPP:
            OnActivateApp(window, wParam != FALSE);
            break;
        case kDpiChangedMessage:
            // The new resolution in both words of wParam (they are the same).
            OnDpiChanged(window, LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_SYSKEYDOWN:
            // Alt+Enter, the full-screen toggle; the other system keys keep their
            // default handling (Alt+F4 closes the window, F10 and Alt the menu).
            if (wParam == VK_RETURN && (lParam & (1 << 29)))
            {
                m_altEnterHeld = true;
                m_queue.Push(PlatformMessage{message, Low32(wParam), Low32(static_cast<WPARAM>(lParam))});
                return 0;
            }
            break;
        case WM_SYSCHAR:
            // The character Alt+Enter makes; the default handling would beep, as
            // the window has no menu for it.
            if (wParam == '\r')
                return 0;
            break;
        case WM_KEYUP:
            // Enter let go after Alt: the rest of the full-screen toggle.
            if (wParam == VK_RETURN && m_altEnterHeld)
            {
                m_altEnterHeld = false;
                break;
            }
            m_queue.Push(PlatformMessage{message, Low32(wParam), Low32(static_cast<WPARAM>(lParam))});
            break;
        case WM_SYSKEYUP:
            if (wParam == VK_RETURN)
                m_altEnterHeld = false;
            break;
        case WM_KILLFOCUS:
            // wParam names the window taking the focus, of no use to the game.
            m_queue.Push(PlatformMessage{WM_KILLFOCUS, 0, 0});
            break;
        case WM_PAINT:
            // The game draws its frame again when it takes the message. The default
            // handling validates the window at once, or the system would send
            // WM_PAINT again whenever the queue is empty, and the drain never ends.
        case WM_SIZE:
        case WM_KEYDOWN:
        case WM_CHAR:
            m_queue.Push(PlatformMessage{message, Low32(wParam), Low32(static_cast<WPARAM>(lParam))});
            break;
        default:
            break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

std::unique_ptr<IPlatform> CreateSystemPlatform(const SPlatformHooks& /*hooks*/)
{
    // The XInput controllers have no scripted stand-in: nothing is asked of them.
    // Before anything loads a DLL, reports a line or opens a file.
    UseSafeLibrarySearch();
    SendMessageLinesToDebugger();
    MoveToPlayFolder();
    return std::make_unique<CWin32Platform>();
}

std::string SystemCommandLine(int, const char* const*)
{
    return ArgumentsAfterProgramName(GetCommandLineA());
}
