/*
 * Wraps SQLite's default VFS in one that counts file syncs and forwards every other file operation
 * unchanged. CountingVfsName registers the layer on first use, and a database opened under that
 * name gets files made by Layer::Open. Each such file holds our record followed by the platform's,
 * and the forwarding functions step from the first to the second. Sync adds to two counters, one
 * for the process and one for the calling thread.
 */
#include "engine/prefs/counting_vfs_internal.h"

#include <sqlite3.h>

#include <atomic>

namespace engine::prefs_detail {
namespace {

std::atomic<std::uint64_t> gSyncs{0};
thread_local std::uint64_t tSyncs = 0;

// Our file record, with the platform's own record right behind it.
struct CountingFile {
  // Must stay the first member: SQLite knows only a pointer to this base, and the casts rely on
  // both having the same address.
  sqlite3_file base;
  sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<CountingFile*>(f)->real; }
// The platform's functions must be given the platform's own record, never ours, hence Real(f) in
// each call below.
const sqlite3_io_methods& M(sqlite3_file* f) { return *Real(f)->pMethods; }

int Close(sqlite3_file* f) { return M(f).xClose(Real(f)); }
int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 at) { return M(f).xRead(Real(f), p, n, at); }
int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) { return M(f).xWrite(Real(f), p, n, at); }
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return M(f).xTruncate(Real(f), size); }
int Sync(sqlite3_file* f, int flags) {
  // Counted before the call, so a sync that fails counts too.
  gSyncs.fetch_add(1, std::memory_order_relaxed);
  ++tSyncs;
  return M(f).xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* out) { return M(f).xFileSize(Real(f), out); }
int Lock(sqlite3_file* f, int level) { return M(f).xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return M(f).xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return M(f).xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return M(f).xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return M(f).xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return M(f).xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  return M(f).xShmMap(Real(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return M(f).xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { M(f).xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return M(f).xShmUnmap(Real(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) { return M(f).xFetch(Real(f), at, n, out); }
int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return M(f).xUnfetch(Real(f), at, p); }

// The same table in the platform's versions: SQLite decides from the
// version and the shared-memory entry whether a file can do WAL.
const sqlite3_io_methods kMethods1 = {1,        Close,      Read,        Write, Truncate, Sync, FileSize,
                                      Lock,     Unlock,     CheckReservedLock, FileControl, SectorSize,
                                      DeviceCharacteristics, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
const sqlite3_io_methods kMethods2 = {2,        Close,      Read,        Write, Truncate, Sync, FileSize,
                                      Lock,     Unlock,     CheckReservedLock, FileControl, SectorSize,
                                      DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, nullptr, nullptr};
const sqlite3_io_methods kMethods3 = {3,        Close,      Read,        Write, Truncate, Sync, FileSize,
                                      Lock,     Unlock,     CheckReservedLock, FileControl, SectorSize,
                                      DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, Fetch, Unfetch};

// The VFS record SQLite keeps a pointer to once registered, so a Layer must stay at its address
// from then on.
struct Layer {
  sqlite3_vfs vfs{};
  sqlite3_vfs* platform = nullptr;
  bool ok = false;

  static int Open(sqlite3_vfs* self, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* layer = static_cast<Layer*>(self->pAppData);
    auto* ours = reinterpret_cast<CountingFile*>(file);
    // The platform's record begins just past ours, in the extra room that szOsFile asks SQLite to
    // allocate.
    ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
    // Cleared first, so an open that fails before setting the methods is seen as null below and
    // not as leftover memory.
    ours->real->pMethods = nullptr;
    // The platform gets its own VFS record here, not self, whose pAppData now points to the layer.
    const int rc = layer->platform->xOpen(layer->platform, name, ours->real, flags, outFlags);
    const sqlite3_io_methods* m = ours->real->pMethods;
    // Without the platform's methods SQLite will not close the file either.
    if (!m) ours->base.pMethods = nullptr;
    else if (m->iVersion >= 3 && m->xShmMap && m->xFetch) ours->base.pMethods = &kMethods3;
    else if (m->iVersion >= 2 && m->xShmMap) ours->base.pMethods = &kMethods2;
    else ours->base.pMethods = &kMethods1;
    // Passed on unchanged. SQLite closes a file whose methods are set even after a failed open, so
    // the platform's record is still released.
    return rc;
  }

  Layer() {
    // A null name asks for the default VFS.
    platform = sqlite3_vfs_find(nullptr);
    if (!platform) return;
    // The platform's other entries take the layer in place of their own
    // record and use only the fields copied here.
    vfs = *platform;
    vfs.pNext = nullptr;
    vfs.zName = "firestation-counting";
    vfs.pAppData = this;
    // SQLite allocates this many bytes per file. With 8-byte pointers our record takes 16, so a
    // platform size of 120 would give 136.
    vfs.szOsFile = static_cast<int>(sizeof(CountingFile)) + platform->szOsFile;
    vfs.xOpen = Open;
    // The 0 leaves the default VFS as it is: only connections opened with this name are counted.
    ok = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
  }
};

}  // namespace

const char* CountingVfsName() {
  // A function-local static is built once, even when threads race to the first call, and then
  // keeps its address. The result is null when there was no default VFS or registration failed,
  // and later calls do not try again.
  static Layer layer;
  return layer.ok ? layer.vfs.zName : nullptr;
}

std::uint64_t SyncCount() { return gSyncs.load(std::memory_order_relaxed); }
// Covers only syncs made on the calling thread, so a caller can take the difference around its own
// work without counting other threads.
std::uint64_t SyncCountOnThisThread() { return tSyncs; }

}  // namespace engine::prefs_detail
