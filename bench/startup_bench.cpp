// Warm start-up: the game booted again on a data folder that has run once
// (consent given, archive unpacked), from BootGame to the game state. The
// launcher's prescribed waits (its 0.2 s pause, the loading bar's frames)
// are stepped frames here, so what is measured is the work beyond them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <random>

#include "engine/scene/world.h"
#include "wiring/game_controller.h"
#include "wiring/launcher_handover.h"

namespace {

bool InGame() { return CGameController::GetInstance().GetGameState() == GameState_Enum::GameState_Game; }

bool BootToGame(const std::string& dir) {
  engine::World::Reset();
  GameBootOptions boot;
  boot.dataDir = dir;
  boot.packageDir = FIRESTATION_PACKAGE_DIR;
  boot.agreePrivacy = true;
  if (!BootGame(boot)) return false;
  auto& world = engine::World::Get();
  for (int i = 0; i < 900 && !InGame(); ++i) world.Step(1.0f / 30);
  return InGame();
}

void BM_WarmStartUp(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("firestation-bench-start-" + std::to_string(std::random_device{}()));
  if (!BootToGame(dir.string())) {
    state.SkipWithError("the game did not start");
    return;
  }
  ShutdownGame();
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    const bool ok = BootToGame(dir.string());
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
