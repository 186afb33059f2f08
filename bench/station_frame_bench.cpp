// One frame of the map 101 station with every room built: the HUD, the
// currency bar, the fountain, the timers and the tweens all run. The
// characters are off (their frame is the characters benchmark's).
#include <benchmark/benchmark.h>

#include "bench/booted_game.h"
#include "bench/counting_allocator.h"
#include "simulation/game_map_manager.h"

static void BM_StationFrameStep(benchmark::State& state) {
  BootedGame game;
  if (!game.ok()) {
    state.SkipWithError("the game did not reach map 101");
    return;
  }
  auto& map = CGameMapManager::GetInstance();
  for (int id : {200, 108, 107}) map.LoadGameBuilding(id, true);
  map.CalculationGameRevenue();
  TakeCharactersOff();
  StepHeadless(60);  // past the first timer ticks
  const std::uint64_t before = benchalloc::Count();
  std::uint64_t frames = 0, allocatingFrames = 0;
  for (auto _ : state) {
    const std::uint64_t at = benchalloc::Count();
    StepHeadless();
    ++frames;
    if (benchalloc::Count() != at) ++allocatingFrames;
  }
  state.counters["buildings"] = static_cast<double>(map.BuildingDictionary.size());
  // Goals: at most 10 µs a frame, and zero allocations in a steady frame:
  // only the frames where something happens (a visitor's car, an income
  // prompt, a save) may allocate.
  state.counters["allocs_per_frame"] =
      frames ? static_cast<double>(benchalloc::Count() - before) / static_cast<double>(frames) : 0.0;
  state.counters["allocating_frames_pct"] =
      frames ? 100.0 * static_cast<double>(allocatingFrames) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_StationFrameStep)->Repetitions(5)->ReportAggregatesOnly(true);
