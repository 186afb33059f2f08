// engine/assets: resource bundles, each a zip archive of named assets.
//
// Asset names are plain names, never paths. An entry "Loading.prefab" is the
// object template "Loading"; "Map101.scene" the scene "Map101"; text assets
// ("TipsCsv.txt") are found by their full file name or by the name without
// its extension; sprites are ".png", sound clips ".wav".
//
//   auto bundle = engine::AssetBundle::LoadFromFile(dir + "ui.resource");
//   if (!bundle) ...                       // missing or damaged: logged
//   auto text = bundle->LoadText("TipsCsv.txt");   // std::nullopt on a miss
//   auto tmpl = bundle->LoadTemplate("Loading");   // nullptr on a miss
//
// A loaded bundle stays listed (for scene lookup by name) until it is
// destroyed. The dependency manifest is the text asset "AssetBundleManifest"
// of the bundle "Android": one line per bundle, "name: dep1 dep2".
// Bundles are read into memory when loaded; all reads are main-thread. An
// entry is streamed and may not hold more than its archive can: a directory
// that claims more (or a short or failing read) is a "damaged bundle" error
// and no bundle. A bundle may outlive the statics at exit().
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/templates/object_template.h"

namespace engine {

class AssetBundle {
 public:
  // nullptr (logged) when the file is missing or not a readable archive.
  // With a `readyFolder` (ending in "/") the entries are also kept there
  // inflated, keyed by the bundle file's size and CRC-32 and checked, and
  // read from there while the bundle file stays the same; a missing, stale
  // or damaged kept form is made anew from the archive.
  static std::unique_ptr<AssetBundle> LoadFromFile(const std::string& path, const std::string& readyFolder = {});
  // Removes from `readyFolder` the kept forms of bundles not in `bundles`
  // (file names); one that cannot be removed is logged and stays. Answers
  // how many went.
  static std::size_t PruneReadyFolder(const std::string& readyFolder, const std::set<std::string>& bundles);
  // For tests and tools: a bundle from entries in memory.
  static std::unique_ptr<AssetBundle> FromEntries(std::string name,
                                                  std::map<std::string, std::string> entries);

  AssetBundle(const AssetBundle&) = delete;
  AssetBundle& operator=(const AssetBundle&) = delete;
  ~AssetBundle();

  const std::string& name() const { return name_; }
  bool Contains(const std::string& asset) const;
  std::vector<std::string> AssetNames() const;

  std::optional<std::string> LoadText(const std::string& asset) const;
  std::optional<std::string> LoadBytes(const std::string& asset) const;
  std::shared_ptr<const ObjectTemplate> LoadTemplate(const std::string& asset) const;
  std::shared_ptr<const SceneAsset> LoadScene(const std::string& asset) const;

  // The manifest's dependencies of a bundle (in this, the manifest bundle).
  std::vector<std::string> GetAllDependencies(const std::string& bundle) const;

  // A scene of that name in any loaded bundle.
  static std::shared_ptr<const SceneAsset> FindLoadedScene(const std::string& name);
  static std::vector<const AssetBundle*> Loaded();

 private:
  AssetBundle() = default;
  const std::string* Entry(const std::string& asset, const char* ext) const;

  std::string name_;
  std::map<std::string, std::string> entries_;
  std::map<std::string, std::string> byStem_;  // stem -> entry name
  mutable std::map<std::string, std::shared_ptr<const ObjectTemplate>> templates_;
  mutable std::map<std::string, std::shared_ptr<const SceneAsset>> scenes_;
  // Links of the loaded-bundle list.
  mutable const AssetBundle* prevLoaded_ = nullptr;
  mutable const AssetBundle* nextLoaded_ = nullptr;
};

}  // namespace engine
