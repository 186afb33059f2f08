// Boots the real game headless in a temporary data folder, agrees to the
// privacy popup and steps until map 101 runs; shuts it down on destruction.
#pragma once

#include <filesystem>
#include <random>
#include <string>

#include "wiring/game_controller.h"
#include "engine/scene/world.h"
#include "wiring/launcher_handover.h"

class BootedGame {
 public:
  BootedGame()
      : dir_(std::filesystem::temp_directory_path() / ("firestation-bench-" + std::to_string(std::random_device{}()))) {
    engine::World::Reset();
    GameBootOptions boot;
    boot.dataDir = dir_.string();
    boot.packageDir = FIRESTATION_PACKAGE_DIR;
    boot.agreePrivacy = true;
    if (!BootGame(boot)) return;
    auto& world = engine::World::Get();
    for (int i = 0; i < 900 && !InGame(); ++i) world.Step(1.0f / 30);
    ok_ = InGame();
  }
  BootedGame(const BootedGame&) = delete;
  BootedGame& operator=(const BootedGame&) = delete;
  ~BootedGame() {
    ShutdownGame();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  bool ok() const { return ok_; }

 private:
  static bool InGame() {
    return CGameController::GetInstance().GetGameState() == GameState_Enum::GameState_Game;
  }
  std::filesystem::path dir_;
  bool ok_ = false;
};
