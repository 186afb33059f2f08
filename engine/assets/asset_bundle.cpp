/*
 * Loads a zip archive into a map from file name to bytes and serves text, templates and scenes
 * from that map. The entries come either from a kept inflated copy whose key matches or, streamed
 * under size limits, from the archive itself. Both ways end in FromEntries, which builds the stem
 * index and puts the bundle at the head of the loaded list; the destructor takes it out again.
 * Templates and scenes are parsed on first request and cached in the bundle.
 */
#include "engine/assets/asset_bundle.h"

#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "engine/assets/bundle_ready_form.h"
#include "engine/files/whole_file.h"
#include "engine/log/log.h"

namespace engine {
namespace {

// The loaded bundles as an intrusive list whose head is a plain pointer: a
// bundle still alive when statics are torn down at exit() unlinks itself
// from storage that is never destroyed.
const AssetBundle* gFirstLoaded = nullptr;

// Deflate expands at most about 1032:1; more than that is a lie.
constexpr std::uint64_t kMaxInflation = 1100;

// The added one leaves room for an entry with no compressed bytes: 0 allows 1100 bytes, 10 allows
// 11 * 1100 = 12100.
std::uint64_t EntryByteBound(std::uint64_t compressed) { return (compressed + 1) * kMaxInflation; }
// Limits all entries together, since many entries could each keep to their own bound and still add
// up to more than the file can hold.
std::uint64_t BundleByteBudget(std::uint64_t fileSize) { return (fileSize + 1) * kMaxInflation; }

std::string FileName(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

}  // namespace

std::unique_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path, const std::string& readyFolder) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    Log::Warning("bundle file missing: " + path);
    return nullptr;
  }
  const std::uint64_t fileSize = std::filesystem::file_size(path, ec);
  if (ec) {
    Log::Error("damaged bundle (its size cannot be read): " + path);
    return nullptr;
  }
  // Named after the bundle's file name: "data/ui.resource" with the folder "cache/" gives
  // "cache/ui.resource.ready".
  std::string ready = readyFolder.empty() ? std::string() : readyFolder + FileName(path) + ".ready";
  bundle_ready::Key key;
  if (!ready.empty()) {
    // The key covers the whole file, so even a hit reads the bundle once; what it saves is the
    // inflating.
    if (const std::optional<std::string> bytes = ReadWholeFile(path)) {
      key = bundle_ready::KeyOf(*bytes);
      if (auto kept = bundle_ready::Read(ready, key)) return FromEntries(FileName(path), std::move(*kept));
    } else {
      // Without the bytes there is no key, and clearing the path also turns off the Write at the
      // end.
      ready.clear();
    }
  }
  int err = 0;
  zip_t* za = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
  if (!za) {
    Log::Error("damaged bundle (not a readable archive): " + path);
    return nullptr;
  }
  std::map<std::string, std::string> entries;
  std::string damage;
  std::uint64_t budget = BundleByteBudget(fileSize);
  std::vector<char> chunk(1 << 16);
  const zip_int64_t n = zip_get_num_entries(za, 0);
  for (zip_int64_t i = 0; i < n && damage.empty(); ++i) {
    zip_stat_t st;
    if (zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !st.name) {
      damage = "entry " + std::to_string(i) + " has no readable directory record";
      break;
    }
    std::string name = st.name;
    if (name.empty() || name.back() == '/') continue;
    // The order matters: the sizes count only once their valid bits are set, and the compressed
    // size is held to the file size before it is multiplied. The claimed size that passes here is
    // the ceiling for the streaming below.
    if (!(st.valid & ZIP_STAT_SIZE) || !(st.valid & ZIP_STAT_COMP_SIZE) || st.comp_size > fileSize ||
        st.size > EntryByteBound(st.comp_size) || st.size > budget) {
      damage = name + " claims " + std::to_string(st.size) + " bytes";
      break;
    }
    zip_file_t* f = zip_fopen_index(za, static_cast<zip_uint64_t>(i), 0);
    if (!f) {
      damage = name + " cannot be opened: " + zip_strerror(za);
      break;
    }
    // Streamed: the string grows with what really comes out, never with
    // what the directory claims.
    std::string data;
    for (;;) {
      const zip_int64_t got = zip_fread(f, chunk.data(), chunk.size());
      if (got < 0) {
        damage = name + " cannot be read: " + zip_file_strerror(f);
        break;
      }
      if (got == 0) break;
      // Tested before appending, so the string never passes the claim: with 90 of 100 bytes held,
      // a further 20 are refused.
      if (data.size() + static_cast<std::uint64_t>(got) > st.size) {
        damage = name + " holds more than its " + std::to_string(st.size) + " bytes";
        break;
      }
      data.append(chunk.data(), static_cast<std::size_t>(got));
    }
    zip_fclose(f);
    // Catches a stream that ended early; the first test keeps an earlier reason from being
    // overwritten.
    if (damage.empty() && data.size() != st.size)
      damage = name + " holds " + std::to_string(data.size()) + " of its " + std::to_string(st.size) + " bytes";
    // Cannot wrap, because the data is no longer than the claimed size, which was checked against
    // the budget.
    budget -= data.size();
    // Folders inside the archive are dropped, so "ui/Loading.prefab" is stored as
    // "Loading.prefab". Of two entries with the same file name the later one stays.
    entries[FileName(name)] = std::move(data);
  }
  zip_discard(za);
  if (!damage.empty()) {
    Log::Error("damaged bundle: " + path + ": " + damage);
    return nullptr;
  }
  // The result is ignored: if the copy cannot be kept, the bundle still loads and the next load
  // inflates again.
  if (!ready.empty()) bundle_ready::Write(ready, key, entries);
  return FromEntries(FileName(path), std::move(entries));
}

std::size_t AssetBundle::PruneReadyFolder(const std::string& readyFolder, const std::set<std::string>& bundles) {
  return bundle_ready::Prune(readyFolder, bundles);
}

std::unique_ptr<AssetBundle> AssetBundle::FromEntries(std::string name,
                                                      std::map<std::string, std::string> entries) {
  std::unique_ptr<AssetBundle> b(new AssetBundle());
  b->name_ = std::move(name);
  b->entries_ = std::move(entries);
  for (auto& [entry, data] : b->entries_) {
    auto dot = entry.rfind('.');
    std::string stem = dot == std::string::npos ? entry : entry.substr(0, dot);
    // The first entry keeps a shared stem, and the map runs in name order, so "Map" leads to
    // "Map.png" rather than "Map.txt".
    b->byStem_.emplace(stem, entry);
  }
  // The new bundle becomes the head, so nextLoaded_ points to an older bundle and prevLoaded_ to a
  // newer one.
  b->nextLoaded_ = gFirstLoaded;
  if (gFirstLoaded) gFirstLoaded->prevLoaded_ = b.get();
  gFirstLoaded = b.get();
  return b;
}

// The head has no newer neighbour, so removing it moves gFirstLoaded on to the next older bundle.
AssetBundle::~AssetBundle() {
  if (prevLoaded_) prevLoaded_->nextLoaded_ = nextLoaded_;
  else if (gFirstLoaded == this) gFirstLoaded = nextLoaded_;
  if (nextLoaded_) nextLoaded_->prevLoaded_ = prevLoaded_;
}

// Tries the name with its extension, then the full name, then the stem, so a template "Loading" is
// found even when "Loading.png" owns the stem. The pointer leads into entries_ and ends with the
// bundle.
const std::string* AssetBundle::Entry(const std::string& asset, const char* ext) const {
  if (asset.empty() || asset.find('/') != std::string::npos || asset.find('\\') != std::string::npos)
    return nullptr;
  if (ext) {
    auto it = entries_.find(asset + ext);
    if (it != entries_.end()) return &it->second;
  }
  auto it = entries_.find(asset);
  if (it != entries_.end()) return &it->second;
  auto st = byStem_.find(asset);
  if (st != byStem_.end()) return &entries_.at(st->second);
  return nullptr;
}

bool AssetBundle::Contains(const std::string& asset) const { return Entry(asset, nullptr) != nullptr; }

std::vector<std::string> AssetBundle::AssetNames() const {
  std::vector<std::string> out;
  for (auto& [name, data] : entries_) out.push_back(name);
  return out;
}

std::optional<std::string> AssetBundle::LoadText(const std::string& asset) const {
  const std::string* e = Entry(asset, nullptr);
  if (!e) return std::nullopt;
  return *e;
}

std::optional<std::string> AssetBundle::LoadBytes(const std::string& asset) const {
  return LoadText(asset);
}

// Cached under the name as asked, so "Loading" and "Loading.prefab" are parsed separately. A
// failed parse is not cached and is logged again on each call.
std::shared_ptr<const ObjectTemplate> AssetBundle::LoadTemplate(const std::string& asset) const {
  auto cached = templates_.find(asset);
  if (cached != templates_.end()) return cached->second;
  const std::string* e = Entry(asset, ".prefab");
  if (!e) return nullptr;
  std::string error;
  auto t = ObjectTemplate::Parse(*e, &error);
  if (!t) {
    Log::Error("template " + asset + " in " + name_ + " is damaged: " + error);
    return nullptr;
  }
  templates_[asset] = t;
  return t;
}

std::shared_ptr<const SceneAsset> AssetBundle::LoadScene(const std::string& asset) const {
  auto cached = scenes_.find(asset);
  if (cached != scenes_.end()) return cached->second;
  // Looks for the exact entry without the stem fallback, so an image or text of the same stem is
  // never parsed as a scene.
  auto it = entries_.find(asset + ".scene");
  if (it == entries_.end()) return nullptr;
  std::string error;
  auto s = SceneAsset::Parse(it->second, &error);
  if (!s) {
    Log::Error("scene " + asset + " in " + name_ + " is damaged: " + error);
    return nullptr;
  }
  scenes_[asset] = s;
  return s;
}

std::vector<std::string> AssetBundle::GetAllDependencies(const std::string& bundle) const {
  std::vector<std::string> deps;
  auto text = LoadText("AssetBundleManifest");
  if (!text) return deps;
  std::istringstream in(*text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto colon = line.find(':');
    // The whole text before the first colon must match, so "ui" does not pick up the line of
    // "ui2". Several lines for one bundle add up.
    if (colon == std::string::npos || line.substr(0, colon) != bundle) continue;
    std::istringstream words(line.substr(colon + 1));
    std::string w;
    while (words >> w) deps.push_back(w);
  }
  return deps;
}

std::shared_ptr<const SceneAsset> AssetBundle::FindLoadedScene(const std::string& name) {
  // Goes oldest first, so of two bundles with a scene of this name the one loaded earlier wins.
  for (const AssetBundle* b : Loaded())
    if (auto s = b->LoadScene(name)) return s;
  return nullptr;
}

std::vector<const AssetBundle*> AssetBundle::Loaded() {
  // Oldest first, as they were loaded.
  std::vector<const AssetBundle*> out;
  for (const AssetBundle* b = gFirstLoaded; b; b = b->nextLoaded_) out.push_back(b);
  std::reverse(out.begin(), out.end());
  return out;
}

}  // namespace engine
