// One save through StateStorage next to a bare SQLite upsert of the same
// bytes on a store opened the same way (WAL, synced at checkpoints). The
// XML text is the only extra work; the goal is at most twice the bare
// upsert. Both sides alternate two values: the store skips a write of the
// value it holds, and a benchmark of that would measure nothing.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/booted_game.h"
#include "bench/latency_samples.h"
#include "core/state_storage.h"
#include "simulation/player_controller.h"
#include "engine/prefs/preferences.h"

namespace {

struct BenchFurniture {
  int ID = 0;
  int CurLevel = 0;
  int CurSubLevel = 0;
  int MaxLevel = 0;
};

}  // namespace

template <>
struct XmlValue<BenchFurniture> : XmlClass<BenchFurniture> {
  static std::string Name() { return "CFurniture"; }
  static auto Members() {
    return std::tuple{XmlField("ID", &BenchFurniture::ID), XmlField("CurLevel", &BenchFurniture::CurLevel),
                      XmlField("CurSubLevel", &BenchFurniture::CurSubLevel),
                      XmlField("MaxLevel", &BenchFurniture::MaxLevel)};
  }
};

namespace {

std::filesystem::path BenchDir(const char* name) {
  auto dir = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// A building's furniture list, the largest value the game saves often; the
// other one has one item a step further.
std::vector<BenchFurniture> Building(int step = 0) {
  std::vector<BenchFurniture> items;
  for (int i = 0; i < 12; ++i) items.push_back({10100 + i, i % 5, i % 3, 5});
  items[0].CurSubLevel += step;
  return items;
}

template <class T>
void SaveThroughStateStorage(benchmark::State& state, const T& a, const T& b) {
  const auto dir = BenchDir("fs_bench_storage");
  engine::Preferences::Open((dir / "prefs.sqlite").string());
  bool flip = false;
  LatencySamples samples;
  for (auto _ : state) {
    const auto t0 = samples.Start();
    StateStorage::SaveData("18888Building101", flip ? a : b);
    samples.Stop(t0);
    flip = !flip;
  }
  samples.Report(state, "us");
  engine::Preferences::Close();
  std::filesystem::remove_all(dir);
}

void BareUpsert(benchmark::State& state, const std::string& a, const std::string& b) {
  const auto dir = BenchDir("fs_bench_sqlite");
  sqlite3* db = nullptr;
  sqlite3_open((dir / "bare.sqlite").string().c_str(), &db);
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
               "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                     "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                     -1, &st, nullptr);
  const std::string key = "18888Building101";
  bool flip = false;
  LatencySamples samples;
  for (auto _ : state) {
    const std::string& bytes = flip ? a : b;
    flip = !flip;
    const auto t0 = samples.Start();
    sqlite3_reset(st);
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    benchmark::DoNotOptimize(sqlite3_step(st));
    samples.Stop(t0);
  }
  samples.Report(state, "us");
  sqlite3_finalize(st);
  sqlite3_close(db);
  std::filesystem::remove_all(dir);
}

void BM_StateStorageSaveCoins(benchmark::State& state) {
  SaveThroughStateStorage<std::int64_t>(state, 1234567, 1234568);
}
void BM_BareUpsertCoins(benchmark::State& state) {
  BareUpsert(state, xmlvalue::WriteDocument<std::int64_t>(1234567), xmlvalue::WriteDocument<std::int64_t>(1234568));
}
void BM_StateStorageSaveFurnitureList(benchmark::State& state) { SaveThroughStateStorage(state, Building(), Building(1)); }
void BM_BareUpsertFurnitureList(benchmark::State& state) {
  BareUpsert(state, xmlvalue::WriteDocument(Building()), xmlvalue::WriteDocument(Building(1)));
}
void BM_XmlTextOfFurnitureList(benchmark::State& state) {
  const auto items = Building();
  for (auto _ : state) benchmark::DoNotOptimize(xmlvalue::WriteDocument(items));
}

}  // namespace

BENCHMARK(BM_StateStorageSaveCoins);
BENCHMARK(BM_BareUpsertCoins);
BENCHMARK(BM_StateStorageSaveFurnitureList);
BENCHMARK(BM_BareUpsertFurnitureList);
BENCHMARK(BM_XmlTextOfFurnitureList);

// An hour of play at the program's frame time, the tutorial done so that
// every change is saved (the hourly credits, the crew's items, the trucks'
// returns): what the store costs the disk. Goal: at most 20 syncs.
static void BM_HourOfPlayStoreSyncs(benchmark::State& state) {
  BootedGame game;
  if (!game.ok()) {
    state.SkipWithError("the game did not reach map 101");
    return;
  }
  CLocalPlayerData& player = CPlayerController::GetInstance().PlayerData();
  StateStorage::SaveData<bool>(player.GuideKey(), true);
  if (!player.SavePlayerData()) {
    state.SkipWithError("the player data was not saved");
    return;
  }
  std::uint64_t commits = 0, syncs = 0, checkpoints = 0;
  for (auto _ : state) {
    const engine::PrefsCounters before = engine::Preferences::Counters();
    StepHeadless(static_cast<int>(3600 / kHeadlessFrame));
    const engine::PrefsCounters after = engine::Preferences::Counters();
    commits += after.commits - before.commits;
    syncs += after.syncs - before.syncs;
    checkpoints += after.checkpoints - before.checkpoints;
  }
  const double hours = static_cast<double>(state.iterations());
  state.counters["commits_per_hour"] = static_cast<double>(commits) / hours;
  state.counters["syncs_per_hour"] = static_cast<double>(syncs) / hours;
  state.counters["checkpoints_per_hour"] = static_cast<double>(checkpoints) / hours;
}
BENCHMARK(BM_HourOfPlayStoreSyncs)->Unit(benchmark::kMillisecond)->Iterations(2);
