// engine/prefs internals: the SQLite file layer the store opens its file
// through. It is the platform's own layer with every sync to disk counted,
// so that a benchmark can tell what a game hour costs the disk.
#pragma once

#include <cstdint>

namespace engine::prefs_detail {

// The name to hand to sqlite3_open_v2 (registered on first use), or nullptr
// when the layer could not be made (the platform's default is used then).
const char* CountingVfsName();

// Syncs (fsync/fdatasync through SQLite) since the process started.
std::uint64_t SyncCount();
// Those made by the calling thread (the checkpoints run on their own).
std::uint64_t SyncCountOnThisThread();

}  // namespace engine::prefs_detail
