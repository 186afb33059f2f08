#include "engine/prefs/preferences.h"

#include <sqlite3.h>

#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

#include "engine/log/log.h"
#include "engine/prefs/counting_vfs_internal.h"
#include "engine/prefs/wal_checkpointer_internal.h"

namespace engine {
namespace {

// Log pages after which a checkpoint is asked for: some twenty minutes of
// play, for about nine syncs an hour.
constexpr int kCheckpointPages = 100;

struct Store {
  sqlite3* db = nullptr;
  std::string path;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* del = nullptr;
  int depth = 0;          // open transactions
  bool failed = false;    // a write inside the open transaction failed
  int failAfter = -1;     // the fault switch for tests
  // What memory knows of the store: a value, or nullopt for an absent key.
  std::unordered_map<std::string, std::optional<std::string>> known;
  // Plain writes the file refused: a value, or nullopt for a delete.
  std::map<std::string, std::optional<std::string>> pending;
  std::map<std::string, std::optional<std::string>> pendingAtBegin;  // put back by a rollback
  CListenerSet<const std::string&> refused;
  std::uint64_t commits = 0;  // since the process started
  std::unique_ptr<prefs_detail::WalCheckpointer> checkpointer;  // a file's store only

  static int CountCommit(void* store) {
    ++static_cast<Store*>(store)->commits;
    return 0;  // let it commit
  }

  // After each commit, with the pages the log holds now. While the log is
  // long every commit asks (the asks of a running checkpoint fold into one
  // more): only a log copied to its end starts over at the next commit.
  static int LogGrew(void* store, sqlite3*, const char*, int pages) {
    auto* s = static_cast<Store*>(store);
    if (pages >= kCheckpointPages && s->checkpointer) s->checkpointer->Request();
    return SQLITE_OK;
  }

  ~Store() {
    pending.clear();
    CloseDb();
  }

  void CloseDb() {
    if (db && !pending.empty() && !RetryPendingWrites())
      Log::Error("preferences: " + std::to_string(pending.size()) + " refused writes are lost as the store closes");
    pending.clear();
    depth = 0;
    failed = false;
    known.clear();
    sqlite3_finalize(get);
    sqlite3_finalize(set);
    sqlite3_finalize(del);
    get = set = del = nullptr;
    // Its connection goes first: the store's close is then the last one and
    // makes the final checkpoint.
    checkpointer.reset();
    if (db) sqlite3_close(db);
    db = nullptr;
  }

  static bool IsDamage(int rc) {
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT || rc == SQLITE_FORMAT;
  }

  PrefsOpenResult OpenDb(const std::string& p) {
    CloseDb();
    PrefsOpenResult r;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(p.c_str(), &db, flags, prefs_detail::CountingVfsName()) != SQLITE_OK) {
      r.error = "preferences store cannot be opened: " + p + ": " + (db ? sqlite3_errmsg(db) : "?");
      Log::Error(r.error);
      CloseDb();
      return r;
    }
    sqlite3_busy_timeout(db, 2000);
    sqlite3_commit_hook(db, CountCommit, this);
    // In WAL a commit is in the file once its write returns: a killed
    // process keeps it without a sync. NORMAL syncs only at checkpoints, so
    // a power loss may take the commits since the last one back, never tear
    // one. The checkpoints run on their own thread (LogGrew), not inside
    // the save that fills the log.
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);";
    char* err = nullptr;
    const int rc = sqlite3_exec(db, setup, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
      r.damaged = IsDamage(rc);
      r.error = std::string(r.damaged ? "preferences store is damaged: " : "preferences store cannot be opened: ") +
                p + ": " + (err ? err : "?");
      Log::Error(r.error);
      sqlite3_free(err);
      CloseDb();
      return r;
    }
    if (p != ":memory:") {
      std::string why;
      const int qc = Check("PRAGMA quick_check", &why);
      if (qc != SQLITE_OK || why != "ok") {
        r.damaged = qc == SQLITE_OK || IsDamage(qc);
        r.error = "preferences store fails its check: " + p + ": " + why;
        Log::Error(r.error);
        CloseDb();
        return r;
      }
    }
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &get, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                       -1, &set, nullptr);
    sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?1", -1, &del, nullptr);
    // Replaces the built-in checkpoint after each commit.
    sqlite3_wal_hook(db, LogGrew, this);
    if (p != ":memory:") checkpointer = std::make_unique<prefs_detail::WalCheckpointer>(p);
    path = p;
    r.ok = get && set && del;
    return r;
  }

  // Runs an integrity pragma; `result` gets its first line ("ok" when sound).
  int Check(const char* pragma, std::string* result) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, pragma, -1, &st, nullptr);
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(st);
      if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        *result = text ? text : "";
        rc = SQLITE_OK;
      }
    }
    if (rc != SQLITE_OK) *result = sqlite3_errmsg(db);
    sqlite3_finalize(st);
    return rc;
  }

  bool Ensure() {
    if (db) return true;
    return OpenDb(":memory:").ok;
  }

  bool Exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) == SQLITE_OK) return true;
    Log::Error(std::string("preferences ") + sql + " failed: " + (err ? err : "?"));
    sqlite3_free(err);
    return false;
  }

  // Counts a write down to the injected failure; true when this one fails.
  bool InjectedFailure() {
    if (failAfter < 0) return false;
    if (failAfter-- > 0) return false;
    return true;
  }

  // Inside a transaction the caller hears it from Commit and puts memory
  // back; a plain write is owed, and told to the refusal listeners.
  void WriteFailed(const std::string& key, std::optional<std::string> value, const std::string& why) {
    if (depth > 0) {
      failed = true;
      return;
    }
    pending[key] = std::move(value);
    refused.Invoke(why);
  }

  bool RetryPendingWrites();
};

Store& S() {
  static Store s;
  return s;
}

bool Store::RetryPendingWrites() {
  if (pending.empty()) return true;
  const auto owed = pending;
  {
    Preferences::Transaction t;
    for (const auto& [key, value] : owed) {
      if (value) Preferences::SetString(key, *value);
      else Preferences::DeleteKey(key);
    }
    if (t.Commit()) return true;
  }
  pending = owed;
  return false;
}

}  // namespace

bool Preferences::Open(const std::string& path) { return S().OpenDb(path).ok; }
PrefsOpenResult Preferences::OpenChecked(const std::string& path) { return S().OpenDb(path); }

bool Preferences::CheckIntegrity() {
  auto& s = S();
  if (!s.Ensure()) return false;
  std::string result;
  const int rc = s.Check("PRAGMA integrity_check", &result);
  if (rc != SQLITE_OK || result != "ok") {
    Log::Error("preferences store fails its integrity check: " + result);
    return false;
  }
  return true;
}

void Preferences::Close() {
  S().CloseDb();
  S().path.clear();
}

const std::string& Preferences::Path() { return S().path; }

bool Preferences::HasKey(const std::string& key) {
  auto& s = S();
  if (auto it = s.pending.find(key); it != s.pending.end()) return it->second.has_value();
  if (auto it = s.known.find(key); it != s.known.end()) return it->second.has_value();
  return GetString(key).has_value();
}

std::optional<std::string> Preferences::GetString(const std::string& key) {
  auto& s = S();
  if (auto it = s.pending.find(key); it != s.pending.end()) return it->second;
  if (auto it = s.known.find(key); it != s.known.end()) return it->second;
  if (!s.Ensure()) return std::nullopt;
  sqlite3_reset(s.get);
  sqlite3_bind_text(s.get, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  std::optional<std::string> out;
  if (sqlite3_step(s.get) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.get, 0));
    const int n = sqlite3_column_bytes(s.get, 0);
    out = std::string(text ? text : "", static_cast<std::size_t>(n));
  }
  sqlite3_reset(s.get);
  s.known[key] = out;
  return out;
}

bool Preferences::SetString(const std::string& key, const std::string& value) {
  auto& s = S();
  if (!s.Ensure()) return false;
  // The store already holds it: no statement, no sync to disk.
  const bool owed = s.pending.erase(key) > 0;
  if (auto it = s.known.find(key); !owed && it != s.known.end() && it->second == value) return true;
  sqlite3_reset(s.set);
  sqlite3_bind_text(s.set, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(s.set, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  if (s.InjectedFailure()) {
    sqlite3_reset(s.set);
    Log::Error("preferences write failed for key " + key + ": injected failure");
    s.WriteFailed(key, value, "injected failure");
    return false;
  }
  const int rc = sqlite3_step(s.set);
  sqlite3_reset(s.set);
  if (rc != SQLITE_DONE) {
    const std::string why = sqlite3_errmsg(s.db);
    Log::Error("preferences write failed for key " + key + ": " + why);
    s.WriteFailed(key, value, why);
    return false;
  }
  s.known[key] = value;
  return true;
}

void Preferences::DeleteKey(const std::string& key) {
  auto& s = S();
  if (!s.Ensure()) return;
  sqlite3_reset(s.del);
  sqlite3_bind_text(s.del, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  s.pending.erase(key);
  if (sqlite3_step(s.del) != SQLITE_DONE) {
    const std::string why = sqlite3_errmsg(s.db);
    Log::Error("preferences delete failed for key " + key + ": " + why);
    s.known.erase(key);
    s.WriteFailed(key, std::nullopt, why);
  } else {
    s.known[key] = std::nullopt;
  }
  sqlite3_reset(s.del);
}

void Preferences::DeleteAll() {
  auto& s = S();
  if (!s.Ensure()) return;
  char* err = nullptr;
  s.known.clear();
  s.pending.clear();
  if (sqlite3_exec(s.db, "DELETE FROM prefs", nullptr, nullptr, &err) != SQLITE_OK) {
    const std::string why = err ? err : "?";
    Log::Error("preferences wipe failed: " + why);
    sqlite3_free(err);
    s.refused.Invoke(why);
  }
}

std::vector<std::string> Preferences::Keys() {
  std::vector<std::string> keys;
  auto& s = S();
  if (!s.Ensure()) return keys;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(s.db, "SELECT key FROM prefs ORDER BY key", -1, &st, nullptr) == SQLITE_OK) {
    while (sqlite3_step(st) == SQLITE_ROW)
      keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  }
  sqlite3_finalize(st);
  return keys;
}

void Preferences::FailWriteAfter(int writes) { S().failAfter = writes; }

PrefsCounters Preferences::Counters() {
  return PrefsCounters{S().commits, prefs_detail::SyncCount(), prefs_detail::WalCheckpointer::Finished()};
}

ListenerToken Preferences::AddWriteRefusedListener(std::function<void(const std::string&)> listener) {
  return S().refused.Add(std::move(listener));
}

std::size_t Preferences::PendingWrites() { return S().pending.size(); }

bool Preferences::RetryPending() {
  auto& s = S();
  if (s.pending.empty()) return true;
  if (!s.Ensure() || s.depth > 0) return false;
  return s.RetryPendingWrites();
}

Preferences::Transaction::Transaction() {
  auto& s = S();
  if (!s.Ensure()) {
    done_ = true;
    return;
  }
  if (s.depth == 0) {
    s.pendingAtBegin = s.pending;
    s.failed = !s.Exec("BEGIN IMMEDIATE");
    if (s.failed) {
      done_ = true;
      return;
    }
  }
  ++s.depth;
}

bool Preferences::Transaction::Commit() {
  auto& s = S();
  if (done_) return false;
  done_ = true;
  if (s.depth == 0) return false;  // the store was closed under it
  if (--s.depth > 0) return !s.failed;
  if (s.failed) {
    s.Exec("ROLLBACK");
    s.known.clear();
    s.pending = std::move(s.pendingAtBegin);
    s.failed = false;
    Log::Error("preferences transaction rolled back: a write inside it failed");
    return false;
  }
  if (!s.Exec("COMMIT")) {
    s.Exec("ROLLBACK");
    s.known.clear();
    s.pending = std::move(s.pendingAtBegin);
    return false;
  }
  return true;
}

Preferences::Transaction::~Transaction() {
  if (done_) return;
  auto& s = S();
  done_ = true;
  if (s.depth == 0) return;
  s.failed = true;
  if (--s.depth > 0) return;
  s.Exec("ROLLBACK");
  s.known.clear();
  s.pending = std::move(s.pendingAtBegin);
  s.failed = false;
}

}  // namespace engine
