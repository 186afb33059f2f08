/*
 * Supplies the functions that GameMain calls through its hooks at creation, start, frame, pause,
 * quit and save. They share one flag, Controlling, which StartGame clears on entry and raises once
 * the bundles and tables are loaded. Until then the controller gets no ticks or pause notices,
 * while the back key, store refusals and scene loading are still served each frame.
 * InstallGameStart has to run before GameMain reaches its start hook.
 */
#include "wiring/game_start.h"
#include "wiring/store_refusal_notice.h"

#include <filesystem>

#include <fmt/format.h>

#include "core/date_time.h"
#include "core/fps_shower.h"
#include "core/game_common.h"
#include "core/game_define.h"
#include "core/game_main.h"
#include "core/game_time_manger.h"
#include "core/log_file.h"
#include "core/state_storage.h"
#include "data/audio_manager.h"
#include "data/game_data_mgr.h"
#include "simulation/player_controller.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/scene/object.h"
#include "launcher/luancher.h"
#include "services/asset_bundle_manager.h"
#include "services/intergrate_ad_sdk.h"
#include "services/mi_sdk.h"
#include "ui/custom_dialog.h"
#include "ui/pending_reward_credits.h"
#include "wiring/game_controller.h"
#include "wiring/game_scene_manger.h"

namespace {

// True once the start-up reached the game controller: only then does the
// root tick the game.
bool& Controlling() {
  static bool controlling = false;
  return controlling;
}

// False when either bundle cannot be loaded (missing or damaged).
bool LoadGameAssetBundle() {
  // Both loads run before the results are combined, so a failed table bundle does not keep the
  // panels' bundle from being tried.
  const bool csv =
      AssetBundleManager::LoadAssetBundleFromLocal(GameDefine::AssetBundleSavePath(), GameDefine::CsvAssetBundle);
  const bool ui =
      AssetBundleManager::LoadAssetBundleFromLocal(GameDefine::AssetBundleSavePath(), GameDefine::UIAssetBundle);
  return csv && ui;
}

// Leaves an existing folder without its regular files but keeps its subfolders, or creates the
// folder if there is none. Errors reported through ec are ignored, as they are no reason to stop
// the start-up.
void ScreenshotFilesDirectory() {
  namespace fs = std::filesystem;
  const fs::path dir = GameDefine::ScreenshotSavePath();
  std::error_code ec;
  if (!fs::exists(dir, ec)) {
    fs::create_directories(dir, ec);
    return;
  }
  for (auto& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file(ec)) fs::remove(e.path(), ec);
}

bool StartGame(GameMain& /*root*/) {
  // Cleared first, so a restart that fails below does not leave the flag up from an earlier run.
  Controlling() = false;
  if (!LoadGameAssetBundle()) {
    engine::Log::Error("start-up stopped: the tables or the panels' bundle cannot be loaded");
    return false;
  }
  try {
    // The tables are read only after their bundle has loaded.
    CGameDataMgr::Instance().LoadAllCsv();
  } catch (const std::exception& e) {
    // A broken table: the game cannot run on partial data.
    engine::Log::Error(std::string("start-up stopped by a table error: ") + e.what());
    return false;
  }
  // The source fetches the bundle on each call instead of keeping a pointer that could outlive it.
  GameCommon::SetForbiddenWordSource([] { return AssetBundleManager::GetAssetBundle(GameDefine::CsvAssetBundle); });
  ScreenshotFilesDirectory();
  AudioManager::InitAudioMgr(GameMain::PersistentRoot());
  // Raised after both failure returns, so the controller is not ticked on missing or partial
  // tables.
  Controlling() = true;
  CGameController::GetInstance().Initializtion();
  CGameTimeManger::GetInstance().LoadGameTime();
  AudioManager::PlayBGSound(1002, true, true);
  return true;
}

void HandleBackKey() {
  if (!engine::Input::GetKeyUp(engine::Key::Escape)) return;
  // Before the tutorial is done the key is ignored and no dialog opens.
  if (!CPlayerController::GetInstance().PlayerData().TutorialDone()) return;
  CCustomDialog::OpenCustomDialogUI(
      "确定退出游戏吗",
      [](std::any answer) {
        // The root is looked up when the player answers, because the dialog outlives this call.
        // The answer is passed on unread.
        if (GameMain* gm = GameMain::Instance()) gm->ExitApplication(answer);
      },
      "系 统");
}

// The scene manager is ticked whatever Controlling says, because its bar and the activation of a
// scene depend on this call.
void UpdateGame(float timedelta) {
  HandleBackKey();
  UpdateStoreRefusals();
  if (Controlling()) CGameController::GetInstance().Update(timedelta);
  CGameSceneManger::GetInstance().Update(timedelta);
}

bool InGame() {
  return Controlling() && CGameController::GetInstance().GetGameState() == GameState_Enum::GameState_Game;
}

// The key starts with the player's ID, so player 42 writes "42OfflineTime" and players on one
// device do not overwrite each other.
void SaveOfflineTime() {
  const auto id = CPlayerController::GetInstance().PlayerData().PlayerID();
  StateStorage::SaveData<std::int64_t>(fmt::format("{0}OfflineTime", id),
                                       GameCommon::ConvertDataTimeToLong(DateTime::Now()));
}

// Rewards are paid before the Controlling test, so they are paid even if the start-up never
// finished. The offline time is saved only in the game state, but the server is told of a pause in
// any state. On return the socket is checked before that notice goes out.
void PauseGame(bool paused) {
  // A reward still flying in is paid before the app may be killed.
  if (paused) CPendingRewardCredits::GetInstance().PayAll();
  if (!Controlling()) return;
  auto& control = CGameController::GetInstance();
  if (paused) {
    if (InGame()) SaveOfflineTime();
    control.NotifyAppBackStateToGameServer(true);
    return;
  }
  control.CheckSocketConnectedState();
  CIntergrateADSDK::DisposeAd();
  control.NotifyAppBackStateToGameServer(false);
}

// Needs no Controlling test of its own: InGame includes it, and the rewards are paid either way.
void QuitGame() {
  CPendingRewardCredits::GetInstance().PayAll();
  if (InGame()) SaveOfflineTime();
}

void SaveGame() {
  CGameTimeManger::GetInstance().SaveGameTime();
  CGameDataMgr::Instance().LocalABVerDataMgr.WriteLocalABVersionDataToFile();
}

void AttachToRoot(engine::Object& root) {
  root.AddComponent<LogFile>();
  LogFile::SetPrintLogOnScreen(Luancher::IsPrintLogOnScreen);
  if (Luancher::IsPrintLogOnScreen) root.AddComponent<FpsShower>();
}

}  // namespace

// Lowers the flag as well, so installing again in the same process does not tick the controller
// before StartGame has succeeded.
void InstallGameStart() {
  Controlling() = false;
  GameMainHooks hooks;
  hooks.created = AttachToRoot;
  hooks.start = StartGame;
  hooks.update = UpdateGame;
  hooks.pause = PauseGame;
  hooks.quit = QuitGame;
  hooks.save = SaveGame;
  hooks.sdkCallback = [](const std::string& code) { MiSDK::HandleSDKCallback(code); };
  hooks.reloadMap = [] { CGameController::GetInstance().LoadGameMap(); };
  GameMain::InstallHooks(std::move(hooks));
}
