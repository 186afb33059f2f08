// Test support for the save model and the progress controller: the shipped
// tables, a store in a temp file, a root component to run routines on (with
// a main camera), an optional tuning component and a wall clock the test
// sets.
//
//   class MyTest : public PlayerProgressTest {};
//   TEST_F(MyTest, X) {
//     SetNow(2024, 3, 5, 12, 0, 0);
//     Login();                       // the login state's order of loads
//     Player().ChangePlayerCoin(10);
//     Step(20);                      // frames of 1/30 s
//   }
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include <fmt/format.h>

#include "core/date_time.h"
#include "core/game_constant.h"
#include "core/game_main.h"
#include "core/state_storage.h"
#include "core/timer_manager.h"
#include "data/game_data_mgr.h"
#include "simulation/player_controller.h"
#include "engine/camera/camera.h"
#include "engine/log/log.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "simulation/game_map_manager.h"
#include "support/temp_dir.h"
#include "wiring/launcher_handover.h"
#include "table_test_support.h"

// The shipped tables by file name, optionally with some replaced.
inline std::map<std::string, std::string> ShippedTables(std::map<std::string, std::string> replaced = {}) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> tables;
  for (auto& e : fs::directory_iterator(fs::path(FIRESTATION_SOURCE_DIR) / "content" / "csv")) {
    std::ifstream in(e.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    tables[e.path().filename().string()] = text.str();
  }
  for (auto& [name, text] : replaced) tables[name] = text;
  return tables;
}

// The wall-clock point of a local date-time.
inline engine::Clock::TimePoint LocalTimePoint(int y, int mo, int d, int h, int mi, int s) {
  const DateTime utc = DateTime::FromParts(y, mo, d, h, mi, s, DateTimeKind::Local).ToUniversalTime();
  const std::chrono::nanoseconds sinceEpoch((utc.Ticks - DateTime::UnixEpochTicks) * 100);
  return engine::Clock::TimePoint(std::chrono::duration_cast<engine::Clock::TimePoint::duration>(sinceEpoch));
}

class PlayerProgressTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = kHeadlessFrame;
  static constexpr std::uint32_t kPlayer = 18888;

  explicit PlayerProgressTest(std::map<std::string, std::string> tables = ShippedTables()) : tables_(std::move(tables)) {}

  void SetUp() override {
    engine::World::Reset();
    GameMain::ResetForTests();
    CTimerManager::ResetInstance();
    CPlayerController::ResetInstance();
    engine::Clock::SetSource([this] { return now_; });
    SetNow(2024, 3, 5, 12, 0, 0);
    ASSERT_TRUE(engine::Preferences::Open((dir_.path() / "prefs.sqlite").string()));
    csv_ = std::make_unique<CsvBundleScope>(tables_);
    CGameDataMgr::Instance().LoadAllCsv();

    auto& world = engine::World::Get();
    root_ = world.CreateObject("AlwaysGameObject");
    auto canvas = world.CreateObject("Canvas_AlwaysUI", root_);
    world.CreateObject("PromptUI", canvas);
    auto cameras = world.CreateObject("Camera", root_);
    world.CreateObject("Camera_UI", cameras);
    camera_ = world.CreateObject("Camera_Main", cameras);
    camera_.Get()->AddComponent<engine::Camera>();
    ASSERT_NE(GameMain::GetInstance(), nullptr);
  }

  void TearDown() override {
    CPlayerController::ResetInstance();
    CTimerManager::ResetInstance();
    engine::World::Reset();
    GameMain::ResetForTests();
    csv_.reset();
    engine::Preferences::Close();
    engine::Clock::ResetSource();
  }

  // The tuning component with its defaults (the interval lists live there).
  GameConstant* AddTuning() { return root_.Get()->AddComponent<GameConstant>(); }

  void SetNow(int y, int mo, int d, int h, int mi, int s) { now_ = LocalTimePoint(y, mo, d, h, mi, s); }
  void Step(int frames = 1) { StepHeadless(frames); }

  CPlayerController& Progress() { return CPlayerController::GetInstance(); }
  CLocalPlayerData& Player() { return Progress().PlayerData(); }
  static std::string Key(const char* format) { return fmt::format(fmt::runtime(format), kPlayer); }

  // The loads of the login state, in its order.
  void Login() {
    Progress().DestoryPlayerData();
    Player().ReadPlayerLocalData();
    Progress().LoadGamePlayerData();
  }
  // A new process on the same store.
  void Relaunch() {
    CTimerManager::ResetInstance();
    CPlayerController::ResetInstance();
    Login();
  }
  void FinishTutorial() { StateStorage::SaveData<bool>(Key("{0}GuideState"), true); }
  // The current map at the player's map level, as the game state selects it.
  void EnterMap() { CGameMapManager::GetInstance().LoadMapData(Player().PlayerCurMapID()); }

  engine::ObjectHandle root_;
  engine::ObjectHandle camera_;
  TempDir dir_;

 private:
  std::map<std::string, std::string> tables_;
  std::unique_ptr<CsvBundleScope> csv_;
  engine::Clock::TimePoint now_;
};
