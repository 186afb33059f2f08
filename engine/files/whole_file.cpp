#include "engine/files/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {

std::optional<std::string> ReadWholeFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::optional<std::string> out;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t got = 0;
    for (;;) {
      // One byte of room more tells a file that grew while it was read.
      if (got == bytes.size()) bytes.resize(bytes.size() + 4096);
      const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) break;
      if (n == 0) {
        bytes.resize(got);
        out = std::move(bytes);
        break;
      }
      got += static_cast<std::size_t>(n);
    }
  }
  ::close(fd);
  return out;
}

namespace {

WholeFileWrite Failed(const char* step, const std::string& path, int error) {
  return {false, std::string("cannot ") + step + " " + path + ": " + std::generic_category().message(error)};
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

WholeFileWrite WriteWholeFile(const std::string& path, std::string_view bytes, WholeFileSync sync) {
  // A fixed name beside the file: a temporary a crash left is taken over by
  // the next write instead of piling up.
  const std::string temp = path + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return Failed("create", temp, errno);
  const char* step = nullptr;
  if (!WriteAll(fd, bytes)) step = "write";
  else if (::fsync(fd) != 0) step = "sync";
  int error = step ? errno : 0;
  if (::close(fd) != 0 && !step) {
    step = "close";
    error = errno;
  }
  if (!step && ::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    return Failed("replace", path, errno);
  }
  if (step) {
    ::unlink(temp.c_str());
    return Failed(step, temp, error);
  }
  if (sync == WholeFileSync::Folder) {
    // The file is in place already; a folder that will not sync only means
    // a power loss could still take the rename back.
    const std::string folder = FolderOf(path);
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return Failed("open folder", folder, errno);
    const int synced = ::fsync(dir);
    const int syncError = errno;
    ::close(dir);
    if (synced != 0) return Failed("sync folder", folder, syncError);
  }
  return {true, {}};
}

}  // namespace engine
