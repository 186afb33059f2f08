// One save through StateStorage next to a bare SQLite upsert of the same
// bytes on a store opened the same way (WAL, full sync). The XML text is
// the only extra work; the goal is at most twice the bare upsert.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/state_storage.h"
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

// A building's furniture list, the largest value the game saves often.
std::vector<BenchFurniture> Building() {
  std::vector<BenchFurniture> items;
  for (int i = 0; i < 12; ++i) items.push_back({10100 + i, i % 5, i % 3, 5});
  return items;
}

template <class T>
void SaveThroughStateStorage(benchmark::State& state, const T& value) {
  const auto dir = BenchDir("fs_bench_storage");
  engine::Preferences::Open((dir / "prefs.sqlite").string());
  for (auto _ : state) StateStorage::SaveData("18888Building101", value);
  engine::Preferences::Close();
  std::filesystem::remove_all(dir);
}

void BareUpsert(benchmark::State& state, const std::string& bytes) {
  const auto dir = BenchDir("fs_bench_sqlite");
  sqlite3* db = nullptr;
  sqlite3_open((dir / "bare.sqlite").string().c_str(), &db);
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
               "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                     "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                     -1, &st, nullptr);
  const std::string key = "18888Building101";
  for (auto _ : state) {
    sqlite3_reset(st);
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    benchmark::DoNotOptimize(sqlite3_step(st));
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  std::filesystem::remove_all(dir);
}

void BM_StateStorageSaveCoins(benchmark::State& state) { SaveThroughStateStorage<std::int64_t>(state, 1234567); }
void BM_BareUpsertCoins(benchmark::State& state) { BareUpsert(state, xmlvalue::WriteDocument<std::int64_t>(1234567)); }
void BM_StateStorageSaveFurnitureList(benchmark::State& state) { SaveThroughStateStorage(state, Building()); }
void BM_BareUpsertFurnitureList(benchmark::State& state) { BareUpsert(state, xmlvalue::WriteDocument(Building())); }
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
