/*
 * Finds a player's saved keys by splitting key text into runs of digits and comparing whole runs
 * with the id. DeletePlayerKeys lists the keys once, works out from that list which other players
 * have progress, and then deletes the keys that carry the id and no such player's.
 */
#include "core/player_save_keys.h"

#include <cctype>
#include <set>
#include <vector>

#include "engine/prefs/preferences.h"

namespace {

// The whole numbers standing in the key, each as its digit text.
std::vector<std::string> Numbers(const std::string& key) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < key.size()) {
    if (!std::isdigit(static_cast<unsigned char>(key[i]))) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < key.size() && std::isdigit(static_cast<unsigned char>(key[i]))) ++i;
    out.push_back(key.substr(start, i - start));
  }
  return out;
}

constexpr const char kGuideSuffix[] = "GuideState";

// Ids whose tutorial-done key exists: players with saved progress.
std::set<std::string> PlayersWithProgress(const std::vector<std::string>& keys) {
  std::set<std::string> ids;
  const std::string suffix = kGuideSuffix;
  for (const std::string& k : keys) {
    if (k.size() <= suffix.size() || k.compare(k.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
    const std::string id = k.substr(0, k.size() - suffix.size());
    // The part before the suffix must be digits alone: "18888GuideState" gives 18888, while
    // "a18888GuideState" gives nothing.
    if (Numbers(id).size() == 1 && Numbers(id)[0] == id) ids.insert(id);
  }
  return ids;
}

}  // namespace

bool KeyCarriesNumber(const std::string& key, std::uint32_t number) {
  const std::string id = std::to_string(number);
  // Compared as text, so a run with leading zeros such as "04242" does not match 4242.
  for (const std::string& n : Numbers(key))
    if (n == id) return true;
  return false;
}

int DeletePlayerKeys(std::uint32_t playerId) {
  const std::string id = std::to_string(playerId);
  const std::vector<std::string> keys = engine::Preferences::Keys();
  std::set<std::string> others = PlayersWithProgress(keys);
  others.erase(id);
  int deleted = 0;
  for (const std::string& key : keys) {
    bool mine = false, another = false;
    for (const std::string& n : Numbers(key)) {
      if (n == id) mine = true;
      else if (others.count(n)) another = true;
    }
    // With id 310 and 18888 having progress, "310PlayerCoin" goes and "310==18888==Xhouse" stays.
    if (!mine || another) continue;
    engine::Preferences::DeleteKey(key);
    ++deleted;
  }
  return deleted;
}
