// Moves, turns and cell tests of the falling tetrad run every frame and on every
// key: they must not allocate. This binary counts every operator new.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "game/GameMatrix.h"
#include "game/Tetrad.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/ScriptedPlatform.h"

namespace
{
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t size)
{
    ++g_allocations;
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

// The replacement new above takes its memory from malloc, so free is the right match;
// GCC cannot see that across the replacement.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
#pragma GCC diagnostic pop

namespace
{
class MoveAllocationTest : public testing::TestWithParam<int>
{
};

TEST_P(MoveAllocationTest, MovesTurnsAndTestsAllocateNothing)
{
    CScriptedPlatform platform;
    CQuietListener listener;
    CGameMatrix matrix(&listener, ScriptedShapes({GetParam()}));
    matrix.SetCell(0, 21, 3);
    CTetrad& tetrad = *matrix.GetCurrentTetrad();

    const long before = g_allocations;
    bool any = tetrad.FitsAtSpawn();
    for (int round = 0; round < 25; ++round)
    {
        any ^= tetrad.TryRotate();
        any ^= tetrad.TryMoveLeft();
        any ^= tetrad.TryMoveLeft();
        any ^= tetrad.TryRotate();
        any ^= tetrad.TryMoveRight();
        any ^= tetrad.TryMoveDown();
        any ^= matrix.CanOccupy(round % 12 - 1, round);
    }
    const long after = g_allocations;
    EXPECT_EQ(before, after);
    EXPECT_GT(tetrad.GetRow(), 0) << any;
}

INSTANTIATE_TEST_SUITE_P(AllShapes, MoveAllocationTest, testing::Range(0, 7));
}  // namespace
