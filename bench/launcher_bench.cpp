// The launcher: a warm start up to the game state, and unpacking the shipped
// archive with the launcher's unpacker beside the unzip tool on the same
// archive.
#include <benchmark/benchmark.h>

#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "bench/booted_game.h"
#include "engine/formats/zip_extract.h"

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

static void BM_UnpackUnzipTool(benchmark::State& state) {
  const fs::path dir = BenchTempFolder("unzip");
  fs::create_directories(dir);
  const std::string archive = ArchiveFor(static_cast<int>(state.range(0)), dir);
  const std::string out = (dir / "out").string();
  const std::string command = "unzip -qq -o '" + archive + "' -d '" + out + "'";
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(out);
    state.ResumeTiming();
    if (std::system(command.c_str()) != 0) state.SkipWithError("unzip failed (is it installed?)");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(fs::file_size(archive)));
  std::error_code ec;
  fs::remove_all(dir, ec);
}
// Wall time: the tool runs in a child process.
BENCHMARK(BM_UnpackUnzipTool)->ArgName("large")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
