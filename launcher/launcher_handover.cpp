/*
 * Boots the game straight from a package folder and takes it down again. BootGame works in a fixed
 * order: paths, log and preferences, component registration, launcher scene, resources, then the
 * hand-over to GameMain. ShutdownGame ends the world first and closes the stores last. A failed
 * boot returns at once and leaves what was already opened for ShutdownGame to close.
 */
#include "launcher/launcher_handover.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/game_components.h"
#include "core/game_controller.h"
#include "core/game_define.h"
#include "core/game_main.h"
#include "core/game_scene_manger.h"
#include "core/game_time_manger.h"
#include "core/timer_manager.h"
#include "core/log_file.h"
#include "data/game_data_mgr.h"
#include "data/player_controller.h"
#include "engine/formats/ini_file.h"
#include "engine/formats/zip_extract.h"
#include "engine/log/log.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "launcher/asset_bundle_manager.h"
#include "simulation/building_path_manager.h"
#include "simulation/game_map_manager.h"
#include "simulation/player_manager.h"
#include "ui/custom_dialog.h"
#include "ui/game_ui_manager.h"
#include "ui/pending_reward_credits.h"
#include "ui/roll_text_ui.h"

namespace fs = std::filesystem;

namespace {

// A missing folder counts as empty. So does one that cannot be listed, because the iterator then
// equals the end iterator.
bool FolderIsEmpty(const fs::path& dir) {
  std::error_code ec;
  if (!fs::exists(dir, ec)) return true;
  return fs::directory_iterator(dir, ec) == fs::directory_iterator();
}

bool LoadLauncherScene(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::Log::Error("the launcher scene is missing: " + path);
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  std::string error;
  auto scene = engine::SceneAsset::Parse(ss.str(), &error);
  if (!scene) {
    engine::Log::Error("the launcher scene is damaged: " + path + ": " + error);
    return false;
  }
  engine::World::Get().scenes().LoadScene(*scene);
  return true;
}

}  // namespace

bool BootGame(const GameBootOptions& options) {
  std::error_code ec;
  fs::create_directories(options.dataDir, ec);
  // The paths are set first because the preferences file, the scene, the archive and the config
  // are all located through them.
  GameDefine::SetAppPersistentDataPath(options.dataDir);
  GameDefine::SetAppPackagePath(options.packageDir);
  LogFile::InitLog();
  engine::Preferences::Open(GameDefine::AppPersistentDataPath() + "prefs.sqlite");
  RegisterGameComponents();

  if (!LoadLauncherScene(GameDefine::AppPackagePath() + "Launcher.scene")) return false;

  const fs::path bundles = GameDefine::AssetBundleSavePath();
  // Any entry in the folder skips the unpack; versions are not compared here.
  if (FolderIsEmpty(bundles)) {
    const std::string archive = GameDefine::AppPackagePath() + GameDefine::AssetsZipFile;
    auto result = engine::ExtractZip(archive, bundles.string());
    if (!result.ok) {
      engine::Log::Error("unpacking the resources failed: " + result.error);
      return false;
    }
  }

  GameMain* root = GameMain::GetInstance();
  if (!root) return false;
  engine::IniFile config;
  config.Load(GameDefine::AppPackagePath() + "AppConfig.ini");
  // Without a ZipResVer key the version is "1000". The server address is empty and the port is the
  // one Luancher also falls back to.
  root->InitApplication(config.Get("Config", "ZipResVer", "1000"), "", 16201);
  return root->initialized();
}

void ShutdownGame() {
  auto& world = engine::World::Get();
  // Quit and Reset come before the single instances go, so quit hooks and dying objects can still
  // reach them.
  world.Quit();
  engine::World::Reset();
  GameMain::ResetForTests();
  CGameController::ResetInstance();
  CGameSceneManger::ResetInstance();
  CGameTimeManger::ResetInstance();
  CTimerManager::ResetInstance();
  CGameMapManager::ResetInstance();
  CBuildingPathManager::ResetInstance();
  CPlayerManager::ResetInstance();
  CPendingRewardCredits::ResetInstance();
  CPlayerController::ResetInstance();
  CGameDataMgr::ResetInstance();
  CGameUIManager::ResetInstance();
  CCustomDialog::Reset();
  CRollTextUI::ResetInstance();
  AssetBundleManager::Reset();
  // The preferences close after everything that might still store a value, and the log closes
  // last.
  engine::Preferences::Close();
  LogFile::Close();
}
