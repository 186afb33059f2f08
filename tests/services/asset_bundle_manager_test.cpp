/*
 * Exercises the static bundle cache with real zip files written to temporary folders. A cache case
 * usually writes its zips under the bundle save path, asks for a bundle by name, then deletes or
 * replaces files on disk, so that a cached answer can be told from a fresh read. Because the cache
 * is static and names such as ui.resource recur, the fixture empties it before and after each
 * case. Failures surface as null or false, so captured log messages show the reason. Downloads run
 * as routines, which advance while the world is stepped, so that case also needs a routine host
 * and a local file server.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <vector>

#include <chrono>
#include <thread>

#include "core/game_define.h"
#include "engine/http_server/file_server.h"
#include "engine/log/log.h"
#include "engine/routines/routine_host.h"
#include "engine/scene/world.h"
#include "services/asset_bundle_manager.h"
#include "support/temp_dir.h"
#include "support/zip_writer.h"

namespace {

// Gives each case its own data folder, an empty cache and a record of the log messages. The log
// callback writes to log_, so token_ is declared after it: members are destroyed in reverse order,
// and the token goes while the vector still exists.
class BundleCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The data path is set before the save path is asked for, so the folder created next belongs
    // to this case's temporary directory.
    GameDefine::SetAppPersistentDataPath(dir_.str());
    std::filesystem::create_directories(GameDefine::AssetBundleSavePath());
    AssetBundleManager::Reset();
    token_ = engine::Log::Subscribe([this](const engine::LogEntry& e) { log_.push_back(e.message); });
  }
  void TearDown() override { AssetBundleManager::Reset(); }
  // File names are appended to this string directly, so the cases rely on the path ending in a
  // separator.
  std::string Bundles() const { return GameDefine::AssetBundleSavePath(); }

  TempDir dir_;
  std::vector<std::string> log_;
  engine::LogToken token_;
};

}  // namespace

TEST_F(BundleCacheTest, ABundleOpensWithItsDependenciesOnce) {
  // The zip named Android holds the dependency manifest. Each manifest line is a bundle name, a
  // colon, and its dependencies separated by spaces; here ui.resource needs share.resource.
  ASSERT_TRUE(WriteTestZip(Bundles() + "Android", {{"AssetBundleManifest.txt", "ui.resource: share.resource\n"}}));
  ASSERT_TRUE(WriteTestZip(Bundles() + "ui.resource", {{"Loading.prefab", "<object name=\"Loading\"/>"}}));
  ASSERT_TRUE(WriteTestZip(Bundles() + "share.resource", {{"shared.txt", "s"}}));

  const engine::AssetBundle* ui = AssetBundleManager::GetAssetBundle("ui.resource");
  ASSERT_NE(ui, nullptr);
  EXPECT_NE(ui->LoadTemplate("Loading"), nullptr);
  // The dependency is cached too, and the same bundle comes back.
  std::filesystem::remove(Bundles() + "share.resource");
  // With both files gone, a non-null answer can only come from memory. Comparing with the first
  // pointer also shows that no second object was built for the name.
  std::filesystem::remove(Bundles() + "ui.resource");
  EXPECT_EQ(AssetBundleManager::GetAssetBundle("ui.resource"), ui);
  const engine::AssetBundle* share = AssetBundleManager::GetAssetBundle("share.resource");
  ASSERT_NE(share, nullptr);
  // Assets are looked up without their extension: "shared" finds shared.txt, just as "Loading"
  // finds Loading.prefab above.
  EXPECT_EQ(share->LoadText("shared"), "s");
}

TEST_F(BundleCacheTest, AMissingBundleIsNullLoggedAndLookedForAgain) {
  EXPECT_EQ(AssetBundleManager::GetAssetBundle("audio.resource"), nullptr);
  // The repeated call must log again, which gives the count of 2 below. A missing file is not
  // remembered as a failure, unlike a damaged one.
  EXPECT_EQ(AssetBundleManager::GetAssetBundle("audio.resource"), nullptr);
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "加载的Assetbundle文件不存在audio.resource"), 2);
  // Without a manifest the bundle still opens, without dependencies.
  ASSERT_TRUE(WriteTestZip(Bundles() + "audio.resource", {{"snd_1000.wav", "RIFF"}}));
  // No reset happens between the failed lookups and this one, so the file is found as soon as it
  // exists.
  EXPECT_NE(AssetBundleManager::GetAssetBundle("audio.resource"), nullptr);
}

TEST_F(BundleCacheTest, NamesWithPathsAreRefused) {
  // Covers a step to the parent, an absolute path and both kinds of slash. The bare ".." contains
  // no separator, so a check for slashes alone would let it through.
  for (const char* bad : {"../prefs.sqlite", "/etc/passwd", "a/b", "a\\b", ".."}) {
    EXPECT_FALSE(AssetBundleManager::LoadAssetBundleFromLocal(Bundles(), bad)) << bad;
  }
}

TEST_F(BundleCacheTest, CachedDependenciesAreNotOpenedAgainAndComeFromTheBundleFolder) {
  ASSERT_TRUE(WriteTestZip(Bundles() + "Android",
                           {{"AssetBundleManifest.txt", "ui.resource: share.resource\nscene.resource: share.resource\n"}}));
  ASSERT_TRUE(WriteTestZip(Bundles() + "share.resource", {{"shared.txt", "s"}}));
  ASSERT_TRUE(WriteTestZip(Bundles() + "ui.resource", {{"u.txt", "u"}}));
  // A bundle from another folder: its dependency still comes from the bundle folder.
  TempDir other;
  ASSERT_TRUE(WriteTestZip(other.str() + "scene.resource", {{"Map101.scene", "<scene name=\"Map101\"/>"}}));
  // Loading from another folder puts the bundle into the same cache, keyed by its plain name. Its
  // dependency share.resource exists only in the bundle folder, so finding it there is what makes
  // the next lookup meaningful.
  ASSERT_TRUE(AssetBundleManager::LoadAssetBundleFromLocal(other.str(), "scene.resource"));
  const engine::AssetBundle* share = AssetBundleManager::GetAssetBundle("share.resource");
  ASSERT_NE(share, nullptr);
  // The cached dependency's file is not needed again; the first bundle of a name stays.
  std::filesystem::remove(Bundles() + "share.resource");
  // ui.resource lists share.resource as well, but that file has just been deleted. The entry
  // cached through scene.resource has to serve, and the pointer comparison below shows it was not
  // replaced.
  ASSERT_NE(AssetBundleManager::GetAssetBundle("ui.resource"), nullptr);
  EXPECT_EQ(AssetBundleManager::GetAssetBundle("share.resource"), share);
  const engine::AssetBundle* scene = AssetBundleManager::GetAssetBundle("scene.resource");
  ASSERT_TRUE(WriteTestZip(Bundles() + "scene.resource", {{"x.txt", "x"}}));
  // True means the name is available, not that this file was opened. The zip just written has
  // other contents, yet the bundle from the other folder stays in place, so pointers handed out
  // earlier remain valid.
  EXPECT_TRUE(AssetBundleManager::LoadAssetBundleFromLocal(Bundles(), "scene.resource"));
  EXPECT_EQ(AssetBundleManager::GetAssetBundle("scene.resource"), scene);
  // Releasing a name that is not cached changes nothing.
  AssetBundleManager::UnloadAssetBundle("audio.resource", true);
  EXPECT_EQ(AssetBundleManager::GetAssetBundle("share.resource"), share);
}

TEST_F(BundleCacheTest, AManifestThatAppearsLaterIsReadAtTheNextOpen) {
  ASSERT_TRUE(WriteTestZip(Bundles() + "ui.resource", {{"u.txt", "u"}}));
  ASSERT_TRUE(WriteTestZip(Bundles() + "scene.resource", {{"s.txt", "s"}}));
  ASSERT_TRUE(WriteTestZip(Bundles() + "share.resource", {{"shared.txt", "s"}}));
  ASSERT_NE(AssetBundleManager::GetAssetBundle("ui.resource"), nullptr);  // no manifest: no dependencies
  // The manifest is written between two opens. If its absence had been remembered at the first
  // open, scene.resource would load without its dependency and the last check would fail.
  ASSERT_TRUE(WriteTestZip(Bundles() + "Android", {{"AssetBundleManifest.txt", "scene.resource: share.resource\n"}}));
  ASSERT_NE(AssetBundleManager::GetAssetBundle("scene.resource"), nullptr);
  // The order matters: the file goes after scene.resource was opened and before share.resource is
  // asked for, so only a copy loaded as a dependency can answer.
  std::filesystem::remove(Bundles() + "share.resource");
  EXPECT_NE(AssetBundleManager::GetAssetBundle("share.resource"), nullptr);  // opened as a dependency
}

TEST_F(BundleCacheTest, DependencyNamesWithPathsAreRefusedAndLogged) {
  ASSERT_TRUE(WriteTestZip(Bundles() + "Android",
                           {{"AssetBundleManifest.txt", "ui.resource: ../prefs.sqlite share.resource\n"}}));
  ASSERT_TRUE(WriteTestZip(Bundles() + "ui.resource", {{"u.txt", "u"}}));
  ASSERT_TRUE(WriteTestZip(Bundles() + "share.resource", {{"shared.txt", "s"}}));
  // One refused dependency does not stop the bundle that names it from opening; the bad name is
  // logged and passed over.
  EXPECT_NE(AssetBundleManager::GetAssetBundle("ui.resource"), nullptr);
  EXPECT_NE(std::find(log_.begin(), log_.end(), "bundle dependency refused (not a plain name): ../prefs.sqlite"),
            log_.end());
  // Asking for the refused name directly gives null too, so the dependency route did not enter it
  // in the cache.
  EXPECT_EQ(AssetBundleManager::GetAssetBundle("../prefs.sqlite"), nullptr);
}

// A damaged file is read and checked once per start, not on every lookup.
TEST_F(BundleCacheTest, ADamagedBundleIsNotOpenedAgainUntilReset) {
  // The data begins with a zip signature, so the damage lies after it. The space matters: a hex
  // escape takes as many hex digits as follow, and the b of "broken" is one. The temporary stream
  // closes at the end of the statement, so the file is complete before it is read.
  std::ofstream(Bundles() + "ui.resource", std::ios::binary) << "PK\x03\x04 broken";
  EXPECT_EQ(AssetBundleManager::GetAssetBundle("ui.resource"), nullptr);
  // This lookup is answered from the remembered failure, which is why "damaged bundle" is counted
  // once for two calls.
  EXPECT_EQ(AssetBundleManager::GetAssetBundle("ui.resource"), nullptr);
  EXPECT_TRUE(AssetBundleManager::HasFailed("ui.resource"));
  EXPECT_EQ(std::count_if(log_.begin(), log_.end(),
                          [](const std::string& l) { return l.find("damaged bundle") != std::string::npos; }),
            1);
  // Mended and reset (as the launcher's repair does), it loads.
  ASSERT_TRUE(WriteTestZip(Bundles() + "ui.resource", {{"u.txt", "u"}}));
  // A good file alone changes nothing: the name stays marked as failed until Reset clears the
  // mark.
  EXPECT_EQ(AssetBundleManager::GetAssetBundle("ui.resource"), nullptr);
  AssetBundleManager::Reset();
  EXPECT_NE(AssetBundleManager::GetAssetBundle("ui.resource"), nullptr);
}

// A bundle still cached when the program calls exit() is destroyed with the
// statics; it must not touch the list of loaded bundles after that list is
// gone (the sanitizer build reports it).
TEST_F(BundleCacheTest, ABundleCachedAtExitEndsCleanly) {
  ASSERT_TRUE(WriteTestZip(Bundles() + "ui.resource", {{"u.txt", "u"}}));
  // The block runs in a child process, so the bundle is cached there and not in this process.
  // std::exit is needed because it runs the destructors of statics, which _exit or an abort would
  // skip. A crash during that teardown would change the exit code from 0.
  EXPECT_EXIT(
      {
        AssetBundleManager::GetAssetBundle("ui.resource");
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

// A bundle fetched from a server: kept in the download cache under its
// version, entered in the cache, and not fetched again for that version.
TEST_F(BundleCacheTest, ADownloadedBundleIsKeptByVersionAndEntered) {
  engine::World::Reset();
  // The pointer belongs to an object in the world, so it may be used until the World::Reset at the
  // end of the case.
  engine::RoutineHost* host = engine::World::Get().CreateObject("Host").Get()->AddComponent<engine::RoutineHost>();
  TempDir served;
  ASSERT_TRUE(WriteTestZip(served.str() + "/ui.resource", {{"Loading.prefab", "<object name=\"Loading\"/>"}}));
  std::ofstream(served.str() + "/broken.resource") << "not a zip";
  engine::http::FileServer server;
  ASSERT_TRUE(server.Start(served.str(), "/bundles/"));
  // Returns true when the routine has ended, whether or not the download worked; success is
  // checked separately through the cache and the log.
  auto run = [&](const std::string& name, int version) {
    auto h = host->StartRoutine(AssetBundleManager::downloadAssetBundle(server.baseUrl(), name, version));
    // The limit keeps a stuck download from hanging the test. 3000 steps of 1/30 s make 100
    // seconds of game time but take at least 3 seconds of real time, because each step sleeps for
    // a millisecond to let the server answer.
    for (int i = 0; i < 3000 && engine::RoutineScheduler::Get().IsRunning(h); ++i) {
      engine::World::Get().Step(1.0f / 30.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return !engine::RoutineScheduler::Get().IsRunning(h);
  };
  ASSERT_TRUE(run("ui.resource", 3));
  const engine::AssetBundle* ui = AssetBundleManager::GetAssetBundle("ui.resource");
  ASSERT_NE(ui, nullptr);
  EXPECT_NE(ui->LoadTemplate("Loading"), nullptr);
  EXPECT_TRUE(std::filesystem::is_regular_file(AssetBundleManager::DownloadCachePath("ui.resource", 3)));
  // This is the baseline for the two runs that follow: the count must still be 1 after both.
  EXPECT_EQ(server.RequestCount("ui.resource"), 1);
  // Cached in memory: nothing fetched. From the download cache: nothing either.
  ASSERT_TRUE(run("ui.resource", 3));
  // Reset empties the memory cache but leaves the downloaded file, so the next run has to load
  // version 3 from disk.
  AssetBundleManager::Reset();
  ASSERT_TRUE(run("ui.resource", 3));
  EXPECT_NE(AssetBundleManager::GetAssetBundle("ui.resource"), nullptr);
  EXPECT_EQ(server.RequestCount("ui.resource"), 1);

  // A missing file, a body that is no bundle, a name with a path: logged,
  // nothing entered, nothing kept.
  for (const std::string name : {"gone.resource", "broken.resource", "../ui.resource"}) {
    SCOPED_TRACE(name);
    // Cleared each round so that the message found below belongs to this name and not to an
    // earlier one.
    log_.clear();
    // A failed download must still finish its routine; otherwise run would use up its steps and
    // return false.
    ASSERT_TRUE(run(name, 1));
    EXPECT_TRUE(std::any_of(log_.begin(), log_.end(), [](const std::string& l) { return l.rfind("WWW download:", 0) == 0; }));
    EXPECT_FALSE(std::filesystem::exists(AssetBundleManager::DownloadCachePath("broken.resource", 1)));
  }
  server.Stop();
  engine::World::Reset();
}

// Runs without the fixture, so it undoes its own changes to the static table and the base URL at
// the end.
TEST(AssetBundleLoadTest, KeepsTheFirstBundleOfANameUntilUnloaded) {
  AssetBundleLoad::SetBaseDownloadingURL("http://127.0.0.1:1/");
  EXPECT_EQ(AssetBundleLoad::BaseDownloadingURL(), "http://127.0.0.1:1/");
  auto first = engine::AssetBundle::FromEntries("a.resource", {{"x", "1"}});
  // The raw pointer is taken before the move, since first is empty afterwards.
  const engine::AssetBundle* kept = first.get();
  EXPECT_TRUE(AssetBundleLoad::AddLoadAssetBundle("a.resource", std::move(first)));
  // A duplicate name also returns true, although the new bundle is not the one kept. The lookup
  // below still gives the first pointer.
  EXPECT_TRUE(AssetBundleLoad::AddLoadAssetBundle("a.resource", engine::AssetBundle::FromEntries("a.resource", {})));
  EXPECT_EQ(AssetBundleLoad::GetLoadedAssetBundle("a.resource"), kept);
  EXPECT_EQ(AssetBundleLoad::GetLoadedAssetBundle("b.resource"), nullptr);
  AssetBundleLoad::UnloadAssetBundle();
  EXPECT_EQ(AssetBundleLoad::GetLoadedAssetBundle("a.resource"), nullptr);
  AssetBundleLoad::SetBaseDownloadingURL("");
}
