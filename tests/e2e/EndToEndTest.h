#pragma once

#include <gtest/gtest.h>

#include "tests/e2e/GameProcess.h"

// The base of the end-to-end tests, which run the real program on an X server of
// their own (CXvfbServer): skips where there is no X at all (no DISPLAY;
// scripts/run-tests.sh starts Xvfb).
//
//     using SomeTest = EndToEndTest;
//     TEST_F(SomeTest, ...)
//     {
//         CXvfbServer x;
//         CGameProcess game(x.Display());
//         ASSERT_TRUE(game.Start());
//         const unsigned long window = game.WaitForWindow("Kolvane");
//         ASSERT_TRUE(StartPlaying(game, window));
//         ...
//     }
class EndToEndTest : public ::testing::Test
{
protected:
    void SetUp() override;
};

// The play screen as the game draws it: its three orange counters (score, lines,
// level) at the right.
bool IsPlayScreen(const CGameProcess::Screenshot& shot);

// From the menu the game shows at its start, "New game" (Enter), until the play
// screen shows. False, having said why, when it did not come.
bool StartPlaying(CGameProcess& game, unsigned long window);
