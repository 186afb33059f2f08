// Warm start-up: the game booted again on a data folder that has run once
// (consent given, archive unpacked), from BootGame to the game state. The
// launcher's prescribed waits (its 0.2 s pause, the loading bar's frames)
// are stepped frames here, so what is measured is the work beyond them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "bench/booted_game.h"

namespace {

void BM_WarmStartUp(benchmark::State& state) {
  const auto dir = BenchTempFolder("start");
  if (!BootToGame(BenchBootOptions(dir))) {
    state.SkipWithError("the game did not start");
    return;
  }
  ShutdownGame();
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    const bool ok = BootToGame(BenchBootOptions(dir));
    const auto t1 = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    state.PauseTiming();
    ShutdownGame();
    state.ResumeTiming();
    if (!ok) {
      state.SkipWithError("the warm start did not reach the game");
      break;
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
// Goal: under 50 ms.
BENCHMARK(BM_WarmStartUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
