#include "services/asset_bundle_manager.h"

#include <filesystem>
#include <optional>
#include <set>
#include <vector>

#include "core/game_define.h"
#include "engine/files/whole_file.h"
#include "engine/log/log.h"
#include "engine/net/http_client.h"

namespace {

struct Cache {
  std::map<std::string, AssetBundleRef> dictAssetBundleRefs;
  // The manifest's text once read; the manifest bundle itself is released.
  std::optional<std::string> manifest;
  // Bundles whose file is there but would not load: not opened again this
  // start (each try reads and checks the whole file).
  std::set<std::string> failed;
};

Cache& C() {
  static Cache c;
  return c;
}

// Where the bundles' inflated entries are kept between starts.
std::string ReadyFolder() {
  const std::string& data = GameDefine::AppPersistentDataPath();
  return data.empty() ? std::string() : data + "BundleReady/";
}

std::vector<std::string> ManifestDependencies(const std::string& manifest, const std::string& bundle) {
  // Same lines as the engine's manifest reader: "name: dep1 dep2".
  auto tmp = engine::AssetBundle::FromEntries("Android", {{"AssetBundleManifest", manifest}});
  return tmp->GetAllDependencies(bundle);
}

}  // namespace

bool AssetBundleManager::IsPlainName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) return false;
  if (name.find("..") != std::string::npos) return false;
  return true;
}

const engine::AssetBundle* AssetBundleManager::GetAssetBundle(const std::string& abname) {
  auto& c = C();
  auto it = c.dictAssetBundleRefs.find(abname);
  if (it != c.dictAssetBundleRefs.end()) return it->second.assetBundle.get();
  if (!LoadAssetBundleFromLocal(GameDefine::AssetBundleSavePath(), abname)) return nullptr;
  it = c.dictAssetBundleRefs.find(abname);
  return it == c.dictAssetBundleRefs.end() ? nullptr : it->second.assetBundle.get();
}

bool AssetBundleManager::LoadAssetBundleFromLocal(const std::string& path, const std::string& abname) {
  auto& c = C();
  if (c.dictAssetBundleRefs.count(abname)) return true;
  if (!IsPlainName(abname)) {
    engine::Log::Error("bundle name refused (not a plain name): " + abname);
    return false;
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path + abname, ec)) {
    engine::Log::Info("加载的Assetbundle文件不存在" + abname);
    return false;
  }
  if (c.failed.count(abname)) return false;
  LoadDependenciesAssetBundle(abname);
  auto bundle = engine::AssetBundle::LoadFromFile(path + abname, ReadyFolder());
  if (!bundle) {
    RememberFailure(abname);
    return false;
  }
  AssetBundleRef ref;
  ref.assetBundle = std::move(bundle);
  ref.version = 1;
  ref.url = path;
  ref.abname = abname;
  return AddAssetBundle(abname, std::move(ref));
}

bool AssetBundleManager::LoadDependenciesAssetBundle(const std::string& srcABName) {
  auto& c = C();
  const std::string folder = GameDefine::AssetBundleSavePath();
  if (!c.manifest) {
    if (c.failed.count(GameDefine::DependenciesAssetBundleName)) return false;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(folder + GameDefine::DependenciesAssetBundleName, ec)) return false;
    auto manifestBundle = engine::AssetBundle::LoadFromFile(folder + GameDefine::DependenciesAssetBundleName, ReadyFolder());
    if (!manifestBundle) {
      RememberFailure(GameDefine::DependenciesAssetBundleName);
      return false;
    }
    c.manifest = manifestBundle->LoadText("AssetBundleManifest");
    if (!c.manifest) return false;
  }
  for (const auto& dep : ManifestDependencies(*c.manifest, srcABName)) {
    if (c.dictAssetBundleRefs.count(dep)) continue;
    if (!IsPlainName(dep)) {
      engine::Log::Error("bundle dependency refused (not a plain name): " + dep);
      return false;
    }
    if (c.failed.count(dep)) return false;
    auto bundle = engine::AssetBundle::LoadFromFile(folder + dep, ReadyFolder());
    if (!bundle) {
      // A missing dependency file is looked for again; a damaged one is not.
      std::error_code ec;
      if (std::filesystem::is_regular_file(folder + dep, ec)) RememberFailure(dep);
      return false;
    }
    AssetBundleRef ref;
    ref.assetBundle = std::move(bundle);
    ref.url = folder;
    ref.abname = dep;
    AddAssetBundle(dep, std::move(ref));
  }
  return true;
}

bool AssetBundleManager::AddAssetBundle(const std::string& abname, AssetBundleRef abRef) {
  auto& c = C();
  if (c.dictAssetBundleRefs.count(abname)) {
    engine::Log::Info("重复添加assetbundle,name:" + abname);
    return false;
  }
  c.dictAssetBundleRefs.emplace(abname, std::move(abRef));
  return true;
}

void AssetBundleManager::UnloadAssetBundle(const std::string& name, bool /*bUnloadAllObj*/) {
  C().dictAssetBundleRefs.erase(name);
}

void AssetBundleManager::RememberFailure(const std::string& abname) {
  engine::Log::Error("bundle " + abname + " failed to load; it is not tried again this start");
  C().failed.insert(abname);
}

bool AssetBundleManager::HasFailed(const std::string& abname) { return C().failed.count(abname) > 0; }

void AssetBundleManager::Reset() {
  C().dictAssetBundleRefs.clear();
  C().manifest.reset();
  C().failed.clear();
}

void AssetBundleManager::PruneReadyBundles(std::set<std::string> current) {
  const std::string folder = ReadyFolder();
  if (folder.empty()) return;
  for (const auto& [name, ref] : C().dictAssetBundleRefs) current.insert(name);
  if (const std::size_t gone = engine::AssetBundle::PruneReadyFolder(folder, current))
    engine::Log::Info(std::to_string(gone) + " kept bundle forms of bundles no longer shipped removed");
}

std::string AssetBundleManager::DownloadCachePath(const std::string& abname, int version) {
  return GameDefine::AppPersistentDataPath() + "WWWCache/" + abname + "." + std::to_string(version);
}

engine::Routine AssetBundleManager::downloadAssetBundle(std::string url, std::string abname, int version) {
  if (C().dictAssetBundleRefs.count(abname)) {
    co_await engine::NextFrame();
    co_return;
  }
  auto fail = [&](const std::string& why) { engine::Log::Error("WWW download:" + why); };
  if (!IsPlainName(abname)) {
    fail("bundle name refused (not a plain name): " + abname);
    co_return;
  }
  const std::string cached = DownloadCachePath(abname, version);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(cached, ec)) {
    engine::net::HttpRequest req;
    req.url = url + abname;
    req.timeoutSeconds = 60;
    req.maxBodyBytes = MaxDownloadBytes;
    std::unique_ptr<engine::net::HttpTransfer> transfer = engine::net::HttpTransfer::Start(req);
    auto fetched = engine::WaitUntil([t = transfer.get()] { return t->done(); });
    co_await fetched;
    const engine::net::HttpResult& r = transfer->result();
    if (!r.ok) {
      fail(r.error);
      co_return;
    }
    // Through a temporary name: a cut write never looks like a cached version.
    std::filesystem::create_directories(std::filesystem::path(cached).parent_path(), ec);
    if (const engine::WholeFileWrite w = engine::WriteWholeFile(cached, r.body); !w) {
      fail(w.error);
      co_return;
    }
  }
  auto bundle = engine::AssetBundle::LoadFromFile(cached);
  if (!bundle) {
    std::filesystem::remove(cached, ec);  // not a bundle: fetched again next time
    fail(url + abname + " is not a readable bundle");
    co_return;
  }
  // A load of the same name may have finished while this one waited.
  if (C().dictAssetBundleRefs.count(abname)) co_return;
  AssetBundleRef ref;
  ref.assetBundle = std::move(bundle);
  ref.version = version;
  ref.url = url;
  ref.abname = abname;
  AddAssetBundle(abname, std::move(ref));
}

const engine::AssetBundle* AssetBundleLoad::GetLoadedAssetBundle(const std::string& assetBundleName) {
  auto it = m_LoadedAssetBundles.find(assetBundleName);
  return it == m_LoadedAssetBundles.end() ? nullptr : it->second.get();
}

bool AssetBundleLoad::AddLoadAssetBundle(const std::string& assetname, std::unique_ptr<engine::AssetBundle> bundle) {
  if (bundle && !m_LoadedAssetBundles.count(assetname)) m_LoadedAssetBundles.emplace(assetname, std::move(bundle));
  return true;
}

void AssetBundleLoad::UnloadAssetBundle() { m_LoadedAssetBundles.clear(); }
