// The two bundle-version tables of the resource update.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/temp_dir.h"
#include "core/game_define.h"
#include "data/game_data_mgr.h"

namespace {

namespace fs = std::filesystem;

// Points the persistent-data path at the test's own folder and starts with a new data manager, so
// both version tables read and write inside that folder and no table content carries over between
// tests.
class ABVersionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = tmp_.path();
    // The old path is saved before it is replaced; TearDown needs it to leave the process-wide
    // setting as it was found.
    oldData_ = GameDefine::AppPersistentDataPath();
    GameDefine::SetAppPersistentDataPath(dir_.string());
    CGameDataMgr::ResetInstance();
  }
  void TearDown() override {
    GameDefine::SetAppPersistentDataPath(oldData_);
    CGameDataMgr::ResetInstance();
    fs::remove_all(dir_);
  }
  static std::string Read(const fs::path& p) {
    // Binary mode keeps "\r\n" as two characters on Windows too, so the comparisons see the exact
    // line ends.
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  TempDir tmp_;  // a fresh folder per test
  fs::path dir_;
  std::string oldData_;
};

TEST_F(ABVersionTest, EmptyTableWritesNothing) {
  const fs::path file = dir_ / "LocalAssetBundleVer.data";
  CGameDataMgr::Instance().LocalABVerDataMgr.WriteLocalABVersionDataToFile();
  EXPECT_FALSE(fs::exists(file));
  // With a file already there, an empty table must leave it alone rather than truncate it. The
  // temporary stream closes at the end of this statement, before the next write.
  std::ofstream(file) << "keep";
  CGameDataMgr::Instance().LocalABVerDataMgr.WriteLocalABVersionDataToFile();
  EXPECT_EQ(Read(file), "keep");
}

TEST_F(ABVersionTest, OneLinePerBundleInInsertionOrder) {
  auto& local = CGameDataMgr::Instance().LocalABVerDataMgr;
  EXPECT_TRUE(local.SetLocalABVersion("csv.resource", 7));
  // The setter has already saved the table; no separate write call comes before this read.
  EXPECT_EQ(Read(dir_ / "LocalAssetBundleVer.data"), "csv.resource,7\r\n");
  local.SetLocalABVersion("Android", 2);
  // Updating a known bundle changes its version in place: csv.resource stays on the first line,
  // now with 8.
  local.SetLocalABVersion("csv.resource", 8);
  EXPECT_EQ(Read(dir_ / "LocalAssetBundleVer.data"), "csv.resource,8\r\nAndroid,2\r\n");

  // Dropping the manager empties the table in memory, so the values below can come from the file
  // alone.
  CGameDataMgr::ResetInstance();
  auto& reloaded = CGameDataMgr::Instance().LocalABVerDataMgr;
  reloaded.LoadLocalABVerDataFile();
  ASSERT_NE(reloaded.GetLocalABVersion("Android"), nullptr);
  EXPECT_EQ(reloaded.GetLocalABVersion("Android")->version, 2u);
  EXPECT_EQ(reloaded.GetLocalABVersion("csv.resource")->version, 8u);
  EXPECT_EQ(reloaded.GetLocalABVersion("ui.resource"), nullptr);
}

TEST_F(ABVersionTest, ServerTableSkipsHeadersAndShortRows) {
  // The first two rows count as headers, even the one-cell "note". Row 2 has two cells and is
  // dropped; row 3 is kept although its version "x" is no number, and reads as 0.
  std::ofstream(dir_ / "ServerAssetbundleCsv.data")
      << "Id,Name,Ver,Md5,Desc\r\nnote\r\n1,csv.resource,4,0123456789abcdef0123456789abcdef,tables\r\n2,short\r\n"
         "3,ui.resource,x,md5,\r\n";
  auto& server = CGameDataMgr::Instance().SerABVerDataMgr;
  server.LoadServerABVerDataFile();
  ASSERT_NE(server.GetServerABVerData("csv.resource"), nullptr);
  EXPECT_EQ(server.GetServerABVerData("csv.resource")->AssetbundleVersion, 4u);
  EXPECT_EQ(server.GetServerABVerData("csv.resource")->AssetBundleId, 1u);
  EXPECT_EQ(server.GetServerABVerData("ui.resource")->AssetbundleVersion, 0u);
  EXPECT_EQ(server.GetServerABVerData("short"), nullptr);
}

}  // namespace
