// One game hour of the booted game as played, headless at the program's
// frame time, with extra passers-by wandering on top of the station's own
// characters (0 as shipped; 6, 12, 24, 48 to see the crowd scale). Goals:
// at least 5000 times real time as shipped and 2000 times with 24 walkers,
// by CPU and by wall clock; at most 0.1 allocations a frame on average and
// none in a quiet frame (quiet_frame_allocs 0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <string>

#include "bench/booted_game.h"
#include "bench/frame_record.h"
#include "engine/navigation/navigation.h"
#include "engine/templates/object_template.h"

namespace {

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A passer-by like the map's own, who never rests between its goals.
engine::ObjectSpec Walker(int i) {
  static const glm::vec3 starts[] = {{-44, 0, -44}, {44, 0, -44}, {0, 0, -45}, {27, 0, 36}, {27, 0, -10}, {-20, 0, -40}};
  engine::ObjectSpec spec;
  spec.name = "BenchWalker" + std::to_string(i);
  spec.position = starts[i % 6] + glm::vec3(static_cast<float>(i / 6), 0, 0);
  spec.components.push_back({"NavMeshAgent", {{"speed", "1.2"}, {"stoppingDistance", "0.2"}, {"radius", "0.35"}}, {}});
  spec.components.push_back(
      {"Animator", {}, {{"States", {{{"name", "Idle"}, {"length", "1"}}, {{"name", "Walk"}, {"length", "0.8"}, {"float", "Spd"}, {"above", "0.1"}}}}}});
  engine::ComponentDesc npc{"NpcController", {{"DayRandNextTargetTime", "0"}}, {}};
  for (int t = 1; t <= 6; ++t) npc.lists["TragetList"].push_back({{"path", "WalkerTargets/" + std::to_string(t)}});
  spec.components.push_back(npc);
  return spec;
}

}  // namespace

static void BM_GameHour(benchmark::State& state) {
  BootedGame game;
  if (!game.ok()) {
    state.SkipWithError("the game did not reach map 101");
    return;
  }
  const int walkers = static_cast<int>(state.range(0));
  for (int i = 0; i < walkers; ++i) engine::Instantiate(Walker(i));
  constexpr int kFrames = 30 * 60 * 60;
  FrameRecord record(kFrames);
  double cpu = 0, wall = 0;
  for (auto _ : state) {
    const double c0 = ProcessCpuSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    for (int f = 0; f < kFrames; ++f) record.Frame([] { StepHeadless(); });
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    cpu += ProcessCpuSeconds() - c0;
  }
  record.Report(state);
  const double hours = static_cast<double>(state.iterations());
  state.counters["x_real_time_cpu"] = cpu > 0 ? 3600.0 * hours / cpu : 0.0;
  state.counters["x_real_time_wall"] = wall > 0 ? 3600.0 * hours / wall : 0.0;
  state.counters["agents"] = static_cast<double>(engine::Navigation::AgentCount());
}
BENCHMARK(BM_GameHour)
    ->ArgName("walkers")
    ->Arg(0)
    ->Arg(6)
    ->Arg(12)
    ->Arg(24)
    ->Arg(48)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
