#include "app/FrameLoop.h"

#include <GL/gl.h>

#include "app/AppWindow.h"
#include "platform/WinApi.h"
#include "states/GameState.h"
#include "states/SoundEffects.h"
#include "states/StateSwitcher.h"

void RunFramePasses(IPlatform& platform, CStateSwitcher& switcher,
                    const std::function<void(const PlatformMessage&)>& dispatch,
                    const std::function<void()>& clearBuffers)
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
            const uint32_t tick = platform.GetTickCount();
            if (CGameState* state = switcher.Active())
                state->OnUpdate(tick);
            clearBuffers();
            if (CGameState* state = switcher.Active())
                state->OnDraw();
            platform.SwapBuffers();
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

void RunFrameLoop(const StartupOptions& options)
{
    RunFrameLoop(options, &CAppWindow::OpeningState);
}

void RunFrameLoop(const StartupOptions& options, CAppWindow::FirstStateFactory firstState)
{
    CAppWindow window(options.fullscreen, firstState);
    window.SetPauseOnFocusLoss(options.pauseOnFocusLoss);
    // The effects are read with the pictures, before the first frame; without
    // sound the audio device is never opened.
    if (options.sound && Platform().Sound().Open())
        LoadSoundEffects();
    RunFramePasses(
        Platform(), window.GetSwitcher(),
        [&window](const PlatformMessage& m) { window.HandleMessage(m.message, m.wParam, m.lParam); },
        [] { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); });
}
