// One frame of the booted game, map 101 running.
#include <benchmark/benchmark.h>

#include "bench/booted_game.h"
#include "engine/scene/world.h"

static void BM_GameFrameStep(benchmark::State& state) {
  BootedGame game;
  if (!game.ok()) {
    state.SkipWithError("the game did not reach map 101");
    return;
  }
  auto& world = engine::World::Get();
  for (auto _ : state) world.Step(1.0f / 30);
}
BENCHMARK(BM_GameFrameStep);
