// One frame of the booted game, map 101 running.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "core/game_controller.h"
#include "engine/scene/world.h"
#include "launcher/launcher_handover.h"

static void BM_GameFrameStep(benchmark::State& state) {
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
  for (auto _ : state) world.Step(1.0f / 30);
  ShutdownGame();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_GameFrameStep);
