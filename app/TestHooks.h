#pragma once

#include <functional>

#include "game/GameMatrix.h"
#include "platform/PlatformHooks.h"

struct SFrameDrawing;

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
    // KOLVANE_FRAME_LOG: a file that gets one character a frame, S for a frame
    // swapped and . for one the window showed already, so that a test of the whole
    // program can count both. Wraps the game's frame drawing (app/FrameLoop.h),
    // once the window is up; empty for none.
    std::function<void(SFrameDrawing& drawing)> wrapFrameDrawing;
};

// The switches this build has, as the environment sets them; a value that is no
// switch is said on standard error and left aside. Called once, at start.
STestHooks ChooseTestHooks();
