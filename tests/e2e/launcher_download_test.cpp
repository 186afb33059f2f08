// The launcher with bundle updates switched on: the server's bundle table
// names newer versions, the downloader fetches them with the launcher's bar
// and texts showing, the MD5 check passes and the game starts; a bundle whose
// checksum fails is deleted and queued again.
#include <filesystem>
#include <functional>
#include <fstream>
#include <thread>

#include "core/game_common.h"
#include "core/game_define.h"
#include "data/game_data_mgr.h"
#include "engine/http_server/file_server.h"
#include "launcher/http_download_mgr.h"
#include "support/game_fixture.h"

namespace {

namespace fs = std::filesystem;

class LauncherDownload : public GameFixture {
 protected:
  void TearDown() override {
    Luancher::UpdateResWithCDN = false;
    Luancher::EnableResMD5CRC = false;
    GameFixture::TearDown();
    server_.Stop();
  }
  // A first run with updates off unpacks the bundles; they become the
  // server's newer versions.
  void PrepareServer(bool goodAndroidMd5) {
    ASSERT_TRUE(Boot());
    const std::string bundles = GameDefine::AssetBundleSavePath();
    fs::copy_file(std::string(FIRESTATION_SOURCE_DIR) + "/content/server/SerResVersion.data",
                  served_.path() / "SerResVersion.data", fs::copy_options::overwrite_existing);
    for (const char* name : {"csv.resource", "Android"})
      fs::copy_file(bundles + name, served_.path() / name, fs::copy_options::overwrite_existing);
    const std::string csvMd5 = GameCommon::GenerateFileMd5(bundles + "csv.resource").value_or("");
    const std::string androidMd5 =
        goodAndroidMd5 ? GameCommon::GenerateFileMd5(bundles + "Android").value_or("") : std::string(32, '0');
    std::ofstream(served_.path() / "ServerAssetbundleCsv.data")
        << "id,name,ver,md5,desc\r\nh,h,h,h,h\r\n1,csv.resource,2," << csvMd5 << ",tables\r\n2,Android,2," << androidMd5
        << ",manifest\r\n";
    ASSERT_TRUE(server_.Start(served_.str(), "/Game_Res/vemko/Android/"));
    ShutdownGame();
    engine::World::Reset();
    Luancher::UpdateResWithCDN = true;
  }
  GameBootOptions WithServer() {
    GameBootOptions o = Options();
    o.resourceServer = server_.baseUrl();
    return o;
  }

  TempDir served_;
  engine::http::FileServer server_;
};

TEST_F(LauncherDownload, NewerBundlesDownloadThenTheGameStarts) {
  PrepareServer(true);
  ASSERT_TRUE(BootGame(WithServer()));
  ASSERT_TRUE(StepUntil(
      [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));  // the downloader runs in real time
        const Luancher* l = Luancher::Instance();
        return !l || l->eLuancherState == LuancherState_Over;
      },
      3000));
  EXPECT_EQ(server_.RequestCount("csv.resource"), 1u);
  EXPECT_EQ(server_.RequestCount("/Android"), 1u);
  {
    std::lock_guard lock(DownloadStateLock());
    const LocalABVersion* v = CGameDataMgr::Instance().LocalABVerDataMgr.GetLocalABVersion("csv.resource");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->version, 2u);
  }
  EXPECT_TRUE(StepUntil([&] { return InGame(); }));
}

TEST_F(LauncherDownload, AFailedChecksumDeletesAndQueuesTheBundleAgain) {
  PrepareServer(false);
  ASSERT_TRUE(BootGame(WithServer()));
  ASSERT_TRUE(StepUntil(
      [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return Logged("Android md5 CRC fialed");
      },
      3000));
  ASSERT_TRUE(StepUntil(
      [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));  // the downloader runs in real time
        return server_.RequestCount("/Android") >= 2;
      },
      3000));
  const Luancher* l = Luancher::Instance();
  ASSERT_NE(l, nullptr);
  EXPECT_NE(l->eLuancherState, LuancherState_Over);  // never starts on a bad bundle
}

// A bundle the server keeps refusing: the downloader gives up after its
// tries, the player reads why, and the check runs again after a pause; once
// the server answers the game starts.
TEST_F(LauncherDownload, AGivenUpDownloadIsToldAndTriedAgainLater) {
  PrepareServer(true);
  engine::http::PathFault refused;
  refused.status = 503;
  server_.SetPathFault("csv.resource", refused);
  ASSERT_TRUE(BootGame(WithServer()));
  HttpDownloadMgr::Instance().SetMaxTries(2);
  HttpDownloadMgr::Instance().SetRetryPause(std::chrono::milliseconds(5), std::chrono::milliseconds(10));
  auto realTime = [&](const std::function<bool()>& done) {
    return StepUntil(
        [&] {
          std::this_thread::sleep_for(std::chrono::milliseconds(2));  // the downloader runs in real time
          return done();
        },
        3000);
  };
  ASSERT_TRUE(realTime([] { return Luancher::Instance() && Luancher::Instance()->StatusText() == "连接异常，请检查网络..."; }));
  EXPECT_TRUE(Logged("download of csv.resource given up after 2 tries"));
  EXPECT_EQ(server_.RequestCount("csv.resource"), 2u);
  server_.SetPathFault("csv.resource", {});
  ASSERT_TRUE(realTime([] {
    const Luancher* l = Luancher::Instance();
    return !l || l->eLuancherState == LuancherState_Over;
  }));
  EXPECT_EQ(server_.RequestCount("csv.resource"), 3u);
  EXPECT_TRUE(StepUntil([&] { return InGame(); }));
}

}  // namespace
