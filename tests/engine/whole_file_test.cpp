/*
 * Checks that replacing a file is all or nothing: after WriteWholeFile the path holds either the
 * complete new bytes or exactly what stood there before, with no temporary beside it. Each case
 * works in its own temporary folder, puts an old file there where the case calls for one, writes
 * over it and compares contents and folder listing. Failures are forced by a missing folder, by a
 * folder standing at the path, and by a process-wide file size limit that acts as a full disk. The
 * last test puts the engine's own writers through the same limit.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/bundle_ready_form.h"
#include "engine/files/whole_file.h"
#include "engine/formats/ini_file.h"
#include "engine/formats/png_write.h"
#include "engine/navigation/nav_mesh_cache.h"
#include "support/log_capture.h"
#include "support/read_file.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// A full disk for this process: every write past `bytes` into a file fails
// (EFBIG) until the object goes.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // Writing past the limit raises SIGXFSZ, which ends the process by default; ignored, the write
    // returns EFBIG instead. It is therefore ignored before the limit is lowered, and the
    // destructor undoes the two in reverse order.
    oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    // Only the soft limit is lowered. The hard one stays, so an unprivileged process can raise the
    // soft one again in the destructor.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, oldSignal_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*oldSignal_)(int) = nullptr;
};

std::string Bytes(std::size_t n, char seed) {
  std::string s(n, '\0');
  // The pattern depends on seed and position: Bytes(3, 'a') is 97, 110, 123. Two different seeds
  // differ at every position, so bytes left from an old file cannot pass for new ones.
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>(seed + i * 13);
  return s;
}

std::vector<std::string> Listing(const fs::path& dir) {
  std::vector<std::string> names;
  for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  // directory_iterator gives no fixed order, and callers compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

// The new bytes replace the old whole, whatever their sizes, in both sync
// modes; a temporary a crash left beside the file is taken over.
TEST(WholeFile, ReplacesTheFileWholeAndLeavesNothingBeside) {
  const struct {
    const char* what;
    std::size_t before;  // 0: no file yet
    std::size_t after;
    engine::WholeFileSync sync;
    bool staleTemp;
  } cases[] = {
      {"new file", 0, 100, engine::WholeFileSync::File, false},
      {"shorter", 5000, 10, engine::WholeFileSync::Folder, false},
      {"emptied", 300, 0, engine::WholeFileSync::File, false},
      {"longer, 1 MiB", 10, 1 << 20, engine::WholeFileSync::Folder, false},
      {"over a crash's temporary", 50, 70, engine::WholeFileSync::File, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string file = dir.str() + "settings.ini";
    if (c.before) std::ofstream(file, std::ios::binary) << Bytes(c.before, 'a');
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // write under test. At 4000 bytes the leftover is longer than the 70 new ones, so an
    // untruncated tail would show.
    if (c.staleTemp) std::ofstream(file + ".tmp", std::ios::binary) << Bytes(4000, 'z');
    const engine::WholeFileWrite w = engine::WriteWholeFile(file, Bytes(c.after, 'n'), c.sync);
    EXPECT_TRUE(w.ok) << w.error;
    EXPECT_EQ(ReadWholeFile(file), Bytes(c.after, 'n'));
    EXPECT_EQ(engine::ReadWholeFile(file), Bytes(c.after, 'n'));
    EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"settings.ini"});
  }
}

// A write that cannot be finished leaves the old file as it was and no
// temporary, and says which path failed and why.
TEST(WholeFile, AFailedWriteLeavesTheOldFileWhole) {
  const std::string old = Bytes(2000, 'o');
  const struct {
    const char* what;
    std::function<std::string(const std::string& dir)> target;  // prepares the folder, gives the path
    rlim_t sizeLimit;  // 0: none
    const char* error;
  } cases[] = {
      {"the disk fills up", [](const std::string& d) { return d + "kept.data"; }, 64, "write"},
      {"no folder", [](const std::string& d) { return d + "missing/kept.data"; }, 0, "create"},
      {"a folder stands at the path",
       [](const std::string& d) {
         fs::create_directories(d + "kept.data/inside");
         return d + "kept.data";
       },
       0, "replace"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string file = c.target(dir.str());
    // The old file is put there only where the path can hold one: not when its folder is missing
    // and not when a folder stands in its place.
    if (!fs::is_directory(file) && fs::is_directory(fs::path(file).parent_path())) {
      std::ofstream(file, std::ios::binary) << old;
    }
    const auto before = Listing(dir.path());
    engine::WholeFileWrite w;
    {
      // The scope ends the limit before the checks, whose own output could otherwise run into it.
      std::optional<FileSizeLimit> limit;
      if (c.sizeLimit) limit.emplace(c.sizeLimit);
      w = engine::WriteWholeFile(file, Bytes(100000, 'n'), engine::WholeFileSync::Folder);
    }
    EXPECT_FALSE(w.ok);
    EXPECT_NE(w.error.find(std::string("cannot ") + c.error), std::string::npos) << w.error;
    EXPECT_NE(w.error.find(file), std::string::npos) << w.error;
    EXPECT_NE(w.error.rfind(": "), std::string::npos) << "no reason given: " << w.error;
    EXPECT_EQ(Listing(dir.path()), before);
    if (fs::is_regular_file(file)) {
      EXPECT_EQ(ReadWholeFile(file), old);
    }
    EXPECT_FALSE(fs::exists(file + ".tmp"));
  }
}

// Every file the engine replaces goes through the one write: on a full disk
// each keeps its old file and logs the path.
TEST(WholeFile, TheEnginesWritersKeepTheirOldFileOnAFullDisk) {
  const std::vector<unsigned char> mesh(5000, 7);
  std::vector<std::uint8_t> pixels(64 * 64 * 4);
  // Scattered values, since a flat picture could compress to less than the 128 bytes allowed below
  // and the write would then succeed.
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 2654435761u >> 13);
  const struct {
    const char* what;
    const char* name;
    std::function<bool(const std::string& path)> write;
  } writers[] = {
      {"settings", "AppConfig.ini",
       [](const std::string& path) {
         engine::IniFile ini;
         ini.Set("Config", "Text", std::string(5000, 'x'));
         return ini.Save(path);
       }},
      {"kept bundle", "ui.resource.ready",
       [](const std::string& path) {
         return engine::bundle_ready::Write(path, {9, 9}, {{"a.xml", std::string(5000, 'y')}});
       }},
      {"baked mesh", "nav.mesh",
       [&](const std::string& path) { return engine::WriteNavMeshCache(path, 1, mesh.data(), 5000, 3); }},
      {"picture", "shot.png", [&](const std::string& path) { return engine::WritePngRgba(path, 64, 64, pixels); }},
  };
  for (const auto& w : writers) {
    SCOPED_TRACE(w.what);
    TempDir dir;
    const std::string file = dir.str() + w.name;
    // Unlimited, this write makes the old file that the second, limited one has to leave alone.
    ASSERT_TRUE(w.write(file));
    const std::string whole = ReadWholeFile(file);
    LogCapture log;
    {
      FileSizeLimit full(128);
      EXPECT_FALSE(w.write(file));
    }
    EXPECT_EQ(ReadWholeFile(file), whole);
    EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{w.name});
    EXPECT_TRUE(log.Has(file)) << log.text();
  }
}

}  // namespace
