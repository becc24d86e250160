#pragma once

#include "game/GameMatrix.h"
#include "platform/PlatformHooks.h"

// The switches that only tests use, all chosen in one place: TestHooks.cpp reads
// them from the environment in builds with the test hooks (the CMake option
// KOLVANE_TEST_HOOKS, on in test builds); NoTestHooks.cpp, in the shipped
// program, chooses none. Each switch reaches its floor through a seam that floor
// already has, so no file below app/ asks which kind of build it is in.
struct STestHooks
{
    // KOLVANE_DEAL: the known deal every game starts from (game/ShapeDeal.h);
    // empty for shuffled bags.
    CGameMatrix::DealFactory newGameDeal;
    // KOLVANE_SCRIPTED_CONTROLLER: a game controller played from a script file.
    SPlatformHooks platform;
};

// The switches this build has, as the environment sets them; a value that is no
// switch is said on standard error and left aside. Called once, at start.
STestHooks ChooseTestHooks();
