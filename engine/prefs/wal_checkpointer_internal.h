// engine/prefs internals: the store's checkpoints, run on a thread and a
// connection of their own, so that the commit which fills the log only
// wakes them and no save waits for the two syncs a checkpoint makes.
//
// A passive checkpoint copies committed pages only and never waits for or
// blocks the store's connection: a transaction in progress is not touched,
// and a kill at any moment leaves what the log held. Made and destroyed on
// the main thread with the store's file; destroying it waits for a
// checkpoint under way and closes its connection (before the store's own,
// so that the store's close still makes the last checkpoint).
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace engine::prefs_detail {

class WalCheckpointer {
 public:
  explicit WalCheckpointer(std::string path);
  ~WalCheckpointer();
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

  // Asks for a checkpoint; returns at once (any thread).
  void Request();
  // Checkpoints finished since the process started (any thread).
  static std::uint64_t Finished();

 private:
  void Run();
  bool Checkpoint(sqlite3*& db);

  const std::string path_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool requested_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace engine::prefs_detail
