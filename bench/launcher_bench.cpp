// The launcher: a warm start up to the game state, and unpacking the shipped
// archive with the launcher's unpacker beside the unzip tool on the same
// archive.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <zip.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "bench/booted_game.h"
#include "bench/latency_samples.h"
#include "engine/formats/zip_extract.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

bool RunToGame(const GameBootOptions& boot) {
  const bool ok = BootToGame(boot);
  ShutdownGame();
  return ok;
}

// A bigger archive of the same kind: deflated bundles of mixed content.
std::string MakeLargeArchive(const fs::path& dir) {
  const std::string path = (dir / "large.zip").string();
  int err = 0;
  zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  std::mt19937 rng(7);
  static std::vector<std::string> data;
  data.clear();
  for (int i = 0; i < 16; ++i) {
    std::string d(1 << 20, '\0');
    for (std::size_t j = 0; j < d.size(); ++j) d[j] = static_cast<char>(j % 7 == 0 ? rng() : 'a' + j % 13);
    data.push_back(std::move(d));
  }
  for (int i = 0; i < 16; ++i) {
    zip_source_t* src = zip_source_buffer(za, data[i].data(), data[i].size(), 0);
    zip_file_add(za, ("bundle" + std::to_string(i) + ".resource").c_str(), src, ZIP_FL_OVERWRITE);
  }
  zip_close(za);
  return path;
}

std::string ArchiveFor(int which, const fs::path& dir) {
  return which == 0 ? std::string(FIRESTATION_PACKAGE_DIR) + "/Res.zip" : MakeLargeArchive(dir);
}

}  // namespace

static void BM_WarmStartToGameState(benchmark::State& state) {
  const fs::path dir = BenchTempFolder("warm");
  GameBootOptions boot = BenchBootOptions(dir);
  if (!RunToGame(boot)) {  // the first start: consent and unpack
    state.SkipWithError("the first start did not reach the game");
    return;
  }
  boot.agreePrivacy = false;
  for (auto _ : state)
    if (!RunToGame(boot)) state.SkipWithError("a warm start did not reach the game");
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_WarmStartToGameState)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

static void BM_UnpackLauncher(benchmark::State& state) {
  const fs::path dir = BenchTempFolder("unpack");
  fs::create_directories(dir);
  const std::string archive = ArchiveFor(static_cast<int>(state.range(0)), dir);
  const std::string out = (dir / "out").string();
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(out);
    state.ResumeTiming();
    if (!engine::ExtractZip(archive, out).ok) state.SkipWithError("unpack failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(fs::file_size(archive)));
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_UnpackLauncher)->ArgName("large")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The unzip tool on the archive, started without a shell; -1 when it is
// missing or fails.
static double UnzipSeconds(const std::string& archive, const std::string& out) {
  std::vector<std::string> args = {"unzip", "-qq", "-o", archive, "-d", out};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const auto t0 = std::chrono::steady_clock::now();
  pid_t pid = -1;
  if (posix_spawnp(&pid, "unzip", nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? s : -1;
}

static void BM_UnpackUnzipTool(benchmark::State& state) {
  const fs::path dir = BenchTempFolder("unzip");
  fs::create_directories(dir);
  const std::string archive = ArchiveFor(static_cast<int>(state.range(0)), dir);
  const std::string out = (dir / "out").string();
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(out);
    state.ResumeTiming();
    if (UnzipSeconds(archive, out) < 0) state.SkipWithError("unzip failed (is it installed?)");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(fs::file_size(archive)));
  std::error_code ec;
  fs::remove_all(dir, ec);
}
// Wall time: the tool runs in a child process.
BENCHMARK(BM_UnpackUnzipTool)->ArgName("large")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The launcher's unpacker and the unzip tool taking turns on the same
// archive, so that both see the same machine; x_unzip is how many times
// faster the launcher's unpacker is, median against median. Goal: 2 on the
// large archive.
static void BM_UnpackAgainstUnzip(benchmark::State& state) {
  const fs::path dir = BenchTempFolder("against");
  fs::create_directories(dir);
  const std::string archive = ArchiveFor(static_cast<int>(state.range(0)), dir);
  const std::string out = (dir / "out").string();
  LatencySamples ours, tool;
  for (auto _ : state) {
    fs::remove_all(out);
    const auto t0 = ours.Start();
    const bool ok = engine::ExtractZip(archive, out).ok;
    state.SetIterationTime(ours.Stop(t0));
    fs::remove_all(out);
    const double unzip = UnzipSeconds(archive, out);
    if (!ok || unzip < 0) {
      state.SkipWithError(ok ? "unzip failed (is it installed?)" : "unpack failed");
      break;
    }
    tool.Add(unzip);
  }
  const double oursMedian = ours.Median(), toolMedian = tool.Median();
  ours.Report(state, "ms");
  state.counters["unzip_median_ms"] = toolMedian * 1e3;
  state.counters["x_unzip"] = oursMedian > 0 ? toolMedian / oursMedian : 0;
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_UnpackAgainstUnzip)
    ->ArgName("large")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);
