/*
 * Takes the program from its boot options to a loaded launcher scene, steps it frame by frame
 * without a window, and tears it down again. BootGame runs in a fixed order: folder lock, save
 * store, component types and hooks, resource server, host, then the launcher scene, which relies
 * on what came before. Boot() keeps what must outlive that call: the local server, the listener
 * tokens and the failure text. A false return undoes nothing already started; ResetGameState does
 * that, and ShutdownGame ends with it.
 */
#include "wiring/launcher_handover.h"

#include <any>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/data_folder_lock.h"
#include "core/game_define.h"
#include "core/game_main.h"
#include "core/log_file.h"
#include "core/save_store_open.h"
#include "core/single_instance.h"
#include "engine/application/application.h"
#include "engine/formats/ini_file.h"
#include "engine/host/desktop_host.h"
#include "engine/host/host_bridge.h"
#include "engine/http_server/file_server.h"
#include "engine/listeners/listener_set.h"
#include "engine/log/log.h"
#include "engine/navigation/navigation.h"
#include "engine/net/http_client.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/scene_loader/scene_manager.h"
#include "engine/templates/component_registry.h"
#include "engine/templates/object_template.h"
#include "launcher/luancher.h"
#include "launcher/test_example.h"
#include "services/asset_bundle_manager.h"
#include "services/sdk_notices.h"
#include "ui/custom_dialog.h"
#include "ui/roll_text_ui.h"
#include "wiring/game_components.h"
#include "wiring/game_start.h"
#include "wiring/panel_factories.h"
#include "wiring/store_refusal_notice.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kServerPath = "/Game_Res/vemko/Android/";

// What the boot started and the shutdown stops.
struct BootState {
  std::unique_ptr<engine::http::FileServer> server;
  // Held from ConnectServiceNotices until ResetGameState clears them.
  std::vector<ListenerToken> notices;
  std::string failure;  // the player's reason the last start stopped
};
BootState& Boot() {
  static BootState s;
  return s;
}

// Agrees to the privacy popup the first time it shows.
class PrivacyAutoAgree : public engine::Component {
 public:
  // Waits frame by frame until the popup is up, presses its button once and then destroys its own
  // object, so a later popup is not answered.
  void Update() override {
    Luancher* launcher = Luancher::Instance();
    if (!launcher || !launcher->IsPolicyPopShown()) return;
    launcher->Buttons().Press("PolicyPop/ButtonOK");
    engine::World::Get().Destroy(objectHandle());
  }
};

// The text is parsed in full before LoadScene is called, so a damaged file leaves the current
// scene as it was.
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
  engine::SceneManager::Get().LoadScene(*scene);
  return true;
}

// A given address wins and no local server is started; a malformed one fails the boot instead of
// falling back to the package's folder.
bool UseResourceServer(const GameBootOptions& options) {
  if (!options.resourceServer.empty()) {
    if (!engine::net::IsHttpUrl(options.resourceServer)) {
      engine::Log::Error("the resource server must be an http or https address: " + options.resourceServer);
      return false;
    }
    std::string base = options.resourceServer;
    // The base has to end in a slash: one ending in "res" becomes "res/". Calling back() is valid
    // because the string was found non-empty above.
    if (base.back() != '/') base += '/';
    GameDefine::SetLuancherURL(base);
    return true;
  }
  const std::string folder = GameDefine::AppPackagePath() + "server/";
  std::error_code ec;
  // A missing version file is only logged; the server is started all the same.
  if (!fs::is_regular_file(folder + GameDefine::ServerResVersionFile, ec))
    engine::Log::Error("the package has no server version file: " + folder + GameDefine::ServerResVersionFile);
  auto server = std::make_unique<engine::http::FileServer>();
  if (!server->Start(folder, kServerPath)) return false;
  GameDefine::SetLuancherURL(server->baseUrl());
  // Ownership moves to Boot() only after a successful start, and keeps the server running past
  // this function. After a failed start the local pointer destroys it.
  Boot().server = std::move(server);
  return true;
}

void StartDesktopHost() {
  auto& bridge = engine::host::HostBridge::Get();
  engine::host::HostBridge::Reset();
  bridge.SetHost(
      std::make_unique<engine::host::DesktopHost>(GameDefine::AppPersistentDataPath() + "Analytics.jsonl"));
  // The root is looked up on each call, and a host callback that arrives while there is none is
  // dropped.
  bridge.SetReceiver([](const std::string& method, const std::string& argument) {
    if (GameMain* root = GameMain::GetInstance()) root->InvokeHostCallback(method, argument);
  });
  bridge.AttachToWorld();
}

// The services' toast and notices reach the player through the HUD.
void ConnectServiceNotices() {
  auto& notices = CSdkNotices::GetInstance();
  auto& tokens = Boot().notices;
  tokens.push_back(notices.Toast.Add([](const std::string& text) { CRollTextUI::Instance().AddVerticalRollText(text); }));
  tokens.push_back(notices.OpenConfirm.Add([](const std::string& text, const std::function<void()>& onOk) {
    CCustomDialog::CallBackFunc call;
    // The wrapper is made only for a non-empty onOk. Otherwise the dialog gets an empty callback,
    // not one that would throw when called.
    if (onOk) call = [onOk](std::any) { onOk(); };
    CCustomDialog::OpenCustomConfirmUI(text, call);
  }));
  tokens.push_back(notices.CloseConfirm.Add([] { CCustomDialog::CloseCustomConfirmUI(); }));
}

}  // namespace

// On false, BootFailure has a text only if the folder lock or the save store failed; the later
// failures go to the log alone.
bool BootGame(const GameBootOptions& options) {
  Boot().failure.clear();
  std::error_code ec;
  fs::create_directories(options.dataDir, ec);
  // Both paths are set before anything else because the store, the navigation cache, the config
  // and the launcher scene build their file names from them.
  GameDefine::SetAppPersistentDataPath(options.dataDir);
  GameDefine::SetAppPackagePath(options.packageDir);
  // Before the run log is begun: a second program leaves the first one's
  // files as they are, and only adds its line to the log.
  if (std::string why; !LockDataFolder(options.dataDir, why)) {
    Boot().failure = why;
    // The log gets a line only when another program holds the folder; any other lock failure is
    // reported through BootFailure alone.
    if (DataFolderHeldByAnother()) LogFile::AppendEntry(why);
    return false;
  }
  Luancher::Initialize();
  if (!OpenSaveStore(GameDefine::AppPersistentDataPath() + "prefs.sqlite")) {
    Boot().failure = SaveStoreError();
    return false;
  }
  WatchStoreRefusals();
  engine::Navigation::SetCacheFile(GameDefine::AppPersistentDataPath() + "NavMesh.data");
  RegisterGameComponents();
  // Registered before the launcher scene is read, so that the scene can name these components.
  engine::ComponentRegistry::Register<Luancher>("Luancher");
  engine::ComponentRegistry::Register<testExample>("testExample");
  InstallGameStart();
  InstallPanelFactories();
  ConnectServiceNotices();

  engine::IniFile appConfig;
  // Without the file the version is left untouched; a file that lacks the key sets "1.0.0".
  if (appConfig.Load(GameDefine::AppPackagePath() + "AppConfig.ini"))
    engine::Application::SetVersion(appConfig.Get("Config", "AppCodeVer", "1.0.0"));

  // The address is settled before the scene load creates the launcher.
  if (!UseResourceServer(options)) return false;
  StartDesktopHost();
  if (!LoadLauncherScene(GameDefine::AppPackagePath() + "Launcher.scene")) return false;
  // A scene can parse well and still lack the component that runs the launcher, so this is checked
  // separately.
  if (!Luancher::Instance()) {
    engine::Log::Error("the launcher scene has no Luancher component");
    return false;
  }
  if (options.agreePrivacy)
    if (engine::Object* o = engine::World::Get().CreateObject("PrivacyAutoAgree").Get())
      o->AddComponent<PrivacyAutoAgree>();
  return true;
}

// Blocks in real time while a version request is pending, for at most the launcher's own timeout
// plus one second: a timeout of 10 would give 11000 ms. It returns at once if there is no launcher
// or no request, and gives up silently at the deadline. The steady clock keeps changes to the
// system time from altering the wait.
void AwaitLauncherRequest() {
  const auto until = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(static_cast<int>(Luancher::kVersionRequestTimeout * 1000) + 1000);
  while (std::chrono::steady_clock::now() < until) {
    const Luancher* l = Luancher::Instance();
    if (!l || !l->VersionRequestPending()) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Headless frames are not paced by real time, so many could pass before a reply arrives. Waiting
// before each step keeps the frame count from outrunning the request. A count of zero or less does
// nothing.
void StepHeadless(int frames) {
  auto& world = engine::World::Get();
  for (int i = 0; i < frames; ++i) {
    AwaitLauncherRequest();
    world.Step(kHeadlessFrame);
  }
}

// False when there is no launcher or when its buttons refuse the path.
bool PressLauncherButton(const std::string& path) {
  Luancher* launcher = Luancher::Instance();
  return launcher && launcher->Buttons().Press(path);
}

// Quit comes first, while the single instances, the save store and the log still exist for
// whatever runs at quit. The world is dropped next, and the shared state last.
void ShutdownGame() {
  auto& world = engine::World::Get();
  world.Quit();
  engine::World::Reset();
  ResetGameState();
}

void ResetGameState() {
  // Every single instance made so far, those with a worker thread first;
  // each registered its own reset when it was made.
  SingleInstanceResets::ResetAll();
  GameMain::ResetForTests();
  CCustomDialog::Reset();
  AssetBundleManager::Reset();
  Luancher::ResetForTests();
  engine::host::HostBridge::Reset();
  Boot().server.reset();
  Boot().notices.clear();
  engine::Application::Reset();
  // The store is closed after the single instances are gone, so a reset that still uses the
  // preferences finds them open.
  engine::Preferences::Close();
  ResetStoreRefusals();
  ResetSaveStoreOpen();
  // The log closes late so that the resets above can still write to it. The folder is unlocked
  // last, or another program could take it while this one still had files open there.
  LogFile::Close();
  UnlockDataFolder();
}

// Returns a reference to the stored text, which the next BootGame clears; copy it to keep it
// longer.
const std::string& BootFailure() { return Boot().failure; }
