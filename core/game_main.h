// The root of the running game: a component on the persistent root object
// "AlwaysGameObject" (provided by the launcher scene). It is made on first
// use of GetInstance(), hosts every routine that waits across frames and
// holds the cameras. What the game does at start-up, per frame, on the back
// key, pause, quit and destruction lives in the wiring on top, which
// installs it here as hooks before the launcher hands over.
//
//   GameMain::GetInstance()->InitApplication(resVer, ip, port);   // once
//   GameMain::SC(MyRoutine(args));            // a routine on the root
//   GameMain::WaitForCall(0.5f, [] { ... });  // once, after 0.5 scaled s
//   GameMain::WaitForCall(-1, [] { ... });    // at the end of this frame
//
// Routines, delays and deletions asked for while the root is absent are
// dropped.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/geometry/rect.h"
#include "engine/routines/routine_host.h"
#include "engine/scene/handle.h"
#include "engine/templates/object_template.h"

// The map's camera box seen from above (x, z).
using MapRect = engine::Rect;

class GameMain;

// The game's part of the root's moments, installed by the wiring. A hook
// left empty does nothing.
struct GameMainHooks {
  // Once the root exists (the run log and the frame counter attach here).
  std::function<void(engine::Object&)> created;
  // The game's start-up after the launcher; false when it stopped on an error.
  std::function<bool(GameMain&)> start;
  // One game frame, with the scaled frame time.
  std::function<void(float)> update;
  std::function<void(bool)> pause;
  std::function<void()> quit;
  // Saves what must outlive the root; only after a successful start.
  std::function<void()> save;
  // The game SDK's result code ("MiSDKCallback").
  std::function<void(const std::string&)> sdkCallback;
  // Leaves the running map and loads the save's current map again (after
  // the map level was raised).
  std::function<void()> reloadMap;
};

class GameMain : public engine::RoutineHost {
 public:
  static void InstallHooks(GameMainHooks hooks);
  // The installed map reload; false (nothing done) without one.
  static bool ReloadGameMap();

  // The one root component, made on first use (nullptr when the launcher
  // scene's "AlwaysGameObject" is missing).
  static GameMain* GetInstance();
  static GameMain* Instance() { return instance_; }

  static engine::ObjectHandle PersistentRoot() { return root_; }
  static engine::ObjectHandle PromptUIPointTransform() { return promptUI_; }
  static engine::ObjectHandle UICamera() { return uiCamera_; }
  static engine::ObjectHandle MainCamera() { return mainCamera_; }

  void InitApplication(const std::string& InResVer, const std::string& SerIp, std::int32_t SerPort);
  const std::string& GetAppCodeVersion() const { return m_strAppCodeVersion; }
  const std::string& GetResVersion() const { return m_strResVersion; }
  const std::string& GetServerIP() const { return m_strServerIp; }
  std::int32_t GetServerPort() const { return m_iServerPort; }
  // The login server handed over by the launcher; tests point it elsewhere.
  void SetServerAddress(std::string ip, std::int32_t port) {
    m_strServerIp = std::move(ip);
    m_iServerPort = port;
  }
  // False when InitApplication stopped on an error (a broken table).
  bool initialized() const { return initialized_; }

  static engine::RoutineHandle SC(engine::Routine routine);
  static void ST(engine::RoutineHandle routine);
  static void WaitForCall(float time, std::function<void()> call);
  static engine::ObjectHandle instantiate(const engine::ObjectTemplate& original,
                                          engine::ObjectHandle parent = {});
  static bool safeDeleteObj(engine::ObjectHandle obj);

  // The quit dialog's answer (a boxed int32: 1 OK, 0 Cancel).
  void ExitApplication(const std::any& answer);

  // Host callbacks by method name, one string argument each. False for an
  // unknown method name.
  bool InvokeHostCallback(const std::string& method, const std::string& code);
  void MiSDKCallback(const std::string& code);

  MapRect MapSizeRect;
  bool m_bExitGame = false;

  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

  // Tests: forget the root so the next GetInstance() builds it again (the
  // hooks stay).
  static void ResetForTests();

 private:
  static engine::Routine WaitForCallEnumerator(float time, std::function<void()> call);
  static GameMainHooks& Hooks();
  void ReadAppVersion();
  void SaveOnDestroy();

  static GameMain* instance_;
  static engine::ObjectHandle root_;
  static engine::ObjectHandle promptUI_;
  static engine::ObjectHandle uiCamera_;
  static engine::ObjectHandle mainCamera_;

  std::string m_strAppCodeVersion = "1.0.0";
  std::string m_strResVersion;
  std::string m_strServerIp;
  std::int32_t m_iServerPort = 0;
  bool initialized_ = false;
  bool destroySaved_ = false;
};
