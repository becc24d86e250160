#pragma once

#include <cstdint>
#include <functional>

#include "app/AppWindow.h"
#include "app/CommandLine.h"
#include "app/TestHooks.h"
#include "platform/Platform.h"

class CStateSwitcher;

// A frame is due every 30 ms (about 33 a second).
constexpr uint32_t kFramePeriodMs = 30;

// How a frame's drawing is framed: begin comes before the active state draws,
// finish after it and says whether the frame is to be shown (swapped).
struct SFrameDrawing
{
    std::function<void()> begin;
    std::function<bool()> finish;
};

// Runs passes until a pass has taken WM_QUIT off platform's queue: wait for
// messages, hand each one taken to dispatch (WM_QUIT included), and when the
// frame is due update the active state with a fresh tick, begin the drawing,
// draw the active state, finish the drawing and swap when it says so. Late
// frames are not made up.
void RunFramePasses(IPlatform& platform, CStateSwitcher& switcher,
                    const std::function<void(const PlatformMessage&)>& dispatch, const SFrameDrawing& drawing);

// One frame: update the active state with a fresh tick, begin the drawing, draw
// the active state, finish the drawing and swap when it says so.
void RunOneFrame(IPlatform& platform, CStateSwitcher& switcher, const SFrameDrawing& drawing);

// The game's drawing: through frame, the window's retained frame (gfx/RetainedFrame.h).
SFrameDrawing RetainedFrameDrawing(CRetainedFrame& frame);

// Builds the main window on the installed platform, runs its first frame at once,
// then opens the sound and reads the effects (unless options.sound is false),
// runs the passes until the quit message and tears the window down, also when
// an exception passes out. The switches the test hooks chose (none in the
// shipped program) go to the floors they are for.
void RunFrameLoop(const StartupOptions& options, const STestHooks& hooks);
// The same with another first screen and no test switches, for tests.
void RunFrameLoop(const StartupOptions& options, CAppWindow::FirstStateFactory firstState);
