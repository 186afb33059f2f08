// Warm start-up: the game booted again on a data folder that has run once
// (consent given, archive unpacked), up to the game state. The launcher's
// prescribed waits (its 0.2 s pause, the loading bar's frames) are stepped
// frames here, so what is measured is the work beyond them.
//
// In the process (BootGame to the game state), and as the player starts it:
// the program spawned, timed from before the spawn (the dynamic loader
// included) to its first status line, which it prints in the frame that
// reaches the game state; on a quiet disk and on a disk kept busy by
// another writer that syncs all the time.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench/booted_game.h"
#include "bench/latency_samples.h"
#include "engine/prefs/preferences.h"

extern char** environ;

namespace {

void BM_WarmStartUp(benchmark::State& state) {
  const auto dir = BenchTempFolder("start");
  if (!BootToGame(BenchBootOptions(dir))) {
    state.SkipWithError("the game did not start");
    return;
  }
  ShutdownGame();
  LatencySamples samples;
  std::uint64_t commits = 0, syncs = 0;
  for (auto _ : state) {
    const engine::PrefsCounters before = engine::Preferences::Counters();
    const auto t0 = samples.Start();
    const bool ok = BootToGame(BenchBootOptions(dir));
    const engine::PrefsCounters after = engine::Preferences::Counters();
    commits += after.commits - before.commits;
    syncs += after.syncs - before.syncs;
    state.SetIterationTime(samples.Stop(t0));
    state.PauseTiming();
    ShutdownGame();
    state.ResumeTiming();
    if (!ok) {
      state.SkipWithError("the warm start did not reach the game");
      break;
    }
  }
  samples.Report(state, "ms");
  const double starts = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["commits_per_start"] = static_cast<double>(commits) / starts;
  state.counters["syncs_per_start"] = static_cast<double>(syncs) / starts;
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
// Goal: under 50 ms.
BENCHMARK(BM_WarmStartUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// Another program writing and syncing a file as fast as the disk takes it.
class DiskLoad {
 public:
  explicit DiskLoad(const std::filesystem::path& file) : file_(file) {
    thread_ = std::thread([this] {
      const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd < 0) return;
      const std::vector<char> block(1 << 20, 'x');
      off_t at = 0;
      while (!stop_.load()) {
        if (::pwrite(fd, block.data(), block.size(), at) < 0) break;
        ::fdatasync(fd);
        at = (at + static_cast<off_t>(block.size())) % (64 << 20);
      }
      ::close(fd);
    });
  }
  DiskLoad(const DiskLoad&) = delete;
  DiskLoad& operator=(const DiskLoad&) = delete;
  ~DiskLoad() {
    stop_ = true;
    thread_.join();
    std::error_code ec;
    std::filesystem::remove(file_, ec);
  }

 private:
  std::filesystem::path file_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// Starts the program and answers the seconds until its first status line,
// or a negative number when it printed none.
double SpawnToGameState(const std::filesystem::path& dir) {
  int out[2];
  if (::pipe(out) != 0) return -1;
  std::vector<std::string> args = {FIRESTATION_BINARY, "--headless", "--data-dir", dir.string(), "--seconds", "2"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto t0 = std::chrono::steady_clock::now();
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  double seconds = -1;
  if (rc == 0) {
    std::string seen;
    char buf[512];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) {
      seen.append(buf, static_cast<std::size_t>(n));
      if (seen.find("state=game") != std::string::npos) {
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        break;
      }
    }
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
  }
  ::close(out[0]);
  return seconds;
}

void BM_WarmStartProcess(benchmark::State& state) {
  const auto dir = BenchTempFolder("process");
  if (!BootToGame(BenchBootOptions(dir))) {  // the first start: consent and unpack
    state.SkipWithError("the game did not start");
    return;
  }
  ShutdownGame();
  engine::World::Reset();
  std::unique_ptr<DiskLoad> load;
  if (state.range(0) != 0) load = std::make_unique<DiskLoad>(dir.parent_path() / (dir.filename().string() + "-load"));
  LatencySamples samples;
  for (auto _ : state) {
    const double s = SpawnToGameState(dir);
    if (s < 0) {
      state.SkipWithError("the program did not reach the game state");
      break;
    }
    state.SetIterationTime(s);
    samples.Add(s);
  }
  samples.Report(state, "ms");
  load.reset();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
// Goal: under 50 ms beyond the prescribed waits, under disk load too.
BENCHMARK(BM_WarmStartProcess)
    ->ArgName("disk_load")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace
