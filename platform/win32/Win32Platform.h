#pragma once

#include <memory>
#include <string>

#include "platform/Platform.h"
#include "platform/shared/MessageQueue.h"
#include "platform/win32/DisplayModes.h"
#include "platform/win32/GdiFonts.h"
#include "platform/win32/IncludeWindows.h"
#include "platform/win32/WglContext.h"
#include "platform/win32/WinmmSound.h"
#include "platform/win32/XInputPads.h"

// The platform on the Windows API: GetTickCount, the thread's message queue with
// the window's messages handed over as Windows sends them, one window with a WGL
// context (WglContext.h), ChangeDisplaySettingsA for full screen, GDI fonts
// (GdiFonts.h), sound effects through waveOut (WinmmSound.h), MessageBoxW, and the
// XInput controllers (XInputPads.h), whose buttons reach the game as keys.
// Installs itself on construction and uninstalls itself on destruction. Everything
// runs on the thread that made it (the sound's feeding thread aside).
class CWin32Platform : public IPlatform
{
public:
    CWin32Platform();
    // With the display's modes changed through displayModes (tests record them).
    explicit CWin32Platform(std::unique_ptr<IDisplayModes> displayModes);
    // Drops whatever window and context are left, and the display mode.
    ~CWin32Platform() override;

    CWin32Platform(const CWin32Platform&) = delete;
    CWin32Platform& operator=(const CWin32Platform&) = delete;

    uint32_t GetTickCount() override;
    bool WaitForMessages(uint32_t timeoutMs) override;
    bool PeekMessage(PlatformMessage& message) override;
    void PostQuitMessage(int exitCode) override;
    bool ChangeDisplayMode(int width, int height) override;
    void RestoreDisplayMode() override;
    void ShowCursor(bool show) override;
    bool CreateMainWindow(const std::string& caption, int width, int height, bool fullscreen) override;
    double GetDisplayScale() override;
    void SetDesktopFullscreen(bool fullscreen) override;
    bool IsDesktopFullscreen() override { return m_desktopFullscreen; }
    bool CreateRenderingContext() override;
    void ShowMainWindow() override;
    void SwapBuffers() override;
    void DestroyRenderingContext() override;
    void DestroyMainWindow() override;
    bool IsRenderingContextCurrent() override;
    IFontService& Fonts() override;
    ISoundService& Sound() override;
    // Decided on the first call (ScoreFileLocation.h).
    std::string GetScoreFileName() override;
    void ShowErrorBox(const std::string& caption, const std::string& text) override;

private:
    // The window procedure given to the class: finds the platform stored in the
    // window on WM_NCCREATE and lets it handle the message.
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Reads the controllers and queues the keys they give.
    void ReadPads();
    // WM_ACTIVATEAPP in full screen: the desktop's mode back and the window
    // minimised when another program is activated, the game's mode again when the
    // game is. A window on the desktop's mode is left alone.
    void OnActivateApp(HWND window, bool active);
    // WM_DPICHANGED: the window takes the size the system suggests for the new
    // scale (windowed), and the game lays its picture out again.
    void OnDpiChanged(HWND window, UINT dpi, const RECT& suggested);
    // WM_SIZE with the client area's size now.
    void QueueClientSize();

    CMessageQueue m_queue;  // the window's messages and the controllers' keys, not yet handed out
    std::unique_ptr<IDisplayModes> m_displayModes;
    bool m_displayModeChanged = false;     // the game's mode is on the display
    bool m_displayModeHandedBack = false;  // the desktop's, while another program is active
    int m_modeWidth = 0;
    int m_modeHeight = 0;
    bool m_cursorHidden = false;
    std::string m_className;
    HWND m_window = nullptr;
    bool m_modeWindow = false;  // made for the display mode of ChangeDisplayMode
    UINT m_dpi = 96;            // of the monitor the window is on
    bool m_desktopFullscreen = false;
    bool m_altEnterHeld = false;            // Enter went down with Alt: its release is the toggle's
    WINDOWPLACEMENT m_windowedPlacement{};  // where the window was before it went full screen
    CWglContext m_context;
    std::unique_ptr<CGdiFonts> m_fonts;
    std::unique_ptr<CWinmmSound> m_sound;
    std::string m_scoreFileName;  // empty until asked for
    CXInputPads m_pads;
};
