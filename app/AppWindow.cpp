#include "app/AppWindow.h"

#include <cmath>

#include "gfx/BitmapFont.h"
#include "gfx/Projection.h"
#include "platform/Exception.h"
#include "platform/MessageCodes.h"
#include "platform/Platform.h"
#include "states/GameState.h"
#include "states/MenuState.h"
#include "states/StateSwitcher.h"

namespace
{
constexpr int kClientWidth = 800;
constexpr int kClientHeight = 600;
constexpr char kCaption[] = "Kolvane";

// The states keep a pointer to the switcher and are destroyed at process exit,
// after the window; so the switcher lives in static storage too. Built before the
// first state, it is destroyed after the last one.
CStateSwitcher& TheSwitcher()
{
    static CStateSwitcher switcher;
    return switcher;
}
}  // namespace

CGameState* CAppWindow::OpeningState(CStateSwitcher* switcher)
{
    return CMenuState::Instance(switcher);
}

CAppWindow::CAppWindow(bool fullscreen) : CAppWindow(fullscreen, &OpeningState) {}

CAppWindow::CAppWindow(bool fullscreen, FirstStateFactory firstState) : m_fullscreen(fullscreen)
{
    IPlatform& platform = Platform();
    if (m_fullscreen)
    {
        if (!platform.ChangeDisplayMode(kClientWidth, kClientHeight))
            throw CException("Unable to swith to fullscreen mode");
        platform.ShowCursor(false);
    }

    if (!platform.CreateMainWindow(kCaption, kClientWidth, kClientHeight, m_fullscreen))
        throw CException("Cannot create the main window");

    CreateRenderingContext();
    InitGLState();
    platform.ShowMainWindow();
    // The size the window was made at; a WM_SIZE says so where it came out otherwise.
    const double scale = m_fullscreen ? 1.0 : platform.GetDisplayScale();
    SetProjectionFor(static_cast<int>(std::lround(kClientWidth * scale)),
                     static_cast<int>(std::lround(kClientHeight * scale)));

    // Fonts are made with, and texts measured by, this back end: it must be
    // handed over before the first state builds its fonts.
    CBitmapFont::ShareDeviceContext(&platform.Fonts());

    m_switcher = &TheSwitcher();
    m_switcher->SwitchTo(firstState(m_switcher));
}

CAppWindow::~CAppWindow()
{
    CloseMainWindow(Platform(), m_fullscreen);
}

void CAppWindow::CreateRenderingContext()
{
    if (!Platform().CreateRenderingContext())
        throw CException("Unable to create rendering context");
    // A new context shows nothing of the frames drawn before it.
    m_frame.Invalidate();
}

void CAppWindow::HandleMessage(uint32_t message, uint32_t wParam, uint32_t lParam)
{
    switch (message)
    {
        case WM_SIZE:
            // A minimised window has no client area to project onto; it is out of
            // the player's sight as when it loses the focus.
            if (wParam == SIZE_MINIMIZED)
            {
                OnFocusLost();
                m_frame.Invalidate();
                break;
            }
            SetProjectionFor(static_cast<int>(lParam & 0xFFFFu), static_cast<int>(lParam >> 16));
            // The picture at its new size or scale at once, not a frame later; the
            // window then shows the frame shown last, as the next frame knows.
            if (m_frame.RedrawShown())
                Platform().SwapBuffers();
            else
                m_frame.Invalidate();
            break;
        case WM_PAINT:
            // Exposed: the picture is drawn again at once, from the frame shown last.
            if (m_frame.RedrawShown())
                Platform().SwapBuffers();
            break;
        case WM_KILLFOCUS:
            OnFocusLost();
            break;
        case WM_CLOSE:
            PostQuitMessage(0);
            break;
        case WM_SYSKEYDOWN:
            if (wParam == VK_RETURN && (lParam & KEY_ALT_DOWN_BIT) && !(lParam & KEY_PREVIOUS_STATE_BIT))
                ToggleFullscreen();
            break;
        case WM_KEYDOWN:
            if (wParam == VK_F11)
            {
                if (!(lParam & KEY_PREVIOUS_STATE_BIT))
                    ToggleFullscreen();
                break;
            }
            if (CGameState* state = m_switcher->Active())
            {
                if (lParam & KEY_PREVIOUS_STATE_BIT)
                    state->HandleKeyRepeat(wParam);
                else
                    state->OnKeyDown(wParam);
            }
            break;
        case WM_KEYUP:
            if (wParam == VK_F11)
                break;
            if (CGameState* state = m_switcher->Active())
                state->OnKeyUp(wParam);
            break;
        case WM_CHAR:
            if (CGameState* state = m_switcher->Active())
                state->OnChar(wParam);
            break;
        default:
            break;
    }
}

void CAppWindow::OnFocusLost()
{
    if (!m_pauseOnFocusLoss)
        return;
    if (CGameState* state = m_switcher->Active())
        state->OnFocusLost();
}

void CAppWindow::SetProjectionFor(int width, int height)
{
    IPlatform& platform = Platform();
    if (m_fullscreen || platform.IsDesktopFullscreen())
        SetCentredProjection(width, height, kClientWidth, kClientHeight);
    else
        SetProjection(width, height, static_cast<float>(platform.GetDisplayScale()));
}

void CAppWindow::ToggleFullscreen()
{
    IPlatform& platform = Platform();
    if (!m_fullscreen)
        platform.SetDesktopFullscreen(!platform.IsDesktopFullscreen());
}
