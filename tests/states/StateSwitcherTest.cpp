/*
 * Checks the order in which a switcher leaves and enters states, and how SingleInstance makes,
 * keeps and destroys one object per state type. The switching tests use two states that append to
 * one shared log, so a single vector comparison proves both which calls came and their order. The
 * SingleInstance tests use separate state types, since an instance outlives the test that made it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "states/GameState.h"
#include "states/SingleInstance.h"
#include "states/StateSwitcher.h"

namespace
{
class CLoggingState : public CGameState
{
public:
    CLoggingState(CStateSwitcher* switcher, std::string name, std::vector<std::string>& log)
        : CGameState(switcher), m_name(std::move(name)), m_log(log)
    {
    }

    // Null means that a key is only logged; otherwise OnKeyDown switches here.
    CGameState* switchOnKey = nullptr;

    void OnKeyDown(uint32_t) override
    {
        m_log.push_back(m_name + " key");
        // The switch sits between the two log lines, so the leave and enter calls it makes show up
        // between them.
        if (switchOnKey)
            SwitchState(switchOnKey);
        m_log.push_back(m_name + " key done");
    }
    void OnEnter() override { m_log.push_back(m_name + " enter"); }
    void OnLeave() override { m_log.push_back(m_name + " leave"); }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

class StateSwitcherTest : public ::testing::Test
{
protected:
    // The states take a reference to log and the switcher's address, so both are declared before
    // them: built first, destroyed last.
    std::vector<std::string> log;
    CStateSwitcher switcher;
    CLoggingState menu{&switcher, "menu", log};
    CLoggingState play{&switcher, "play", log};
};

TEST_F(StateSwitcherTest, SwitchInsideAKeyHandlerTakesEffectBeforeTheHandlerReturns)
{
    EXPECT_EQ(switcher.Active(), nullptr);
    switcher.SwitchTo(&menu);
    menu.switchOnKey = &play;

    // The handler ignores the key code, so its value does not matter.
    switcher.Active()->OnKeyDown(13);

    EXPECT_EQ(log, (std::vector<std::string>{"menu enter", "menu key", "menu leave", "play enter", "menu key done"}));
    EXPECT_EQ(switcher.Active(), &play);
}

TEST_F(StateSwitcherTest, SwitchingToTheActiveStateLeavesAndEntersIt)
{
    switcher.SwitchTo(&menu);
    switcher.SwitchTo(&menu);

    EXPECT_EQ(log, (std::vector<std::string>{"menu enter", "menu leave", "menu enter"}));
    EXPECT_EQ(switcher.Active(), &menu);
}

class CBoundState : public CGameState
{
public:
    explicit CBoundState(CStateSwitcher* switcher) : CGameState(switcher) {}
    CStateSwitcher* BoundSwitcher() const { return GetSwitcher(); }
};

#if !defined(_WIN32)
// Test builds keep the game's asserts: switching to no state is a programmer's
// error that stops the program there.
TEST(StateSwitcherDeathTest, SwitchingToNoStateStopsAtTheAssert)
{
    CStateSwitcher switcher;
    // The statement runs in a child process, and its stderr must contain "newState": dying without
    // that text does not pass.
    EXPECT_DEATH(switcher.SwitchTo(nullptr), "newState");
}
#endif

TEST(SingleInstanceTest, LaterCallsReturnTheSameObjectStillBoundToTheFirstSwitcher)
{
    CStateSwitcher first, second;
    CBoundState* instance = SingleInstance<CBoundState>(&first);

    // The argument counts only in the call that constructs the object.
    EXPECT_EQ(SingleInstance<CBoundState>(&second), instance);
    EXPECT_EQ(instance->BoundSwitcher(), &first);
}

class CFailsOnceState : public CGameState
{
public:
    // Static, so the count survives the object whose constructor threw.
    static inline int attempts = 0;

    explicit CFailsOnceState(CStateSwitcher* switcher) : CGameState(switcher)
    {
        if (++attempts == 1)
            throw std::runtime_error("picture missing");
    }
};

TEST(SingleInstanceTest, AThrowingFirstConstructionIsTriedAgainOnTheNextCall)
{
    CStateSwitcher switcher;
    EXPECT_THROW(SingleInstance<CFailsOnceState>(&switcher), std::runtime_error);

    CFailsOnceState* instance = SingleInstance<CFailsOnceState>(&switcher);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(SingleInstance<CFailsOnceState>(&switcher), instance);
    // One throwing attempt and one good one; the third call constructed nothing.
    EXPECT_EQ(CFailsOnceState::attempts, 2);
}

template <char Name>
class CExitReportingState : public CGameState
{
public:
    explicit CExitReportingState(CStateSwitcher* switcher) : CGameState(switcher) {}
    ~CExitReportingState() override { std::fprintf(stderr, "destroyed %c\n", Name); }
};

TEST(SingleInstanceTest, InstancesAreDestroyedAtExitInReverseOrderOfConstruction)
{
    // The switcher is static and built first, so it outlives the states during exit. The second
    // call for 'm' finds its instance and leaves the order m, p, h unchanged.
    EXPECT_EXIT(
        {
            static CStateSwitcher switcher;
            SingleInstance<CExitReportingState<'m'>>(&switcher);
            SingleInstance<CExitReportingState<'p'>>(&switcher);
            SingleInstance<CExitReportingState<'h'>>(&switcher);
            SingleInstance<CExitReportingState<'m'>>(&switcher);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "destroyed h\ndestroyed p\ndestroyed m\n");
}
}  // namespace
