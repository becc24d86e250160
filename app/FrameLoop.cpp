#include "app/FrameLoop.h"

#include "app/AppWindow.h"
#include "gfx/RetainedFrame.h"
#include "platform/MessageCodes.h"
#include "states/GameState.h"
#include "states/MenuState.h"
#include "states/SoundEffects.h"
#include "states/StateSwitcher.h"

void RunOneFrame(IPlatform& platform, CStateSwitcher& switcher, const SFrameDrawing& drawing)
{
    const uint32_t tick = platform.GetTickCount();
    if (CGameState* state = switcher.Active())
        state->OnUpdate(tick);
    drawing.begin();
    if (CGameState* state = switcher.Active())
        state->OnDraw();
    if (drawing.finish())
        platform.SwapBuffers();
}

void RunFramePasses(IPlatform& platform, CStateSwitcher& switcher,
                    const std::function<void(const PlatformMessage&)>& dispatch, const SFrameDrawing& drawing)
{
    // The exit test looks at the last message taken; it starts as anything but
    // WM_QUIT so that it fails before the first message.
    PlatformMessage message;
    message.message = ~WM_QUIT;
    uint32_t deadline = platform.GetTickCount() + kFramePeriodMs;
    uint32_t wait = kFramePeriodMs;

    while (message.message != WM_QUIT)
    {
        bool frameDue = true;
        if (platform.WaitForMessages(wait))
        {
            PlatformMessage taken;
            while (platform.PeekMessage(taken))
            {
                message = taken;
                dispatch(message);
            }
            // Woken by a message: the frame runs only from 1 ms before its deadline on.
            const uint32_t now = platform.GetTickCount();
            frameDue = !(now < deadline - 1);
        }

        if (frameDue)
        {
            RunOneFrame(platform, switcher, drawing);
            deadline += kFramePeriodMs;
        }

        // A deadline already passed wraps to a large wait: the next frame is then
        // due one period from now, without catch-up frames.
        wait = deadline - platform.GetTickCount();
        if (wait > kFramePeriodMs)
        {
            wait = kFramePeriodMs;
            deadline = platform.GetTickCount() + kFramePeriodMs;
        }
    }
}

SFrameDrawing RetainedFrameDrawing(CRetainedFrame& frame)
{
    // The screens' draws are recorded; the frame is drawn into GL and swapped
    // only when the window does not show it already.
    return {[&frame] { frame.BeginFrame(); }, [&frame] { return frame.EndFrame(); }};
}

namespace
{
void RunWindow(const StartupOptions& options, const STestHooks& hooks, CAppWindow::FirstStateFactory firstState)
{
    CAppWindow window(options.fullscreen, firstState);
    window.SetPauseOnFocusLoss(options.pauseOnFocusLoss);
    // The play screen, built when the first game starts, deals from it.
    window.GetSwitcher().SetNewGameDeal(hooks.newGameDeal);
    SFrameDrawing drawing = RetainedFrameDrawing(window.GetFrame());
    if (hooks.wrapFrameDrawing)
        hooks.wrapFrameDrawing(drawing);
    // The first frame as soon as the window is up, not a period later.
    RunOneFrame(Platform(), window.GetSwitcher(), drawing);
    // Then the controllers and the sound: looking for them takes a while and the
    // first frame needs neither. Without sound the device is never opened.
    Platform().OpenControllers();
    if (options.sound && Platform().Sound().Open())
        window.GetSwitcher().GetSoundEffects().Load();
    RunFramePasses(
        Platform(), window.GetSwitcher(),
        [&window](const PlatformMessage& m) { window.HandleMessage(m.message, m.wParam, m.lParam); }, drawing);
}
}  // namespace

void RunFrameLoop(const StartupOptions& options, const STestHooks& hooks)
{
    // The menu's pictures decode while the window and the context are made.
    CMenuState::PrefetchPictures();
    RunWindow(options, hooks, &CAppWindow::OpeningState);
}

void RunFrameLoop(const StartupOptions& options, CAppWindow::FirstStateFactory firstState)
{
    RunWindow(options, STestHooks{}, firstState);
}
