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
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/assets/asset_bundle.h"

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

  // True when the bundle's file failed to load this start.
  static bool HasFailed(const std::string& abname);

  // Drops every cached bundle, the manifest and the failures (tests, a
  // fresh start, a repair).
  static void Reset();

 private:
  static void RememberFailure(const std::string& abname);
  static bool IsPlainName(const std::string& name);
};
