#include "core/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

struct FolderLock {
  int fd = -1;
  bool heldByAnother = false;
  ~FolderLock() { Release(); }
  void Release() {
    if (fd >= 0) ::close(fd);  // closing drops the flock
    fd = -1;
  }
};

FolderLock& L() {
  static FolderLock l;
  return l;
}

}  // namespace

bool LockDataFolder(const std::string& dataDir, std::string& why) {
  FolderLock& l = L();
  l.Release();
  l.heldByAnother = false;
  std::string dir = dataDir;
  if (!dir.empty() && dir.back() != '/') dir += '/';
  const std::string path = dir + "firestation.lock";
  // No O_TRUNC and nothing written: the file is only a handle to lock.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    why = "the data folder " + dataDir + " cannot be written: " + std::strerror(errno);
    return false;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd);
    l.heldByAnother = err == EWOULDBLOCK;
    why = l.heldByAnother ? "already running: another program plays on the data folder " + dataDir
                          : "the data folder " + dataDir + " cannot be locked: " + std::strerror(err);
    return false;
  }
  l.fd = fd;
  return true;
}

bool DataFolderHeldByAnother() { return L().heldByAnother; }

void UnlockDataFolder() { L().Release(); }
