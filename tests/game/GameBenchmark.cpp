// How long the puzzle rules take per call. Run by hand: build game_benchmark and run
// it in its build folder (it loads the test pictures from there).

#include <benchmark/benchmark.h>

#include "game/GameMatrix.h"
#include "game/MultiplierBar.h"
#include "game/Tetrad.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/ScriptedPlatform.h"

namespace
{
void BM_TetradMovesAndTurns(benchmark::State& state)
{
    CScriptedPlatform platform;
    CQuietListener listener;
    CGameMatrix matrix(&listener, ScriptedShapes({static_cast<int>(state.range(0))}));
    CTetrad& tetrad = *matrix.GetCurrentTetrad();
    for (int row = 0; row < 10; ++row) tetrad.TryMoveDown();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(tetrad.TryMoveLeft());
        benchmark::DoNotOptimize(tetrad.TryRotate());
        benchmark::DoNotOptimize(tetrad.TryMoveRight());
        benchmark::DoNotOptimize(tetrad.FitsAtSpawn());
    }
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_TetradMovesAndTurns)->DenseRange(0, 6);

// A whole fall from the spawn row to the floor and the lock that follows, with the
// full-line check and the next tetrad's creation.
void BM_FallAndLock(benchmark::State& state)
{
    CScriptedPlatform platform;
    CQuietListener listener;
    CGameMatrix matrix(&listener, ScriptedShapes({kShapeI}));
    for (auto _ : state)
    {
        const CTetrad* falling = matrix.GetCurrentTetrad();
        while (matrix.GetCurrentTetrad() == falling) matrix.StepDown();
        state.PauseTiming();
        matrix.Reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FallAndLock);

void BM_MultiplierUpdate(benchmark::State& state)
{
    CScriptedPlatform platform;
    CMultiplierBar bar(nullptr, {330, 450, 50, 235});
    bar.RaiseMultiplier();
    uint32_t tick = 0;
    for (auto _ : state)
    {
        bar.Update(++tick);
        if (bar.GetMultiplier() == 1)
            bar.RaiseMultiplier();
        benchmark::DoNotOptimize(bar.GetFillWidth());
    }
}
BENCHMARK(BM_MultiplierUpdate);
}  // namespace

BENCHMARK_MAIN();
