// engine/prefs: the key-value preferences store, string values.
//
// One SQLite file in the data folder (WAL, full sync): every write is durable
// when it returns. Until `Open` is called the store lives in memory, so code
// and tests that never open a file still work.
//
//   engine::Preferences::Open(dataDir + "/prefs.sqlite");
//   engine::Preferences::SetString("MusicMute", "...");
//   if (auto v = engine::Preferences::GetString("MusicMute")) ...
//   engine::Preferences::DeleteAll();
//
// Writes that belong together go in one transaction: all of them are
// durable when it commits, none when it is dropped or the program dies
// first. Transactions nest; only the outermost one commits, and a failed
// write or an inner one dropped makes the outermost roll back.
//
//   engine::PrefsTransaction t;
//   engine::Preferences::SetString("coins", "90");
//   engine::Preferences::SetString("desk", "2");
//   t.Commit();                          // false when it rolled back
//
// Failures (a damaged file, a full disk) are logged as errors; a failed write
// leaves the earlier value in place. Opening checks the file (quick_check);
// OpenChecked says whether a failure is damage to the file (the caller may
// set it aside) or something else (locked, unwritable: leave it alone).
// Main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct PrefsOpenResult {
  bool ok = false;
  bool damaged = false;  // the file is no sound store (not a database, corrupt)
  std::string error;
};

class Preferences {
 public:
  // Opens (creating when needed) the store file; closes the previous store.
  static bool Open(const std::string& path);
  static PrefsOpenResult OpenChecked(const std::string& path);
  // The full integrity check of the open store (logged when it fails).
  static bool CheckIntegrity();
  static void Close();
  static const std::string& Path();

  static bool HasKey(const std::string& key);
  static std::optional<std::string> GetString(const std::string& key);
  static bool SetString(const std::string& key, const std::string& value);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static std::vector<std::string> Keys();

  // Prefer PrefsTransaction. End(true) commits the outermost level; the
  // result is whether the writes are applied.
  static bool Begin();
  static bool End(bool commit);
  static bool InTransaction();
};

// Rolls back unless committed.
class PrefsTransaction {
 public:
  PrefsTransaction();
  PrefsTransaction(const PrefsTransaction&) = delete;
  PrefsTransaction& operator=(const PrefsTransaction&) = delete;
  ~PrefsTransaction();
  bool Commit();

 private:
  bool active_ = false;
};

}  // namespace engine
