/*
 * Small hand-driven checks that mostly report to the log, plus a routine that runs a scene bundle
 * through download, load and release. That routine suspends at the download and again while the
 * scene loads.
 */
#include "launcher/test_example.h"

#include <fmt/format.h>

#include "core/net_work_client.h"
#include "engine/application/application.h"
#include "engine/log/log.h"
#include "engine/scene/world.h"
#include "engine/scene_loader/scene_manager.h"
#include "services/asset_bundle_manager.h"

namespace {

// A peer's text in the log: control characters would forge log lines.
std::string Printable(const std::string& s) {
  std::string out;
  // The cast keeps bytes from 0x80 up, such as those of Chinese text in UTF-8, from counting as
  // negative and turning into '?'. A line break does become '?'.
  for (char c : s) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? '?' : c;
  return out;
}

}  // namespace

void testExample::Start() {
  // The desktop window is portrait and does not rotate, so the orientation
  // rules have nothing to set.
  if (engine::Application::internetReachability() == engine::NetworkReachability::ReachableViaLocalAreaNetwork)
    engine::Log::Info("当前用的是wifi");
}

void testExample::OnDestroy() { NetWorkClient::GetInstance().CloseNetwork(); }

bool testExample::RoleLoginMsg(std::uint32_t, UMessage& _msg) {
  // The id has to be read before the text, in the order the message holds them.
  const std::int32_t id = _msg.ReadInt();
  const std::string text = _msg.ReadString();
  engine::Log::Info(fmt::format("玩家ID:{0}{1}", id, Printable(text)));
  return true;
}

void testExample::testadd(int a, int b) {
  // Widened before adding, so 2147483647 + 1 logs 2147483648 instead of overflowing an int.
  engine::Log::Info(fmt::format("a+b ={0}", static_cast<long long>(a) + b));
}

std::string testExample::m_PathURL1 = "http://127.0.0.1/Luancher/abscene";

void testExample::SetDevServer(const std::string& hostAndPort) {
  m_PathURL1 = "http://" + hostAndPort + "/Luancher/abscene";
}

engine::Routine testExample::LoadSceneFromServer(std::string path) {
  // "x/y/abscene" splits into the folder "x/y/", slash kept, and the name "abscene"; an address
  // ending in a slash has no name and is refused.
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos || slash + 1 == path.size()) {
    engine::Log::Error("scene bundle address has no bundle name: " + path);
    co_return;
  }
  const std::string name = path.substr(slash + 1);
  co_await AssetBundleManager::downloadAssetBundle(path.substr(0, slash + 1), name, 1);
  if (AssetBundleManager::GetAssetBundle(name)) {
    if (auto op = engine::SceneManager::Get().LoadSceneAsync("Scene")) {
      // Waiting here keeps the bundle from being released below while its scene is still loading.
      auto loaded = engine::WaitUntil([op] { return op->isDone(); });
      co_await loaded;
    }
  }
  AssetBundleManager::UnloadAssetBundle(name, false);
}
