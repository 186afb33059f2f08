// Ten minutes of a running game, headless at the program's frame time: the
// hourly credits, timers and HUD updates of a long session.
#include <benchmark/benchmark.h>

#include "bench/booted_game.h"
#include "engine/scene/world.h"

static void BM_TenMinutesHeadless(benchmark::State& state) {
  BootedGame game;
  if (!game.ok()) {
    state.SkipWithError("the game did not reach map 101");
    return;
  }
  auto& world = engine::World::Get();
  for (auto _ : state)
    for (int f = 0; f < 30 * 60 * 10; ++f) world.Step(1.0f / 30);
}
BENCHMARK(BM_TenMinutesHeadless)->Unit(benchmark::kMillisecond)->Iterations(1);
