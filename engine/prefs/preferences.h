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
// Failures (a damaged file, a full disk) are logged as errors; a failed write
// leaves the earlier value in place. Main thread only.
//
// Writes that belong together (a purchase and what it bought) go into one
// transaction: either all of them reach the file or none does.
//
//   { engine::PreferencesTransaction t;  SetString(a); SetString(b); }   // committed here
//
// Transactions nest: only the outermost one commits.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

class Preferences {
 public:
  // Opens (creating when needed) the store file; closes the previous store.
  static bool Open(const std::string& path);
  static void Close();
  static const std::string& Path();

  static bool HasKey(const std::string& key);
  static std::optional<std::string> GetString(const std::string& key);
  static bool SetString(const std::string& key, const std::string& value);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static std::vector<std::string> Keys();

  static void BeginTransaction();
  static void CommitTransaction();
  static int TransactionDepth();
};

class PreferencesTransaction {
 public:
  PreferencesTransaction() { Preferences::BeginTransaction(); }
  ~PreferencesTransaction() { Preferences::CommitTransaction(); }
  PreferencesTransaction(const PreferencesTransaction&) = delete;
  PreferencesTransaction& operator=(const PreferencesTransaction&) = delete;
};

}  // namespace engine
