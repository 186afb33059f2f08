// One frame of the map 101 station with every room built: the HUD, the
// currency bar, the fountain, the timers and the tweens all run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "core/game_controller.h"
#include "engine/scene/world.h"
#include "launcher/launcher_handover.h"
#include "simulation/game_map_manager.h"

static void BM_StationFrameStep(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("firestation-bench-" + std::to_string(std::random_device{}()));
  engine::World::Reset();
  GameBootOptions boot;
  boot.dataDir = dir.string();
  boot.packageDir = FIRESTATION_PACKAGE_DIR;
  boot.agreePrivacy = true;
  if (!BootGame(boot)) {
    state.SkipWithError("the game did not boot");
    return;
  }
  auto& world = engine::World::Get();
  for (int i = 0; i < 600 && CGameController::GetInstance().GetGameState() != GameState_Enum::GameState_Game; ++i)
    world.Step(1.0f / 30);
  auto& map = CGameMapManager::GetInstance();
  for (int id : {200, 108, 107}) map.LoadGameBuilding(id, true);
  map.CalculationGameRevenue();
  for (int i = 0; i < 60; ++i) world.Step(1.0f / 30);  // past the first timer ticks
  for (auto _ : state) world.Step(1.0f / 30);
  state.counters["buildings"] = static_cast<double>(map.BuildingDictionary.size());
  ShutdownGame();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_StationFrameStep)->Repetitions(5)->ReportAggregatesOnly(true);
