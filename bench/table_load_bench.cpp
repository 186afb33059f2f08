// Loading every configuration table from the shipped tables bundle.
#include <benchmark/benchmark.h>

#include <string>

#include "data/game_data_mgr.h"
#include "services/asset_bundle_manager.h"

static void BM_LoadAllCsv(benchmark::State& state) {
  AssetBundleManager::Reset();
  AssetBundleRef ref;
  ref.assetBundle = engine::AssetBundle::LoadFromFile(std::string(FIRESTATION_PACKAGE_DIR) + "/bundles/csv.resource");
  if (!ref.assetBundle) {
    state.SkipWithError("no csv.resource");
    return;
  }
  ref.abname = "csv.resource";
  // Registered ahead of the loop, so opening the bundle stays out of the timing; `ref` is moved
  // from here.
  AssetBundleManager::AddAssetBundle("csv.resource", std::move(ref));
  // The instance is reset only after the loop, so later iterations load over the tables of earlier
  // ones.
  for (auto _ : state) CGameDataMgr::Instance().LoadAllCsv();
  CGameDataMgr::ResetInstance();
  AssetBundleManager::Reset();
}
BENCHMARK(BM_LoadAllCsv)->Unit(benchmark::kMillisecond);
