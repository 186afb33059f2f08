// The resource-bundle cache: a bundle is opened by name on first use, after
// the bundles it depends on (as the manifest bundle "Android" lists them),
// and kept for the rest of the run.
//
//   const engine::AssetBundle* ui = AssetBundleManager::GetAssetBundle("ui.resource");
//   if (!ui) ...   // missing file: logged, nothing cached, retried next time
//
// A bundle whose file is there but fails to load (damaged) is remembered:
// later lookups of this start answer none at once, until Reset (which the
// launcher's repair unpack does).
//
// Names are plain file names; one with a path in it is refused and logged.
//
// downloadAssetBundle fetches a bundle from a server into the versioned
// download cache (the data folder's "WWWCache", one file per name and
// version) and enters it in the cache; a version already there is not
// fetched again. It is a routine: host it on a component.
//
//   gameMain->StartRoutine(AssetBundleManager::downloadAssetBundle(url, "ui.resource", 3));
//
// The answer may be at most MaxDownloadBytes long; a failure logs the error
// entry "WWW download:" with the reason and enters nothing.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/assets/asset_bundle.h"
#include "engine/routines/routine.h"

struct AssetBundleRef {
  std::unique_ptr<engine::AssetBundle> assetBundle;
  int version = 1;
  std::string url;
  std::string abname;
};

class AssetBundleManager {
 public:
  static const engine::AssetBundle* GetAssetBundle(const std::string& abname);
  static bool LoadAssetBundleFromLocal(const std::string& path, const std::string& abname);
  static bool LoadDependenciesAssetBundle(const std::string& srcABName);
  static bool AddAssetBundle(const std::string& abname, AssetBundleRef abRef);
  static void UnloadAssetBundle(const std::string& name, bool bUnloadAllObj);
  static engine::Routine downloadAssetBundle(std::string url, std::string abname, int version);

  static constexpr std::uint64_t MaxDownloadBytes = std::uint64_t{256} << 20;
  // The file a downloaded version is kept in.
  static std::string DownloadCachePath(const std::string& abname, int version);

  // Drops the kept inflated forms (the data folder's "BundleReady") of
  // bundles neither in `current` nor open now; called once the bundle
  // folder was brought up to date. A failed delete is only logged.
  static void PruneReadyBundles(std::set<std::string> current);

  // True when the bundle's file failed to load this start.
  static bool HasFailed(const std::string& abname);

  // Drops every cached bundle, the manifest and the failures (tests, a
  // fresh start, a repair).
  static void Reset();

 private:
  static void RememberFailure(const std::string& abname);
  static bool IsPlainName(const std::string& name);
};

// A registry of open bundles beside the cache, by name.
class AssetBundleLoad {
 public:
  static const std::string& BaseDownloadingURL() { return m_BaseDownloadingURL; }
  static void SetBaseDownloadingURL(std::string url) { m_BaseDownloadingURL = std::move(url); }
  // The bundle, or nullptr.
  static const engine::AssetBundle* GetLoadedAssetBundle(const std::string& assetBundleName);
  // Adds the bundle when the name is absent (a second one is dropped); true.
  static bool AddLoadAssetBundle(const std::string& assetname, std::unique_ptr<engine::AssetBundle> bundle);
  // Releases every bundle; assets already loaded from them stay.
  static void UnloadAssetBundle();

 private:
  static inline std::string m_BaseDownloadingURL;
  static inline std::map<std::string, std::unique_ptr<engine::AssetBundle>> m_LoadedAssetBundles;
};
