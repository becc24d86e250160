#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/FrameLoop.h"
#include "platform/MessageCodes.h"
#include "states/GameState.h"
#include "states/StateSwitcher.h"
#include "tests/support/ScriptedPlatform.h"

namespace
{
// Writes what reaches it into a log; time passes in its handlers when a test says so.
class CRecordingState : public CGameState
{
public:
    CRecordingState(CStateSwitcher* switcher, CScriptedPlatform& platform, std::vector<std::string>& log)
        : CGameState(switcher), m_platform(platform), m_log(log)
    {
    }

    uint32_t keyCostMs = 0;
    std::vector<uint32_t> updateCostsMs;  // by frame; missing ones cost nothing
    size_t quitAfterUpdates = 0;          // 0: never
    std::vector<uint32_t> updateTicks;
    std::vector<uint32_t> clockAtUpdate;

    void OnKeyDown(uint32_t virtualKey) override
    {
        m_log.push_back("key " + std::to_string(virtualKey));
        m_platform.Advance(keyCostMs);
    }
    void OnKeyUp(uint32_t virtualKey) override { m_log.push_back("keyup " + std::to_string(virtualKey)); }
    void OnChar(uint32_t code) override { m_log.push_back("char " + std::to_string(code)); }
    void OnUpdate(uint32_t tick) override
    {
        m_log.push_back("update " + std::to_string(tick));
        updateTicks.push_back(tick);
        clockAtUpdate.push_back(m_platform.now);
        if (updateTicks.size() <= updateCostsMs.size())
            m_platform.Advance(updateCostsMs[updateTicks.size() - 1]);
        if (updateTicks.size() == quitAfterUpdates)
            PostQuitMessage(0);
    }
    void OnDraw() override { m_log.push_back("draw"); }

private:
    CScriptedPlatform& m_platform;
    std::vector<std::string>& m_log;
};

class FrameLoopTest : public ::testing::Test
{
protected:
    FrameLoopTest()
    {
        switcher.SwitchTo(&state);
        log.clear();
    }

    // Runs the loop from the clock's current tick. Messages go to the active state
    // as the main window would hand them on; a loop still running after an hour of
    // scripted time fails the test instead of hanging it.
    void Run()
    {
        const uint32_t start = platform.now;
        platform.onTick = [this, start]
        {
            if (platform.now - start > 3600u * 1000u)
                throw std::runtime_error("the frame loop did not end");
        };
        RunFramePasses(
            platform, switcher,
            [this](const PlatformMessage& m)
            {
                CGameState* active = switcher.Active();
                if (m.message == WM_KEYDOWN)
                    active->OnKeyDown(m.wParam);
                else if (m.message == WM_KEYUP)
                    active->OnKeyUp(m.wParam);
                else if (m.message == WM_CHAR)
                    active->OnChar(m.wParam);
                else if (m.message == WM_QUIT)
                    log.push_back("quit");
            },
            SFrameDrawing{[this] { log.push_back("begin"); },
                          [this]
                          {
                              log.push_back("finish");
                              return showFrames.empty() || showFrames[updates++ % showFrames.size()];
                          }});
    }

    CScriptedPlatform platform;
    std::vector<std::string> log;
    // Whether the drawing shows each frame, in turn; empty: every frame.
    std::vector<bool> showFrames;
    size_t updates = 0;
    CStateSwitcher switcher;
    CRecordingState state{&switcher, platform, log};
};

TEST_F(FrameLoopTest, KeysWithinOnePeriodAllReachTheStateInOrderBeforeTheNextUpdate)
{
    platform.PostAt(40, WM_KEYDOWN, VK_LEFT);
    platform.PostAt(45, WM_KEYUP, VK_LEFT);
    platform.PostAt(50, WM_KEYDOWN, 'A');
    platform.PostAt(50, WM_CHAR, 'a');
    platform.PostAt(52, WM_KEYDOWN, VK_RETURN);
    platform.PostAt(52, WM_CHAR, 13);
    platform.PostAt(75, WM_QUIT);

    Run();

    EXPECT_EQ(log, (std::vector<std::string>{"update 30", "begin", "draw", "finish", "key 37", "keyup 37", "key 65",
                                             "char 97", "key 13", "char 13", "update 60", "begin", "draw", "finish",
                                             "quit"}));
    EXPECT_EQ(platform.swaps, 2);
}

TEST_F(FrameLoopTest, ASlowFrameIsFollowedByTheNextOnePeriodAfterItEndsWithoutCatchingUp)
{
    platform.now = 1000;
    state.updateCostsMs = {0, 100};
    state.quitAfterUpdates = 5;

    Run();

    EXPECT_EQ(state.updateTicks, (std::vector<uint32_t>{1030, 1060, 1190, 1220, 1250}));
    EXPECT_EQ(platform.swaps, 5);
}

TEST_F(FrameLoopTest, UpdateGetsATickReadAfterTheMessagesOfItsPass)
{
    state.keyCostMs = 7;
    platform.PostAt(29, WM_KEYDOWN, VK_UP);
    state.quitAfterUpdates = 1;

    Run();

    ASSERT_EQ(state.updateTicks.size(), 1u);
    EXPECT_EQ(state.updateTicks[0], 36u);
    EXPECT_EQ(state.clockAtUpdate[0], 36u);
}

// A message wakes the first wait (due at tick 30) at `arrival`.
struct EarlyWakeCase
{
    uint32_t arrival;
    std::vector<uint32_t> waits;        // the first three time-outs
    std::vector<uint32_t> updateTicks;  // the first two frames
};

class FrameLoopEarlyWakeTest : public FrameLoopTest, public ::testing::WithParamInterface<EarlyWakeCase>
{
};

TEST_P(FrameLoopEarlyWakeTest, AFrameRunsFromOneMillisecondBeforeItsDeadline)
{
    platform.PostAt(GetParam().arrival, WM_KEYUP, VK_SPACE);
    state.quitAfterUpdates = 2;

    Run();

    ASSERT_GE(platform.waits.size(), 3u);
    EXPECT_EQ(std::vector<uint32_t>(platform.waits.begin(), platform.waits.begin() + 3), GetParam().waits);
    EXPECT_EQ(state.updateTicks, GetParam().updateTicks);
}

INSTANTIATE_TEST_SUITE_P(Arrivals, FrameLoopEarlyWakeTest,
                         ::testing::Values(EarlyWakeCase{0, {30, 30, 30}, {30, 60}},
                                           EarlyWakeCase{15, {30, 15, 30}, {30, 60}},
                                           EarlyWakeCase{28, {30, 2, 30}, {30, 60}},
                                           // Run 1 ms early: the wait of 31 ms becomes 30 ms from now.
                                           EarlyWakeCase{29, {30, 30, 30}, {29, 59}}));

struct QuitCase
{
    uint32_t quitAt;
    std::vector<uint32_t> updateTicks;
};

class FrameLoopQuitTest : public FrameLoopTest, public ::testing::WithParamInterface<QuitCase>
{
};

TEST_P(FrameLoopQuitTest, QuitEndsTheLoopAtTheEndOfItsPassAfterADueFrame)
{
    platform.PostAt(GetParam().quitAt, WM_QUIT);

    Run();

    EXPECT_EQ(state.updateTicks, GetParam().updateTicks);
    EXPECT_EQ(platform.swaps, static_cast<int>(GetParam().updateTicks.size()));
    EXPECT_EQ(log.back(),
              GetParam().updateTicks.empty() || GetParam().updateTicks.back() < GetParam().quitAt ? "quit" : "finish");
    EXPECT_TRUE(platform.queue.empty());
}

INSTANTIATE_TEST_SUITE_P(Moments, FrameLoopQuitTest,
                         ::testing::Values(QuitCase{10, {}}, QuitCase{28, {}}, QuitCase{29, {29}}, QuitCase{45, {30}},
                                           QuitCase{89, {30, 60, 89}}));

TEST_F(FrameLoopTest, QuitPostedByTheStateEndsTheLoopInTheNextPass)
{
    state.quitAfterUpdates = 3;

    Run();

    EXPECT_EQ(state.updateTicks, (std::vector<uint32_t>{30, 60, 90}));
    EXPECT_EQ(platform.quitCode, 0);
}

// A frame that the window already shows is updated and drawn on time all the
// same (the screens' blinking and timing go on), only not swapped.
TEST_F(FrameLoopTest, FramesTheDrawingDoesNotShowKeepTheirTimingAndAreNotSwapped)
{
    showFrames = {true, false, false, true, false};
    state.quitAfterUpdates = 10;

    Run();

    EXPECT_EQ(state.updateTicks, (std::vector<uint32_t>{30, 60, 90, 120, 150, 180, 210, 240, 270, 300}));
    EXPECT_EQ(std::count(log.begin(), log.end(), "draw"), 10);
    EXPECT_EQ(platform.swaps, 4);
}

TEST_F(FrameLoopTest, TheLoopKeepsItsRhythmAcrossTheWrapOfTheTick)
{
    const uint32_t start = 0xFFFFFFFFu - 200u;
    platform.now = start;
    // Keys every 7 ms wake the loop throughout, also in the last period before the wrap.
    for (uint32_t t = 3; t < 900; t += 7) platform.PostAt(start + t, WM_KEYDOWN, VK_DOWN);
    platform.PostAt(start + 900, WM_QUIT);

    Run();

    ASSERT_GE(state.updateTicks.size(), 25u);
    // In the last period before the wrap the unsigned early-frame test lets every
    // woken pass run its frame.
    int framesInLastPeriod = 0;
    for (uint32_t tick : state.updateTicks) framesInLastPeriod += tick >= 0u - kFramePeriodMs ? 1 : 0;
    EXPECT_GE(framesInLastPeriod, 3);
    for (size_t i = 1; i < state.updateTicks.size(); ++i)
    {
        const uint32_t gap = state.updateTicks[i] - state.updateTicks[i - 1];
        EXPECT_LE(gap, 30u) << "frame " << i << " at tick " << state.updateTicks[i];
        // Past the wrap (and the period after it) the rhythm is normal again: a
        // period, or 1 ms less when a key arrives just before the deadline.
        if (state.updateTicks[i - 1] >= 40 && state.updateTicks[i - 1] < 0x80000000u)
        {
            EXPECT_GE(gap, 29u) << "frame " << i << " at tick " << state.updateTicks[i];
        }
    }
}

TEST_F(FrameLoopTest, WithoutMessagesFramesComeEveryPeriodAcrossTheWrap)
{
    platform.now = 0xFFFFFFFFu - 44u;
    state.quitAfterUpdates = 6;

    Run();

    EXPECT_EQ(state.updateTicks, (std::vector<uint32_t>{0xFFFFFFF1u, 15u, 45u, 75u, 105u, 135u}));
}
}  // namespace
