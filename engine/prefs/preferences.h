// engine/prefs: the key-value preferences store, string values.
//
// One SQLite file in the data folder (WAL): every write is committed when it
// returns, so a killed process keeps it. Commits are not synced one by one:
// the disk is synced at checkpoints (every hundred pages written, run on a
// thread of their own so no write waits for them) and on closing, so a power loss or an operating-system crash may take the
// commits since the last checkpoint back, whole, never half of one: the file
// stays sound. Until `Open` is called the store lives in memory, so code
// and tests that never open a file still work.
//
//   engine::Preferences::Open(dataDir + "/prefs.sqlite");
//   engine::Preferences::SetString("MusicMute", "...");
//   if (auto v = engine::Preferences::GetString("MusicMute")) ...
//   engine::Preferences::DeleteAll();
//
// Failures (a damaged file, a full disk) are logged as errors; a failed
// write leaves the earlier value in the file. A plain write (outside a
// transaction) that fails is told to the refusal listeners and kept
// pending: reads answer it, and RetryPending (and Close) write it once the
// disk takes it again. Main thread only.
//
// Reads come from memory once a key has been read or written: the store is
// written through, so a flag the frame tests (the tutorial mark) costs no
// query. A rollback, a wipe, Open and Close forget what memory holds.
//
// Writes that belong together go in one transaction: they land together
// when it commits, or none of them does.
//
//   engine::Preferences::Transaction t;
//   engine::Preferences::SetString("coins", "...");
//   engine::Preferences::SetString("level", "...");
//   if (!t.Commit()) ...   // a write failed: the store holds neither
//
// The commit's answer cannot be ignored: a caller that goes on as if the
// writes landed would leave memory ahead of the store.
//
// A transaction opened inside another joins it: only the outermost commits,
// and a failure anywhere inside rolls the whole of it back. A transaction
// that goes out of scope uncommitted rolls back.
//
// Opening checks the file (quick_check); OpenChecked says whether a failure
// is damage to the file (the caller may set it aside) or something else
// (locked, unwritable: leave the file alone).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/listeners/listener_set.h"

namespace engine {

// What the store has cost the disk since the process started.
struct PrefsCounters {
  std::uint64_t commits = 0;  // transactions that landed, plain writes included
  std::uint64_t syncs = 0;    // syncs to disk (checkpoints, closing)
  std::uint64_t checkpoints = 0;  // finished beside the saves, on their own thread
};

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

  // Called with the reason whenever the store refuses a plain write (one
  // outside a transaction: a transaction's caller hears it from Commit).
  static ListenerToken AddWriteRefusedListener(std::function<void(const std::string&)> listener);
  // Plain writes the store refused and still owes; RetryPending writes them
  // in one transaction and says whether none is left.
  static std::size_t PendingWrites();
  static bool RetryPending();

  class Transaction {
   public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    // False when a write inside failed or the commit did (all rolled back).
    // An inner transaction's Commit says whether the whole is still sound.
    [[nodiscard]] bool Commit();

   private:
    bool done_ = false;
  };

  static PrefsCounters Counters();

  // Tests: the write after `writes` more successful ones fails (once), as a
  // full disk would. -1 switches it off.
  static void FailWriteAfter(int writes);
};

}  // namespace engine
