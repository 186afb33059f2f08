/*
 * Creates the one component on the persistent root object and passes the game's start, frame,
 * pause, quit and save moments to installed hooks. GetInstance() must have succeeded before the
 * static routine helpers do anything, since they act through instance_. InitApplication() records
 * versions and server address, then runs the start hook, whose result decides whether anything is
 * saved at the end.
 */
#include "core/game_main.h"

#include <map>

#include <fmt/format.h>

#include "core/crash_mail.h"
#include "core/game_common.h"
#include "engine/formats/ini_file.h"
#include "engine/log/log.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"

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
  // instance_ is set before the created hook runs, so a hook that calls GetInstance() gets this
  // component instead of adding a second one; the prompt and camera handles are filled only
  // afterwards.
  instance_ = o->AddComponent<GameMain>();
  if (Hooks().created) Hooks().created(*o);
  promptUI_ = o->Find("Canvas_AlwaysUI/PromptUI");
  if (!promptUI_) engine::Log::Error("AlwaysGameObject has no Canvas_AlwaysUI/PromptUI");
  engine::ObjectHandle cam = o->Find("Camera");
  if (engine::Object* c = cam.Get()) {
    uiCamera_ = c->Find("Camera_UI");
    mainCamera_ = c->Find("Camera_Main");
  }
  // A missing camera or prompt is only logged; the caller still gets the instance.
  if (!uiCamera_ || !mainCamera_) engine::Log::Error("AlwaysGameObject/Camera lacks Camera_UI or Camera_Main");
  return instance_;
}

GameMainHooks& GameMain::Hooks() {
  // Built on first use, so hooks can be installed before any root exists.
  static GameMainHooks hooks;
  return hooks;
}

void GameMain::InstallHooks(GameMainHooks hooks) { Hooks() = std::move(hooks); }

bool GameMain::ReloadGameMap() {
  if (!Hooks().reloadMap) return false;
  Hooks().reloadMap();
  return true;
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
  // The version is read before the crash mail gets it, and the start hook comes last so that it
  // finds the versions and server address in place. Without a start hook, initialized_ ends up
  // false.
  ReadAppVersion();
  CrashMail::GetInstance().SetVersions(m_strAppCodeVersion, m_strResVersion);
  initialized_ = Hooks().start && Hooks().start(*this);
}

void GameMain::ReadAppVersion() {
  // This default holds when the file does not load.
  m_strAppCodeVersion = "1.0.0";
  const std::string path = GameCommon::GetAppStreamingAssetPath() + "AppConfig.ini";
  engine::IniFile ini;
  if (!ini.Load(path)) return;
  m_strAppCodeVersion = ini.Get("Config", "AppCodeVer", "1.0.0");
}

void GameMain::Update() {
  if (m_bExitGame) return;
  if (Hooks().update) Hooks().update(engine::Time::deltaTime());
}

void GameMain::ExitApplication(const std::any& answer) {
  // The pointer form of any_cast yields null rather than throwing, so an empty answer or another
  // type, even an int64, counts as Cancel.
  const std::int32_t* value = std::any_cast<std::int32_t>(&answer);
  m_bExitGame = value && *value == 1;
  if (!m_bExitGame) return;
  // The engine may not report the destruction on the way out.
  SaveOnDestroy();
  engine::World::Get().Quit();
}

void GameMain::OnApplicationPause(bool paused) {
  engine::Log::Info(fmt::format("OnApplicationPause: {0}", paused ? "True" : "False"));
  if (Hooks().pause) Hooks().pause(paused);
}

void GameMain::OnApplicationQuit() {
  if (Hooks().quit) Hooks().quit();
}

void GameMain::OnDestroy() {
  // Saving comes first, while the save hook can still reach the root through Instance().
  SaveOnDestroy();
  if (instance_ == this) instance_ = nullptr;
}

void GameMain::SaveOnDestroy() {
  if (!initialized_ || !Hooks().save) return;
  Hooks().save();
}

engine::RoutineHandle GameMain::SC(engine::Routine routine) {
  if (!instance_) return {};
  return instance_->StartRoutine(std::move(routine));
}

void GameMain::ST(engine::RoutineHandle routine) {
  if (instance_) instance_->StopRoutine(routine);
}

// Both parameters are taken by value because the coroutine outlives the caller's arguments;
// references could dangle after the first co_await. A time of 0 still goes through WaitForSeconds;
// only a negative one waits for the end of the frame.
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
  if (Hooks().sdkCallback) Hooks().sdkCallback(code);
}

bool GameMain::InvokeHostCallback(const std::string& method, const std::string& code) {
  // These callbacks only log their code yet count as known, so a true result does not mean that a
  // hook ran.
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
