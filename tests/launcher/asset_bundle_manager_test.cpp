/*
 * Checks the bundle cache against small zip files written into a temporary data folder. A bundle
 * is looked up by name, opened together with the dependencies its manifest lists, and kept, so
 * later requests return the same pointer; a miss is logged and not kept. The manager is static
 * state, so the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/game_define.h"
#include "engine/log/log.h"
#include "launcher/asset_bundle_manager.h"
#include "support/temp_dir.h"
#include "support/zip_writer.h"

namespace {

class BundleCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameDefine::SetAppPersistentDataPath(dir_.str());
    std::filesystem::create_directories(GameDefine::AssetBundleSavePath());
    AssetBundleManager::Reset();
    token_ = engine::Log::Subscribe([this](const engine::LogEntry& e) { log_.push_back(e.message); });
  }
  void TearDown() override { AssetBundleManager::Reset(); }
  std::string Bundles() const { return GameDefine::AssetBundleSavePath(); }

  TempDir dir_;
  std::vector<std::string> log_;
  // Declared after log_, so it is destroyed first; the subscribed callback writes to log_.
  engine::LogToken token_;
};

}  // namespace

TEST_F(BundleCacheTest, ABundleOpensWithItsDependenciesOnce) {
  ASSERT_TRUE(WriteTestZip(Bundles() + "Android", {{"AssetBundleManifest.txt", "ui.resource: share.resource\n"}}));
  ASSERT_TRUE(WriteTestZip(Bundles() + "ui.resource", {{"Loading.prefab", "<object name=\"Loading\"/>"}}));
  ASSERT_TRUE(WriteTestZip(Bundles() + "share.resource", {{"shared.txt", "s"}}));

  const engine::AssetBundle* ui = AssetBundleManager::GetAssetBundle("ui.resource");
  ASSERT_NE(ui, nullptr);
  EXPECT_NE(ui->LoadTemplate("Loading"), nullptr);
  // The dependency is cached too, and the same bundle comes back.
  std::filesystem::remove(Bundles() + "share.resource");
  // With both files gone, the two requests below can be answered only from what the first call
  // kept.
  std::filesystem::remove(Bundles() + "ui.resource");
  EXPECT_EQ(AssetBundleManager::GetAssetBundle("ui.resource"), ui);
  const engine::AssetBundle* share = AssetBundleManager::GetAssetBundle("share.resource");
  ASSERT_NE(share, nullptr);
  EXPECT_EQ(share->LoadText("shared"), "s");
}

TEST_F(BundleCacheTest, AMissingBundleIsNullLoggedAndLookedForAgain) {
  EXPECT_EQ(AssetBundleManager::GetAssetBundle("audio.resource"), nullptr);
  EXPECT_EQ(AssetBundleManager::GetAssetBundle("audio.resource"), nullptr);
  // Two entries for two calls: the first miss is not remembered, so the second call looks again.
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "加载的Assetbundle文件不存在audio.resource"), 2);
  // Without a manifest the bundle still opens, without dependencies.
  ASSERT_TRUE(WriteTestZip(Bundles() + "audio.resource", {{"snd_1000.wav", "RIFF"}}));
  EXPECT_NE(AssetBundleManager::GetAssetBundle("audio.resource"), nullptr);
}

TEST_F(BundleCacheTest, NamesWithPathsAreRefused) {
  // A name with a slash, a backslash or `..` could point outside the folder it is joined to.
  for (const char* bad : {"../prefs.sqlite", "/etc/passwd", "a/b", "a\\b", ".."}) {
    EXPECT_FALSE(AssetBundleManager::LoadAssetBundleFromLocal(Bundles(), bad)) << bad;
  }
}
