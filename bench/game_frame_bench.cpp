// One frame of the booted game, map 101 running.
#include <benchmark/benchmark.h>

#include "bench/booted_game.h"

static void BM_GameFrameStep(benchmark::State& state) {
  BootedGame game;
  if (!game.ok()) {
    state.SkipWithError("the game did not reach map 101");
    return;
  }
  for (auto _ : state) StepHeadless();
}
BENCHMARK(BM_GameFrameStep);
