// Boots the real game headless from the packed content in a temporary data
// folder, and steps it at the program's fixed frame time. Boot() goes
// through the launcher as a player would: it agrees to the privacy popup
// and steps until the hand-over to the game.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "wiring/game_controller.h"
#include "engine/input/input.h"
#include "core/game_main.h"
#include "engine/host/desktop_host.h"
#include "engine/host/host_bridge.h"
#include "engine/log/log.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"
#include "data/game_data_mgr.h"
#include "simulation/player_controller.h"
#include "ui/game_ui_manager.h"
#include "ui/main_ui.h"
#include "wiring/launcher_handover.h"
#include "launcher/luancher.h"
#include "support/pointer_gestures.h"
#include "support/temp_dir.h"

class GameFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = kHeadlessFrame;

  void SetUp() override {
    // Whatever an earlier test left in the game's single instances is gone.
    engine::World::Reset();
    ResetGameState();
    token_ = engine::Log::Subscribe([this](const engine::LogEntry& e) { log_.push_back(e.message); });
  }
  void TearDown() override {
    ShutdownGame();
    token_.Reset();
  }

  GameBootOptions Options() const {
    GameBootOptions o;
    o.dataDir = data_.str();
    o.packageDir = FIRESTATION_PACKAGE_DIR;
    o.agreePrivacy = true;
    return o;
  }
  // Boots and plays through the launcher up to the hand-over; true when the
  // game took over.
  bool Boot() { return Boot(Options()); }
  bool Boot(const GameBootOptions& options) { return BootGame(options) && StepThroughLauncher(); }
  bool StepThroughLauncher() {
    StepUntil([] {
      const Luancher* l = Luancher::Instance();
      return !l || l->eLuancherState == LuancherState_Over;
    });
    const GameMain* root = GameMain::Instance();
    return root && root->initialized();
  }
  // Shuts the running game down and boots it again on the same data folder.
  bool Restart() {
    ShutdownGame();
    engine::World::Reset();
    return Boot();
  }
  // As the headless program does, so frame counts stay what a player's
  // would be.
  void Step(int frames = 1) { StepHeadless(frames); }
  // Steps until the condition holds; false when it never did.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  bool InGame() {
    return CGameController::GetInstance().GetGameState() == GameState_Enum::GameState_Game;
  }
  // A press and release at the centre of `root`'s child `path`, then a frame.
  void Click(engine::ObjectHandle root, const std::string& path) {
    ClickByPath(root, path, [this] { Step(); });
  }
  // A press and release at a canvas point, then a frame.
  void Tap(glm::vec2 point) {
    TapAt(point, [this] { Step(); });
  }
  // One finger from `from`, `moves` moves of `step` a frame apart.
  void Drag(glm::vec2 from, glm::vec2 step, int moves) {
    DragFinger(from, step, moves, [this] { Step(); });
  }
  void PressBack() {
    engine::Input::QueueKey(engine::Key::Escape, true);
    Step();
    engine::Input::QueueKey(engine::Key::Escape, false);
    Step();
  }
  // The star steps that lock a HUD button, unlocked as a player who earned
  // them would have them, for tests that use those buttons rather than the
  // star track. The extra wheel and quiz steps stay locked unless
  // `wholeTrack` (then no later star can close a panel with an unlock).
  static void OpenTheHudFeatures(bool wholeTrack = false) {
    auto& progress = CPlayerController::GetInstance();
    const CStarUnlockData* row = nullptr;
    for (int id = static_cast<int>(progress.StarLockIDSet().size()) + 1;
         CGameDataMgr::Instance().StarUnlockMgr.GetStarUnlockData(id, row) &&
         (wholeTrack || row->UnlockType <= StarUnlockType::LettersFromCitizens);
         ++id)
      progress.AddStarUnlockData(id);
    if (auto* hud = CGameUIManager::GetInstance().Get<CMainUI>())
      hud->InitStarUnlockUI();
  }
  bool Logged(const std::string& part) const {
    for (auto& line : log_)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  // The simulated phone the game runs on.
  static engine::host::DesktopHost* Host() {
    return dynamic_cast<engine::host::DesktopHost*>(engine::host::HostBridge::Get().host());
  }

  TempDir data_;
  std::vector<std::string> log_;
  engine::LogToken token_;
};
