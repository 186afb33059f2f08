#include "core/game_main.h"

#include <filesystem>
#include <map>

#include <fmt/format.h>

#include "core/audio_manager.h"
#include "core/crash_mail.h"
#include "core/game_common.h"
#include "core/game_controller.h"
#include "core/game_define.h"
#include "core/fps_shower.h"
#include "core/game_scene_manger.h"
#include "core/game_time_manger.h"
#include "core/log_file.h"
#include "core/state_storage.h"
#include "core/date_time.h"
#include "data/game_data_mgr.h"
#include "data/player_controller.h"
#include "engine/formats/ini_file.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "launcher/asset_bundle_manager.h"
#include "launcher/intergrate_ad_sdk.h"
#include "launcher/luancher.h"
#include "launcher/mi_sdk.h"
#include "ui/custom_dialog.h"
#include "ui/pending_reward_credits.h"

GameMain* GameMain::instance_ = nullptr;
engine::ObjectHandle GameMain::root_;
engine::ObjectHandle GameMain::promptUI_;
engine::ObjectHandle GameMain::uiCamera_;
engine::ObjectHandle GameMain::mainCamera_;

GameMain* GameMain::GetInstance() {
  if (instance_) return instance_;
  auto& world = engine::World::Get();
  engine::ObjectHandle root = world.Find("AlwaysGameObject");
  engine::Object* o = root.Get();
  if (!o) {
    engine::Log::Error("the launcher scene has no AlwaysGameObject: the game cannot start");
    return nullptr;
  }
  root_ = root;
  o->KeepAcrossLoads();
  instance_ = o->AddComponent<GameMain>();
  o->AddComponent<LogFile>();
  LogFile::SetPrintLogOnScreen(Luancher::IsPrintLogOnScreen);
  if (Luancher::IsPrintLogOnScreen) o->AddComponent<FpsShower>();
  promptUI_ = o->Find("Canvas_AlwaysUI/PromptUI");
  if (!promptUI_) engine::Log::Error("AlwaysGameObject has no Canvas_AlwaysUI/PromptUI");
  engine::ObjectHandle cam = o->Find("Camera");
  if (engine::Object* c = cam.Get()) {
    uiCamera_ = c->Find("Camera_UI");
    mainCamera_ = c->Find("Camera_Main");
  }
  if (!uiCamera_ || !mainCamera_) engine::Log::Error("AlwaysGameObject/Camera lacks Camera_UI or Camera_Main");
  return instance_;
}

void GameMain::ResetForTests() {
  instance_ = nullptr;
  root_ = promptUI_ = uiCamera_ = mainCamera_ = {};
}

void GameMain::InitApplication(const std::string& InResVer, const std::string& SerIp, std::int32_t SerPort) {
  engine::Log::Info("GameMain InitApplication");
  m_strResVersion = InResVer;
  m_strServerIp = SerIp;
  m_iServerPort = SerPort;
  ReadAppVersion();
  CrashMail::GetInstance().SetVersions(m_strAppCodeVersion, m_strResVersion);
  if (!LoadGameAssetBundle()) {
    engine::Log::Error("start-up stopped: the tables or the panels' bundle cannot be loaded");
    return;
  }
  try {
    CGameDataMgr::Instance().LoadAllCsv();
  } catch (const std::exception& e) {
    // A broken table: the game cannot run on partial data.
    engine::Log::Error(std::string("start-up stopped by a table error: ") + e.what());
    return;
  }
  ScreenshotFilesDirectory();
  InitManager();
  gameControl = &CGameController::GetInstance();
  gameControl->Initializtion();
  CGameTimeManger::GetInstance().LoadGameTime();
  AudioManager::PlayBGSound(1002, true, true);
  initialized_ = true;
}

void GameMain::ReadAppVersion() {
  m_strAppCodeVersion = "1.0.0";
  const std::string path = GameCommon::GetAppStreamingAssetPath() + "AppConfig.ini";
  engine::IniFile ini;
  if (!ini.Load(path)) return;
  m_strAppCodeVersion = ini.Get("Config", "AppCodeVer", "1.0.0");
}

bool GameMain::LoadGameAssetBundle() {
  const bool csv =
      AssetBundleManager::LoadAssetBundleFromLocal(GameDefine::AssetBundleSavePath(), GameDefine::CsvAssetBundle);
  const bool ui =
      AssetBundleManager::LoadAssetBundleFromLocal(GameDefine::AssetBundleSavePath(), GameDefine::UIAssetBundle);
  return csv && ui;
}

void GameMain::ScreenshotFilesDirectory() {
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

void GameMain::InitManager() { AudioManager::InitAudioMgr(root_); }

void GameMain::Update() {
  if (m_bExitGame) return;
  const float timedelta = engine::Time::deltaTime();
  HandleBackKey();
  if (gameControl) gameControl->Update(timedelta);
  CGameSceneManger::GetInstance().Update(timedelta);
}

void GameMain::HandleBackKey() {
  if (!engine::Input::GetKeyUp(engine::Key::Escape)) return;
  const std::string& guideKey = CPlayerController::GetInstance().PlayerData().GuideKey();
  if (guideKey.empty() || !StateStorage::HasKey(guideKey)) return;
  CCustomDialog::OpenCustomDialogUI(
      "确定退出游戏吗",
      [](std::any answer) {
        if (GameMain* gm = GameMain::Instance()) gm->ExitApplication(answer);
      },
      "系 统");
}

void GameMain::ExitApplication(const std::any& answer) {
  const std::int32_t* value = std::any_cast<std::int32_t>(&answer);
  m_bExitGame = value && *value == 1;
  if (!m_bExitGame) return;
  // The engine may not report the destruction on the way out.
  SaveOnDestroy();
  engine::World::Get().Quit();
}

void GameMain::SaveOfflineTime() {
  const auto id = CPlayerController::GetInstance().PlayerData().PlayerID();
  StateStorage::SaveData<std::int64_t>(fmt::format("{0}OfflineTime", id), GameCommon::ConvertDataTimeToLong(DateTime::Now()));
}

void GameMain::OnApplicationPause(bool paused) {
  engine::Log::Info(fmt::format("OnApplicationPause: {0}", paused ? "True" : "False"));
  // A reward still flying in is paid before the app may be killed.
  if (paused) CPendingRewardCredits::GetInstance().PayAll();
  if (!gameControl) return;
  if (paused) {
    if (gameControl->GetGameState() == GameState_Enum::GameState_Game) SaveOfflineTime();
    gameControl->NotifyAppBackStateToGameServer(true);
    return;
  }
  gameControl->CheckSocketConnectedState();
  CIntergrateADSDK::DisposeAd();
  gameControl->NotifyAppBackStateToGameServer(false);
}

void GameMain::OnApplicationQuit() {
  CPendingRewardCredits::GetInstance().PayAll();
  if (gameControl && gameControl->GetGameState() == GameState_Enum::GameState_Game) SaveOfflineTime();
}

void GameMain::OnDestroy() {
  SaveOnDestroy();
  if (instance_ == this) instance_ = nullptr;
}

void GameMain::SaveOnDestroy() {
  if (!initialized_) return;
  CGameTimeManger::GetInstance().SaveGameTime();
  CGameDataMgr::Instance().LocalABVerDataMgr.WriteLocalABVersionDataToFile();
}

engine::RoutineHandle GameMain::SC(engine::Routine routine) {
  if (!instance_) return {};
  return instance_->StartRoutine(std::move(routine));
}

void GameMain::ST(engine::RoutineHandle routine) {
  if (instance_) instance_->StopRoutine(routine);
}

engine::Routine GameMain::WaitForCallEnumerator(float time, std::function<void()> call) {
  if (time < 0) {
    co_await engine::WaitForEndOfFrame();
  } else {
    co_await engine::WaitForSeconds(time);
  }
  if (call) call();
}

void GameMain::WaitForCall(float time, std::function<void()> call) {
  if (!instance_) return;
  SC(WaitForCallEnumerator(time, std::move(call)));
}

engine::ObjectHandle GameMain::instantiate(const engine::ObjectTemplate& original, engine::ObjectHandle parent) {
  return engine::Instantiate(original, parent);
}

bool GameMain::safeDeleteObj(engine::ObjectHandle obj) {
  if (!instance_ || !obj) return false;
  engine::World::Get().Destroy(obj);
  return true;
}

void GameMain::MiSDKCallback(const std::string& code) {
  engine::Log::Info("MiSDKCallback Resp:" + code);
  MiSDK::HandleSDKCallback(code);
}

bool GameMain::InvokeHostCallback(const std::string& method, const std::string& code) {
  static const std::map<std::string, std::string> kLogOnly = {
      {"WXPayCallback", " WxchatPay sdk on Resp:"},
      {"WXShareCallback", " Wxchat Share sdk on Resp:"},
      {"BrisdelPayCallback", " Brisdel sdk on Resp:"},
      {"KuaiShouPlayAdResultCallback", "KuaiShou Play Ad on Resp:"},
      {"YYBSDKCallback", "YYBSDKCallbackon Resp:"},
      {"OppoSDKCallback", "OppoSDKCallback Resp:"},
      {"AliJYSDKCallback", "AliJYSDKCallback Resp:"},
  };
  if (method == "MiSDKCallback") {
    MiSDKCallback(code);
    return true;
  }
  auto it = kLogOnly.find(method);
  if (it == kLogOnly.end()) {
    engine::Log::Warning("unknown host callback: " + method);
    return false;
  }
  engine::Log::Info(it->second + code);
  return true;
}
