// Boots the real game headless in a temporary data folder, agrees to the
// privacy popup and steps until map 101 runs; shuts it down on destruction.
#pragma once

#include <filesystem>
#include <random>
#include <string>

#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "simulation/npc_controller.h"
#include "simulation/player_manager.h"
#include "wiring/game_controller.h"
#include "wiring/launcher_handover.h"

inline std::filesystem::path BenchTempFolder(const std::string& what) {
  return std::filesystem::temp_directory_path() /
         ("firestation-bench-" + what + "-" + std::to_string(std::random_device{}()));
}

inline bool BenchInGame() {
  return CGameController::GetInstance().GetGameState() == GameState_Enum::GameState_Game;
}

// Boots and steps as the headless program does (the launcher's answer is let
// in before each frame) until the game state, at most 30 s of game time.
inline bool BootToGame(const GameBootOptions& boot) {
  engine::World::Reset();
  if (!BootGame(boot)) return false;
  for (int i = 0; i < 900 && !BenchInGame(); ++i) StepHeadless();
  return BenchInGame();
}

inline GameBootOptions BenchBootOptions(const std::filesystem::path& dir) {
  GameBootOptions boot;
  boot.dataDir = dir.string();
  boot.packageDir = FIRESTATION_PACKAGE_DIR;
  boot.agreePrivacy = true;
  return boot;
}

// The station as it was before anyone walked on it: no crew, staff or
// passers-by, so the figures compare with the earlier ones.
inline void TakeCharactersOff() {
  CPlayerManager::GetInstance().DestoryPalyerManager();
  std::vector<NpcController*> walkers;
  for (engine::ObjectHandle h : engine::World::Get().Roots())
    if (engine::Object* o = h.Get()) o->GetComponentsInChildren(walkers);
  for (NpcController* w : walkers) w->object().SetActive(false);
}

class BootedGame {
 public:
  BootedGame() : dir_(BenchTempFolder("game")) { ok_ = BootToGame(BenchBootOptions(dir_)); }
  BootedGame(const BootedGame&) = delete;
  BootedGame& operator=(const BootedGame&) = delete;
  ~BootedGame() {
    ShutdownGame();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  bool ok() const { return ok_; }

 private:
  std::filesystem::path dir_;
  bool ok_ = false;
};
