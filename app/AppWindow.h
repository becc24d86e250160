#pragma once

#include <cstdint>

#include "gfx/RetainedFrame.h"

class CGameState;
class CStateSwitcher;

// The game's only window, with its OpenGL context, on the installed platform.
// The constructor builds everything the frame loop needs and leaves the context
// current with the first screen active; the destructor tears it down. Not copied.
class CAppWindow
{
public:
    // Gives the screen the window activates first, built with the window's switcher.
    using FirstStateFactory = CGameState* (*)(CStateSwitcher* switcher);

    // The screen the game opens on.
    static CGameState* OpeningState(CStateSwitcher* switcher);

    // Windowed (a client area of 800 x 600 of the desktop's units at the screen's
    // top-left, resizable) or full screen (the display switched to 800 x 600). The
    // picture is 800 x 600 units either way. Throws CException "Unable to swith
    // to fullscreen mode", "Cannot create the main window" or "Unable to create
    // rendering context"; a throwing constructor leaves what it did in place.
    explicit CAppWindow(bool fullscreen);
    // The same with another first screen, for tests.
    CAppWindow(bool fullscreen, FirstStateFactory firstState);
    // Restores the display mode and cursor (full screen), then drops the context,
    // then the window. The game states are left alone: they live until process exit.
    ~CAppWindow();

    CAppWindow(const CAppWindow&) = delete;
    CAppWindow& operator=(const CAppWindow&) = delete;

    // The window's reaction to one message: WM_SIZE (the client area in pixels)
    // sets the projection for it and the desktop's scale, or, in full screen, the
    // picture at the largest whole factor that fits, centred, and draws the frame
    // shown last again at once and swaps. F11 and Alt+Enter (WM_SYSKEYDOWN) switch between the window and full
    // screen on the desktop's mode, and reach no state; WM_CLOSE asks to quit,
    // other keys (an auto-repeat as OnKeyRepeat, whose sounds are limited as
    // repeats) and characters go to the active state; WM_KILLFOCUS and WM_SIZE
    // with SIZE_MINIMIZED tell the active state it has gone out of sight (unless
    // that was switched off); WM_PAINT (exposed) draws the frame shown last again
    // at once and swaps; others do nothing.
    void HandleMessage(uint32_t message, uint32_t wParam, uint32_t lParam);

    // Whether losing the focus or being minimised reaches the active state
    // (OnFocusLost); on from the start.
    void SetPauseOnFocusLoss(bool pause) { m_pauseOnFocusLoss = pause; }

    // The switcher made by the constructor; it lives until process exit.
    CStateSwitcher& GetSwitcher() const { return *m_switcher; }

    // The frame the window shows, which the frame loop records and ends.
    CRetainedFrame& GetFrame() { return m_frame; }

private:
    void CreateRenderingContext();
    void OnFocusLost();
    // Viewport and projection for a client area of width x height pixels.
    void SetProjectionFor(int width, int height);
    // F11 and Alt+Enter; a display mode switched for -fullscreen stays.
    void ToggleFullscreen();

    bool m_fullscreen;
    CRetainedFrame m_frame;
    bool m_pauseOnFocusLoss = true;
    CStateSwitcher* m_switcher = nullptr;  // not owned: static storage, see AppWindow.cpp
};
