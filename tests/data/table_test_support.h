// Test support for the table loaders: an in-memory "csv.resource" in the
// bundle cache and an empty table registry for the length of one test.
//
//   CsvBundleScope scope({{"TipsCsv.txt", WithHeaders({"1,,你好"})}});
//   CGameDataMgr::Instance().LoadAllCsv();
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "support/log_capture.h"
#include "data/game_data_mgr.h"
#include "engine/log/log.h"
#include "services/asset_bundle_manager.h"

// Two header rows followed by the given data rows, "\n" line ends.
inline std::string WithHeaders(std::initializer_list<std::string> rows) {
  std::string text = "Title,Title\nNote,Note\n";
  for (const auto& r : rows) text += r + "\n";
  return text;
}

class CsvBundleScope {
 public:
  CsvBundleScope() : CsvBundleScope(std::map<std::string, std::string>{}) {}
  CsvBundleScope(std::initializer_list<std::pair<const std::string, std::string>> files)
      : CsvBundleScope(std::map<std::string, std::string>(files)) {}
  explicit CsvBundleScope(std::map<std::string, std::string> files) {
    AssetBundleManager::Reset();
    CGameDataMgr::ResetInstance();
    AssetBundleRef ref;
    ref.assetBundle = engine::AssetBundle::FromEntries("csv.resource", std::move(files));
    ref.abname = "csv.resource";
    AssetBundleManager::AddAssetBundle("csv.resource", std::move(ref));
  }
  ~CsvBundleScope() {
    AssetBundleManager::Reset();
    CGameDataMgr::ResetInstance();
  }
  CsvBundleScope(const CsvBundleScope&) = delete;
  CsvBundleScope& operator=(const CsvBundleScope&) = delete;
};

