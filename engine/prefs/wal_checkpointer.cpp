#include "engine/prefs/wal_checkpointer_internal.h"

#include "engine/log/log.h"
#include "engine/prefs/counting_vfs_internal.h"

namespace engine::prefs_detail {
namespace {

std::atomic<std::uint64_t> gFinished{0};

}  // namespace

std::uint64_t WalCheckpointer::Finished() { return gFinished.load(std::memory_order_acquire); }

WalCheckpointer::WalCheckpointer(std::string path) : path_(std::move(path)), thread_([this] { Run(); }) {}

WalCheckpointer::~WalCheckpointer() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void WalCheckpointer::Request() {
  {
    std::lock_guard lock(mutex_);
    requested_ = true;
  }
  wake_.notify_one();
}

void WalCheckpointer::Run() {
  sqlite3* db = nullptr;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return requested_ || stop_; });
    if (stop_) break;
    requested_ = false;
    lock.unlock();
    const bool ran = Checkpoint(db);
    lock.lock();
    if (ran) gFinished.fetch_add(1, std::memory_order_release);
  }
  lock.unlock();
  if (db) sqlite3_close(db);
}

bool WalCheckpointer::Checkpoint(sqlite3*& db) {
  if (!db) {
    // Opened on first use: a store that never fills its log costs no thread
    // work and no second connection.
    if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE, CountingVfsName()) != SQLITE_OK) {
      Log::Warning("preferences: the checkpoint connection cannot be opened: " + path_ + ": " +
                   (db ? sqlite3_errmsg(db) : "?"));
      sqlite3_close(db);
      db = nullptr;
      return false;
    }
    // Synced as the store's own connection would sync a checkpoint.
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
  }
  // Commits that landed while it copied are copied too (a few rounds at
  // most): only a log copied to its end starts over at the next commit.
  int rc = SQLITE_OK;
  for (int round = 0; round < 4; ++round) {
    int logged = 0, copied = 0;
    rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &copied);
    if (rc != SQLITE_OK || copied >= logged) break;
  }
  if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
    Log::Warning("preferences: checkpoint failed: " + path_ + ": " + sqlite3_errmsg(db));
    return false;
  }
  return rc == SQLITE_OK;
}

}  // namespace engine::prefs_detail
