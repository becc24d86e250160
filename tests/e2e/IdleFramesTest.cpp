// The real program draws and swaps a frame only when it changes: the menu left
// alone costs next to no swaps, and a key that moves its highlight brings one.
// The program's frame log (KOLVANE_FRAME_LOG, a test switch) counts the frames
// it ran and the ones it swapped; the test waits for frames to pass, not for time.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "tests/e2e/EndToEndTest.h"
#include "tests/e2e/GameProcess.h"
#include "tests/e2e/XvfbServer.h"
#include "tests/support/WaitUntil.h"

namespace
{
using Shot = CGameProcess::Screenshot;

struct SFrameCounts
{
    long frames = 0;
    long swaps = 0;
};

SFrameCounts ReadFrameLog(const std::string& file)
{
    std::ifstream in(file);
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return {static_cast<long>(log.size()), static_cast<long>(std::count(log.begin(), log.end(), 'S'))};
}

// Polls the log until it holds at least `frames` frames; the last counts either way.
SFrameCounts WaitForFrames(const std::string& file, long frames)
{
    SFrameCounts counts;
    WaitUntil([&] { return (counts = ReadFrameLog(file)).frames >= frames; }, CGameProcess::kTimeout,
              std::chrono::milliseconds(50));
    return counts;
}

// Whether menu item i has the highlight's orange arrow at its left.
bool HasArrow(const Shot& shot, int item)
{
    int orange = 0;
    for (int y = 150 + 100 * item; y < 207 + 100 * item; ++y)
        for (int x = 220; x < 260; ++x)
        {
            const CGameProcess::Rgb p = shot.At(x, y);
            orange += p.r > 200 && p.g > 100 && p.g < 200 && p.b < 80;
        }
    return orange > 20;
}

using IdleFramesTest = EndToEndTest;

TEST_F(IdleFramesTest, TheIdleMenuSwapsNextToNothingAndAKeySwapsItsChange)
{
    CXvfbServer x(800, 600);
    ASSERT_TRUE(x.IsRunning());
    CGameProcess game(x.Display());
    const std::string log = game.WorkingFolder() + "/frames.log";
    ASSERT_TRUE(game.Start({"-nosound"}, {"KOLVANE_FRAME_LOG=" + log}));
    const unsigned long window = game.WaitForWindow("Kolvane");
    ASSERT_NE(window, 0u) << game.StandardError();

    // The menu on screen, with "New game" highlighted.
    Shot menu = game.WaitForScreen([](const Shot& shot) { return HasArrow(shot, 0); }, CGameProcess::kTimeout);
    ASSERT_TRUE(HasArrow(menu, 0));

    // A hundred frames (three seconds) on the idle menu: at most a few swaps, for
    // the window being shown and exposed at the start.
    const SFrameCounts start = ReadFrameLog(log);
    ASSERT_GE(start.swaps, 1);
    const SFrameCounts idle = WaitForFrames(log, start.frames + 100);
    ASSERT_GE(idle.frames, start.frames + 100) << "the game ran no frames";
    EXPECT_LE(idle.swaps - start.swaps, 2) << idle.frames - start.frames << " frames";

    // Down moves the highlight past the greyed "Resume game": the frame changes and is swapped.
    ASSERT_TRUE(game.PressKeys(window, "Down"));
    SFrameCounts moved = ReadFrameLog(log);
    const auto keyDeadline = std::chrono::steady_clock::now() + CGameProcess::kTimeout;
    while (moved.swaps == idle.swaps && std::chrono::steady_clock::now() < keyDeadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        moved = ReadFrameLog(log);
    }
    EXPECT_GT(moved.swaps, idle.swaps);
    // And it is the new frame the window shows.
    Shot after = game.TakeScreenshot();
    while (!HasArrow(after, 2) && std::chrono::steady_clock::now() < keyDeadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        after = game.TakeScreenshot();
    }
    EXPECT_TRUE(HasArrow(after, 2));
    EXPECT_FALSE(HasArrow(after, 0));

    // Idle again: no more swaps than before.
    const SFrameCounts settled = WaitForFrames(log, moved.frames + 60);
    EXPECT_LE(settled.swaps - moved.swaps, 2);

    ASSERT_TRUE(game.RequestClose(window));
    EXPECT_EQ(game.WaitForExit(), std::optional<int>(0)) << game.StandardError();
}
}  // namespace
