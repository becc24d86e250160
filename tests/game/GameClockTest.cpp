// The game's clock on the scripted tick count: it stands still while paused and
// runs on from there, across the wrap of the tick count too.

#include <gtest/gtest.h>

#include <cstdint>

#include "game/GameClock.h"
#include "tests/support/ScriptedPlatform.h"

namespace
{
class GameClockTest : public testing::TestWithParam<uint32_t>
{
protected:
    CScriptedPlatform platform;
    CGameClock clock;
};

TEST_P(GameClockTest, StandsStillWhilePausedAndRunsOnFromWhereItStopped)
{
    const uint32_t start = GetParam();
    platform.now = start;
    EXPECT_EQ(clock.Now(), start);  // the tick count until the first pause

    platform.now = start + 100;
    clock.Pause();
    clock.Pause();  // a second pause does not move its start
    platform.now = start + 100 + 3600000;
    EXPECT_TRUE(clock.IsPaused());
    EXPECT_EQ(clock.Now(), start + 100);
    clock.Resume();
    EXPECT_EQ(clock.Now(), start + 100);
    EXPECT_EQ(clock.At(platform.now + 50), start + 150);

    // A second pause adds to the first.
    platform.now += 200;
    clock.Pause();
    platform.now += 70000;
    clock.Resume();
    clock.Resume();  // nothing while it runs
    platform.now += 1;
    EXPECT_EQ(clock.Now(), start + 301);

    clock.Reset();
    EXPECT_FALSE(clock.IsPaused());
    EXPECT_EQ(clock.Now(), platform.now);
}

// The second start lies just before the tick count wraps round: the pause and
// the time after it lie beyond the wrap.
INSTANTIATE_TEST_SUITE_P(Ticks, GameClockTest, testing::Values(5000u, 0xFFFFFF00u));
}  // namespace
