// Ten minutes of a running game, headless at the program's frame time: the
// hourly credits, timers and HUD updates of a long session; without the
// characters (the station alone) and as played, with everyone walking.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/booted_game.h"

static void BM_TenMinutesHeadless(benchmark::State& state) {
  BootedGame game;
  if (!game.ok()) {
    state.SkipWithError("the game did not reach map 101");
    return;
  }
  const bool characters = state.range(0) != 0;
  if (!characters) TakeCharactersOff();
  double wall = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    StepHeadless(30 * 60 * 10);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  // Goals: at least 5000 times real time for the station alone, 2000 times
  // with the characters.
  state.counters["x_real_time"] = wall > 0 ? 600.0 * static_cast<double>(state.iterations()) / wall : 0.0;
}
BENCHMARK(BM_TenMinutesHeadless)->ArgName("characters")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
