// The local save store: one XML document per key in the preferences store.
//
//   StateStorage::SaveData<std::int64_t>("18888PlayerCoin", coins);
//   auto coins = StateStorage::LoadData<std::int64_t>("18888PlayerCoin");   // 0 when absent
//   if (StateStorage::HasKey("18888GuideState")) ...
//
// Each value is written as the document of its declared type (xml_value.h):
// a value saved as int must be loaded as int. A stored text that cannot be
// read as the requested type (damaged, or saved as another type) is logged
// as an error and loads as the absent-key default: 0, false, the zero
// date-time, an empty list or string, null. TryLoadData tells the two apart.
// Writes that must land together (coins and what they bought) go in one
// transaction: `StateStorage::Transaction t; ...SaveData...; if (!t.Commit()) ...`
// Main thread only.
#pragma once

#include <string>

#include "core/xml_value.h"
#include "engine/log/log.h"
#include "engine/prefs/preferences.h"

class StateStorage {
 public:
  using Transaction = engine::Preferences::Transaction;

  // Commits writes that belong together and are not a player action (those
  // commit through CActionSave); a refusal is logged with what it was and
  // the memory values stay for the next save to write.
  static bool CommitOrLog(Transaction& transaction, const char* what) {
    if (transaction.Commit()) return true;
    engine::Log::Error(std::string("the store could not save ") + what + "; it holds the values from before");
    return false;
  }

  static bool HasKey(const std::string& key) { return engine::Preferences::HasKey(key); }
  static void ClearData(const std::string& key) { engine::Preferences::DeleteKey(key); }

  template <class T>
  static void SaveData(const std::string& key, const T& source) {
    engine::Preferences::SetString(key, xmlvalue::WriteDocument<T>(source));
  }

  template <class T>
  static T LoadData(const std::string& key) {
    T value{};
    TryLoadData<T>(key, value);
    return value;
  }

  // False, `out` untouched, when the key is absent or its text cannot be
  // read as T (logged).
  template <class T>
  static bool TryLoadData(const std::string& key, T& out) {
    auto text = engine::Preferences::GetString(key);
    if (!text) return false;
    try {
      out = xmlvalue::ReadDocument<T>(*text);
      return true;
    } catch (const XmlValueError& e) {
      ReportUnreadable(key, XmlValue<T>::Name(), e.what());
      return false;
    }
  }

 private:
  static void ReportUnreadable(const std::string& key, const std::string& type, const std::string& why) {
    engine::Log::Error("saved value \"" + key + "\" cannot be read as " + type + " (" + why +
                       "); it loads as the default");
  }
};
