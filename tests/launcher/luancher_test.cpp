// The launcher end to end: the real launcher scene and content pack, a
// package copy the test may change, and a loopback resource server the
// test starts. Frames are stepped at the program's fixed frame time.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <sys/stat.h>

#include "core/game_define.h"
#include "core/game_main.h"
#include "data/game_data_mgr.h"
#include "engine/application/application.h"
#include "engine/formats/ini_file.h"
#include "engine/formats/zip_extract.h"
#include "engine/http_server/file_server.h"
#include "engine/time/time.h"
#include "services/asset_bundle_manager.h"
#include "support/read_file.h"
#include "support/game_fixture.h"
#include "support/hostile_http_server.h"
#include "support/log_capture.h"
#include "support/zip_writer.h"

#include <zip.h>
#include <map>

namespace fs = std::filesystem;

namespace {

// The path the server answers under; Serve starts each file server with it, so it becomes part of
// the launcher's resource address.
constexpr const char* kPrefix = "/Game_Res/vemko/Android/";
constexpr const char* kVersionFile =
    "[SvrResVer]\nResVer=2024\nAppVer=1.0.3\nSvrIP=127.0.0.1\nSvrPort=17001\nStopRun=0\n";


// Each test gets its own copy of the package, its own data folder and its own server, so it can
// damage any of them. Booting and stepping are separate: a test can change the state between
// BootLauncher and the first frame.
class LauncherTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Tests rewrite Res.zip and AppConfig.ini, so they work on a copy and leave the shared package
    // as it is.
    fs::copy(FIRESTATION_PACKAGE_DIR, package_.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    Serve(server_, serverDir_, kVersionFile);
  }
  void TearDown() override {
    // The game ends before the servers do, so the launcher does not run on against a stopped
    // server.
    GameFixture::TearDown();
    server_.Stop();
    second_.Stop();
  }
  // Replaces the version file and starts the server if it is not running. On a running server the
  // address stays the same and the next request gets the new text, which lets a test change the
  // answer while the launcher is retrying.
  static void Serve(engine::http::FileServer& server, const TempDir& dir, const std::string& versionFile) {
    std::ofstream(dir.str() + "SerResVersion.data", std::ios::binary) << versionFile;
    if (!server.running()) {
      ASSERT_TRUE(server.Start(dir.str(), kPrefix));
    }
  }
  // The server address is read here, at each call, so the server has to be running before the
  // options are built.
  GameBootOptions Opts(bool agree = true) const {
    GameBootOptions o = Options();
    o.packageDir = package_.str();
    o.resourceServer = server_.baseUrl();
    o.agreePrivacy = agree;
    return o;
  }
  // Boots the launcher without stepping a frame.
  void BootLauncher(bool agree = true) { ASSERT_TRUE(BootGame(Opts(agree))); }
  // Plays a second program start: the game and the world are torn down and booted anew, while the
  // data folder and the package stay. With agree false, consent can come only from what the data
  // folder holds. It also serves as the first boot in tests that loop over cases.
  void RestartLauncher(bool agree = true) {
    ShutdownGame();
    engine::World::Reset();
    BootLauncher(agree);
  }
  // Rewrites the package's settings with another archive version. It has to be called before the
  // boot that should see it.
  void SetZipResVer(const std::string& v) {
    std::ofstream(package_.str() + "AppConfig.ini") << "[Config]\nAppCodeVer=1.0.0\nZipResVer=" << v << "\n";
  }
  static Luancher* L() { return Luancher::Instance(); }
  // Gives LuancherState_None while no launcher exists, so a wait may go on polling when the object
  // is gone.
  static LUANCHERSTATE State() { return L() ? L()->eLuancherState : LuancherState_None; }
  // Steps until the launcher ends (hand-over, stop order or failure).
  bool RunLauncher(int maxFrames = 600) {
    return StepUntil([] { return State() == LuancherState_Over; }, maxFrames);
  }
  // An existing GameMain is not enough: the hand-over counts only once it is initialized.
  static bool HandedOver() { return GameMain::Instance() && GameMain::Instance()->initialized(); }
  // Reads the file from disk at each call, so the tests see what a next start would find and not
  // what the launcher holds in memory.
  engine::IniFile LocalConfig() const {
    engine::IniFile ini;
    ini.Parse(ReadWholeFile(data_.str() + "LocalResVersion.data"));
    return ini;
  }
  std::string Local(const char* key) const { return LocalConfig().Get("AppConfig", key, "<none>"); }

  TempDir package_;
  TempDir serverDir_;
  TempDir secondDir_;
  engine::http::FileServer server_;
  engine::http::FileServer second_;
};

}  // namespace

TEST_F(LauncherTest, FirstStartAsksUnpacksAndHandsOverTheServerValues) {
  BootLauncher(false);
  // One second of frames, well past the 0.2 s after which the version request would otherwise go
  // out, so the empty request list below means something.
  Step(30);
  ASSERT_TRUE(L());
  EXPECT_EQ(State(), LuancherState_Privacy);
  EXPECT_TRUE(L()->IsPolicyPopShown());
  EXPECT_EQ(L()->StatusText(), "校验游戏资源，请稍候...");
  EXPECT_EQ(server_.Requests().size(), 0u);  // nothing is asked before consent
  EXPECT_FALSE(fs::exists(data_.str() + "LocalResVersion.data"));
  EXPECT_EQ(engine::Application::targetFrameRate(), 30);
  EXPECT_TRUE(engine::Application::neverSleep());

  // The terms pages open and close; their button is off while open.
  ASSERT_TRUE(PressLauncherButton("PolicyPop/Button_Privacy"));
  EXPECT_FALSE(PressLauncherButton("PolicyPop/Button_Privacy"));
  ASSERT_TRUE(PressLauncherButton("PrivacyPolicy/ImageBG/ButtonOk"));
  EXPECT_TRUE(PressLauncherButton("PolicyPop/Button_Use"));
  EXPECT_TRUE(PressLauncherButton("Policy/ImageBG/ButtonOk"));
  EXPECT_FALSE(PressLauncherButton("Policy/ImageBG/ButtonOk"));  // hidden again

  ASSERT_TRUE(PressLauncherButton("PolicyPop/ButtonOK"));
  EXPECT_FALSE(L()->IsPolicyPopShown());
  EXPECT_EQ(State(), LuancherState_StartVerify);
  EXPECT_EQ(Local("AgreePrivacy"), "1");
  // Consent is saved at once, but the first-run mark is not: it is written after a successful
  // unpack, so an interrupted first start is treated as a first start again.
  EXPECT_EQ(Local("AppFirstRun"), "<none>");
  EXPECT_EQ(Host()->CountCalls("AgreedPrivacy"), 1u);
  EXPECT_EQ(Host()->CountCalls("InitAdSDK"), 1u);

  bool sawUnzip = false;
  std::vector<float> fills;
  // The condition runs after each frame and so also collects the states and bar values passed on
  // the way. L() is tested each time because the launcher can be gone by then.
  ASSERT_TRUE(StepUntil([&] {
    if (State() == LuancherState_UnZip) {
      sawUnzip = true;
      EXPECT_EQ(L()->StatusText(), "正在解压游戏资源(此过程不消耗流量)");
    }
    if (L()) fills.push_back(L()->ProcessBarFill());
    return State() == LuancherState_Over;
  }));
  EXPECT_TRUE(sawUnzip);
  ASSERT_TRUE(HandedOver());
  EXPECT_EQ(GameMain::Instance()->GetResVersion(), "2024");
  EXPECT_EQ(GameMain::Instance()->GetServerIP(), "127.0.0.1");
  EXPECT_EQ(GameMain::Instance()->GetServerPort(), 17001);
  // The bar climbs to full and ends on the three fixed steps.
  ASSERT_GE(fills.size(), 3u);
  EXPECT_FLOAT_EQ(fills.back(), 1.0f);
  EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
  // Exact comparison of floats works here because the bar is set to these very values and does not
  // reach them by adding.
  EXPECT_NE(std::find(fills.begin(), fills.end(), 0.9f), fills.end());
  EXPECT_NE(std::find(fills.begin(), fills.end(), 0.95f), fills.end());

  EXPECT_EQ(Local("AgreePrivacy"), "1");
  EXPECT_EQ(Local("AppFirstRun"), "0");
  EXPECT_EQ(Local("UnzipVer"), "1000");
  EXPECT_EQ(Local("LocalResVer"), "2024");
  // The working copy of the archive is removed once its bundles are unpacked.
  EXPECT_FALSE(fs::exists(GameDefine::AssetBundleSavePath() + "Res.zip"));
  for (const char* bundle : {"Android", "csv.resource", "ui.resource", "scene.resource", "audio.resource"})
    EXPECT_TRUE(fs::exists(GameDefine::AssetBundleSavePath() + bundle)) << bundle;
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  // One request for the whole start: neither the hand-over nor the game asks for the version file
  // again.
  EXPECT_EQ(server_.RequestCount("SerResVersion.data"), 1u);
}

TEST_F(LauncherTest, TheVersionRequestWaitsForTheFirstFifthOfASecond) {
  BootLauncher();
  double firstRequestAt = -1;
  ASSERT_TRUE(StepUntil([&] {
    // Notes the game time of the first frame on which a request has arrived; -1 means none so far.
    // Six frames at 30 a second make 0.2 s, so a request on the seventh, at about 0.233 s, fits
    // both limits below.
    if (firstRequestAt < 0 && !server_.Requests().empty()) firstRequestAt = engine::Time::realtimeSinceStartup();
    return State() == LuancherState_Over;
  }));
  EXPECT_GT(static_cast<float>(firstRequestAt), 0.2f);
  EXPECT_LT(firstRequestAt, 0.3);
}

TEST_F(LauncherTest, ALaterStartSkipsThePopupAndTheUnpack) {
  BootLauncher();
  ASSERT_TRUE(RunLauncher());
  ASSERT_TRUE(HandedOver());
  const auto unpackedAt = fs::last_write_time(GameDefine::AssetBundleSavePath() + "csv.resource");

  RestartLauncher(false);
  Step();
  EXPECT_EQ(State(), LuancherState_StartVerify);  // consent known: straight on, same frame
  EXPECT_FALSE(L()->IsPolicyPopShown());
  bool sawUnzip = false;
  ASSERT_TRUE(StepUntil([&] {
    sawUnzip = sawUnzip || State() == LuancherState_UnZip;
    return State() == LuancherState_Over;
  }));
  EXPECT_FALSE(sawUnzip);
  EXPECT_TRUE(HandedOver());
  // An unchanged write time shows that the bundle was not written again, which its content alone
  // could not tell.
  EXPECT_EQ(fs::last_write_time(GameDefine::AssetBundleSavePath() + "csv.resource"), unpackedAt);
}

// The archive is unpacked when the two versions differ, in either direction: with the key missing
// the shipped version counts as 1000, and against a stored 1001 it still unpacks and stores 1000.
// The order of the rows matters: the data folder starts without bundles, and the first row unpacks
// those that the second starts with.
TEST_F(LauncherTest, AChangedOrMissingArchiveVersionUnpacksAgain) {
  struct Case {
    const char* shipped;  // nullptr: the key is missing ("1000")
    const char* stored;
    bool unpacks;
  } cases[] = {{"1001", "1000", true}, {"1000", "1000", false}, {nullptr, "1001", true}, {nullptr, "1000", false}};
  for (auto& c : cases) {
    SCOPED_TRACE(std::string(c.shipped ? c.shipped : "(missing)") + " vs " + c.stored);
    // First run is marked done and consent given, so the version is the one thing left that can
    // decide the unpack.
    std::ofstream(data_.str() + "LocalResVersion.data")
        << "[AppConfig]\nLocalResVer=1\nUnzipVer=" << c.stored << "\nAppFirstRun=0\nAgreePrivacy=1\n";
    if (c.shipped) SetZipResVer(c.shipped);
    else std::ofstream(package_.str() + "AppConfig.ini") << "[Config]\nAppCodeVer=1.0.0\n";
    RestartLauncher(false);
    bool sawUnzip = false;
    ASSERT_TRUE(StepUntil([&] {
      sawUnzip = sawUnzip || State() == LuancherState_UnZip;
      return State() == LuancherState_Over;
    }));
    EXPECT_EQ(sawUnzip, c.unpacks);
    EXPECT_TRUE(HandedOver());
    EXPECT_EQ(Local("UnzipVer"), c.unpacks ? (c.shipped ? c.shipped : "1000") : c.stored);
  }
}

// Refusing asks the world to quit and hides the popup. No settings file may appear, or the next
// start could take it for a decision already made, and the ad SDK must not be started.
TEST_F(LauncherTest, RefusingQuitsAndWritesNothing) {
  BootLauncher(false);
  Step();
  ASSERT_TRUE(PressLauncherButton("PolicyPop/ButtonCancle"));
  EXPECT_TRUE(engine::World::Get().quitRequested());
  EXPECT_FALSE(L()->IsPolicyPopShown());
  EXPECT_FALSE(fs::exists(data_.str() + "LocalResVersion.data"));
  EXPECT_EQ(Host()->CountCalls("InitAdSDK"), 0u);
}

TEST_F(LauncherTest, AnUnreadableVersionFileIsRetriedEveryTwoSeconds) {
  // Four ways for the file to be useless: no good status, no version in it, a body shorter than
  // declared, and bytes that are no INI text. The last is built with an explicit length because it
  // starts with a zero byte, at which a plain C string would end.
  struct Case {
    const char* what;
    std::function<void()> breakIt;
  } cases[] = {
      {"error status", [this] { server_.SetForcedStatus(500); }},
      {"no ResVer", [this] { Serve(server_, serverDir_, "[SvrResVer]\nSvrIP=127.0.0.1\n"); }},
      {"cut short", [this] { server_.SetTruncateBodies(true); }},
      {"not INI", [this] { Serve(server_, serverDir_, std::string("\x00\xff[[==\n", 6)); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.breakIt();
    RestartLauncher();
    // The server goes on counting through the rounds, so each round takes the difference. The
    // restart steps no frame, so no request of this round has gone out yet.
    const std::size_t before = server_.RequestCount("SerResVersion.data");
    Step(30 * 10);  // ten seconds: a first try, then one every 2 s
    EXPECT_EQ(State(), LuancherState_StartVerify);
    EXPECT_EQ(L()->StatusText(), "连接异常，请检查网络...");
    const std::size_t tries = server_.RequestCount("SerResVersion.data") - before;
    // Tries at 0.2 s, then every 2 s: 0.2, 2.2, 4.2, 6.2, 8.2.
    EXPECT_EQ(tries, 5u);
    EXPECT_FALSE(GameMain::Instance() && GameMain::Instance()->initialized());
    // Mended, the next try goes through.
    server_.SetForcedStatus(0);
    server_.SetTruncateBodies(false);
    Serve(server_, serverDir_, kVersionFile);
    // 120 frames are four seconds: enough for the next try, at most 2 s away, and the rest of the
    // start. Both switches are reset and the good file is served whichever case was broken.
    ASSERT_TRUE(RunLauncher(120));
    EXPECT_TRUE(HandedOver());
  }
}

TEST_F(LauncherTest, AnUnreachableServerKeepsTheLauncherWaiting) {
  BootLauncher();
  // Stopped after the boot, so the launcher holds a well-formed address at which nothing listens.
  server_.Stop();
  Step(30 * 3);
  EXPECT_EQ(State(), LuancherState_StartVerify);
  EXPECT_EQ(L()->StatusText(), "连接异常，请检查网络...");
  EXPECT_TRUE(Logged("the server version file cannot be read"));
}

// Both values of StopRun end the launcher. Unlike an unreadable file, the order is final: five
// more seconds of frames bring no second request.
TEST_F(LauncherTest, AStopOrderEndsTheLauncher) {
  for (const char* stop : {"1", "2"}) {
    SCOPED_TRACE(stop);
    Serve(server_, serverDir_, std::string("[SvrResVer]\nResVer=9\nStopRun=") + stop + "\n");
    RestartLauncher();
    ASSERT_TRUE(RunLauncher());
    EXPECT_EQ(L()->StatusText(), "游戏出现错误，停止运行");
    EXPECT_FALSE(HandedOver());
    Step(30 * 5);
    EXPECT_EQ(server_.RequestCount("SerResVersion.data"), 1u);
    EXPECT_EQ(Local("UnzipVer"), "");  // consent only; nothing unpacked
    // Stopping lets the next Serve start the server anew, and the request count expected above
    // starts from zero with it.
    server_.Stop();
  }
}

// The first file points to the second server, whose file points to a third address. The launcher
// takes the second file's values and stops there: following the third, where no test server runs,
// would not give version 77.
TEST_F(LauncherTest, TheServerFileMayRedirectOnce) {
  Serve(second_, secondDir_, "");
  const std::string third = "http://127.0.0.1:9/Game_Res/vemko/Android/";
  Serve(second_, secondDir_,
        "[SvrResVer]\nResVer=77\nSvrIP=127.0.0.1\nFormalLuancher=" + third + "\nStopRun=0\n");
  Serve(server_, serverDir_, "[SvrResVer]\nResVer=1\nSvrPort=1\nFormalLuancher=" + second_.baseUrl() + "\n");
  BootLauncher();
  ASSERT_TRUE(RunLauncher());
  ASSERT_TRUE(HandedOver());
  EXPECT_EQ(GameMain::Instance()->GetResVersion(), "77");
  // The port falls back to its default. The first file's SvrPort of 1 is not carried over, so
  // values of the two files are not mixed.
  EXPECT_EQ(GameMain::Instance()->GetServerPort(), 16201);  // absent in the second file
  EXPECT_EQ(GameDefine::LuancherURL(), second_.baseUrl());
  EXPECT_EQ(server_.RequestCount("SerResVersion.data"), 1u);
  EXPECT_EQ(second_.RequestCount("SerResVersion.data"), 1u);
}

// The first two rows have schemes other than http and https: the redirect is logged and the first
// file's values are used. The third address is a valid one, but the review version keeps the
// launcher from looking at it, so no log line is expected.
TEST_F(LauncherTest, UnsafeOrReviewRedirectsAreNotFollowed) {
  struct Case {
    std::string review;
    std::string formal;
    bool logged;
  } cases[] = {{"", "file:///etc/", true}, {"", "ftp://127.0.0.1/x/", true}, {"1.0.0", "http://127.0.0.1:9/x/", false}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.formal);
    // The log is searched as a whole, so lines of an earlier row would count for this one.
    log_.clear();
    Serve(server_, serverDir_,
          "[SvrResVer]\nResVer=5\nReviewAppVer=" + c.review + "\nFormalLuancher=" + c.formal + "\n");
    RestartLauncher();
    ASSERT_TRUE(RunLauncher());
    ASSERT_TRUE(HandedOver());
    EXPECT_EQ(GameMain::Instance()->GetResVersion(), "5");
    EXPECT_EQ(GameDefine::LuancherURL(), server_.baseUrl());
    EXPECT_EQ(Logged("FormalLuancher is not an http or https address"), c.logged);
    EXPECT_EQ(Luancher::IsReviewVersion, !c.review.empty());
  }
}

// The source reads the local flag by reference, so the test switches the network between two
// frames. Ten frames without it keep the launcher in StartGame; after the switch a single frame
// has to be enough, so the check cannot sit behind a retry timer.
TEST_F(LauncherTest, NoNetworkAtTheHandOverIsTestedAgainEveryFrame) {
  bool reachable = false;
  engine::Application::SetReachabilitySource([&] {
    return reachable ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                     : engine::NetworkReachability::NotReachable;
  });
  BootLauncher();
  ASSERT_TRUE(StepUntil([] { return State() == LuancherState_StartGame && L()->StatusText() == "连接服务器异常，正在重试..."; }));
  Step(10);
  EXPECT_EQ(State(), LuancherState_StartGame);
  EXPECT_FALSE(HandedOver());
  reachable = true;
  Step();
  EXPECT_TRUE(HandedOver());
}

TEST_F(LauncherTest, AFailedUnpackLeavesTheConfigAndUnpacksAgainNextTime) {
  // A damaged archive: one entry's data is changed after its CRC was written.
  const std::string archive = package_.str() + "Res.zip";
  ASSERT_TRUE(WriteTestZip(archive, {{"a.resource", std::string(4096, 'a')}, {"b.resource", std::string(4096, 'b')}}));
  std::string bytes = ReadWholeFile(archive);
  // The first match is the name in the entry's own header; the archive's directory repeats the
  // names at the end. Skipping the ten characters of the name and four bytes more lands in the
  // packed data.
  const std::size_t at = bytes.find("b.resource");
  ASSERT_NE(at, std::string::npos);
  bytes[at + 10 + 4] ^= 0x55;  // inside the second entry's deflated data
  std::ofstream(archive, std::ios::binary | std::ios::trunc) << bytes;

  BootLauncher();
  ASSERT_TRUE(RunLauncher());
  EXPECT_FALSE(HandedOver());
  EXPECT_NE(L()->StatusText().find("b.resource"), std::string::npos);
  EXPECT_TRUE(Logged("unzip asset zip file failed!!!!!"));
  EXPECT_FALSE(fs::exists(GameDefine::AssetBundleSavePath() + "b.resource"));  // the partial entry is gone
  EXPECT_EQ(Local("AgreePrivacy"), "1");
  EXPECT_EQ(Local("AppFirstRun"), "<none>");
  EXPECT_EQ(Local("UnzipVer"), "");

  // A good archive in the next package: the next start unpacks.
  fs::copy_file(std::string(FIRESTATION_PACKAGE_DIR) + "/Res.zip", archive, fs::copy_options::overwrite_existing);
  // Starting without agreeing works because consent was saved before the unpack failed. UnzipVer
  // is still empty, so it does not match the shipped version and the archive is unpacked.
  RestartLauncher(false);
  ASSERT_TRUE(RunLauncher());
  EXPECT_TRUE(HandedOver());
  EXPECT_EQ(Local("AppFirstRun"), "0");
  EXPECT_EQ(Local("UnzipVer"), "1000");
}

// A missing archive and a bundle that cannot be created both end the launcher with their reason on
// screen and leave the first-run mark unwritten.
TEST_F(LauncherTest, AMissingArchiveOrAWriteErrorIsAFailure) {
  struct Case {
    const char* what;
    std::function<void()> breakIt;
    const char* status;
  } cases[] = {
      {"missing", [this] { fs::remove(package_.str() + "Res.zip"); }, "zip file not exist!!!!!"},
      {"file cannot be created",
       [] {
         // A folder in the way of a bundle file: the entry cannot be created,
         // which is no full disk.
         fs::create_directories(GameDefine::AssetBundleSavePath() + "csv.resource/in-the-way");
       },
       "cannot create "},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The case functions ask for the bundle folder, which depends on this path, and they run
    // before the first boot of the test.
    GameDefine::SetAppPersistentDataPath(data_.str());
    c.breakIt();
    RestartLauncher();
    ASSERT_TRUE(RunLauncher());
    EXPECT_FALSE(HandedOver());
    // rfind with position 0 matches at the start of the text only, so this is a prefix test; the
    // rest of the message may differ.
    EXPECT_EQ(L()->StatusText().rfind(c.status, 0), 0u) << L()->StatusText();
    EXPECT_EQ(Local("AppFirstRun"), "<none>");
    // The archive is put back so that the next case fails for its own reason and not for a missing
    // file.
    fs::copy_file(std::string(FIRESTATION_PACKAGE_DIR) + "/Res.zip", package_.str() + "Res.zip",
                  fs::copy_options::overwrite_existing);
  }
}

// Error paths of the start: each ends in a clear log line, never a crash,
// and never a hand-over on broken files.
TEST_F(LauncherTest, ArchiveAndCopyFailuresStopTheStart) {
  struct Case {
    const char* what;
    std::function<void()> breakIt;
    const char* logged;
  } cases[] = {
      {"an archive that is not a zip",
       [this] { std::ofstream(package_.str() + "Res.zip", std::ios::binary | std::ios::trunc) << "not a zip file"; },
       "unzip asset zip file failed!!!!!"},
      {"a copy that cannot be written",
       [] { fs::create_directories(GameDefine::AssetBundleSavePath() + GameDefine::AssetsZipFile + "/in-the-way"); },
       "the archive cannot be copied to"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameDefine::SetAppPersistentDataPath(data_.str());
    c.breakIt();
    RestartLauncher();
    ASSERT_TRUE(RunLauncher());
    EXPECT_FALSE(HandedOver());
    EXPECT_TRUE(Logged(c.logged));
    EXPECT_EQ(Local("AppFirstRun"), "<none>");
    // The blocking folder, or a copy left by the failed unpack, must not reach the next case.
    fs::remove_all(GameDefine::AssetBundleSavePath() + GameDefine::AssetsZipFile);
    fs::copy_file(std::string(FIRESTATION_PACKAGE_DIR) + "/Res.zip", package_.str() + "Res.zip",
                  fs::copy_options::overwrite_existing);
  }
}

TEST_F(LauncherTest, AnUnreadableLocalConfigIsLeftAloneAndTheGameStillStarts) {
  // A folder where the file should be: it can be neither read nor replaced.
  fs::create_directories(data_.str() + "LocalResVersion.data/kept");
  BootLauncher();
  ASSERT_TRUE(RunLauncher());
  EXPECT_TRUE(HandedOver());
  EXPECT_TRUE(Logged("the local config cannot be read, so it is not written"));
  EXPECT_TRUE(fs::is_directory(data_.str() + "LocalResVersion.data/kept"));
}

TEST_F(LauncherTest, NoGameRootAtTheHandOverIsLoggedAndEndsTheLauncher) {
  BootLauncher();
  // Removed before the first frame, so the launcher runs its whole course and notices the missing
  // object at the hand-over.
  engine::World::Get().DestroyImmediate(engine::World::Get().Find("AlwaysGameObject"));
  ASSERT_TRUE(RunLauncher());
  EXPECT_FALSE(HandedOver());
  EXPECT_TRUE(Logged("the launcher scene has no AlwaysGameObject: the game cannot start"));
  EXPECT_TRUE(Logged("the hand-over found no game root"));
}

// The archive holds the real bundles, so that the game can start, and names that lead out of the
// folder: climbing, absolute, through a link and with backslashes. Refusing such entries must not
// fail the unpack: the good ones are still written.
TEST_F(LauncherTest, UnpackingNeverWritesOutsideTheBundleFolder) {
  TempDir outside;
  const std::string bundles = data_.str() + "AssetBundle/";
  fs::create_directories(bundles);
  // The link lies inside the bundle folder but leads out of it, so "link/through.txt" looks
  // harmless as text and shows its target only on disk.
  fs::create_symlink(outside.path(), bundles + "link");
  std::map<std::string, std::string> entries;
  {
    // The real bundles, and entries that try to leave.
    ASSERT_TRUE(engine::ExtractZip(std::string(FIRESTATION_PACKAGE_DIR) + "/Res.zip", package_.str() + "unpacked").ok);
    for (auto& e : fs::directory_iterator(package_.str() + "unpacked"))
      entries[e.path().filename().string()] = ReadWholeFile(e.path().string());
  }
  const std::string escape = "../" + fs::path(outside.path()).filename().string() + "/up.txt";
  for (const std::string& bad : {escape, std::string("/tmp/abs.txt"), std::string("a/../../x.txt"),
                                 std::string("link/through.txt"), std::string("a\\..\\..\\b.txt")})
    entries[bad] = "bad";
  entries["sub/dir/c.resource"] = "c";
  // A name ending in a slash is a folder entry and has to come out as an empty folder.
  entries["x/"] = "";
  ASSERT_TRUE(WriteTestZip(package_.str() + "Res.zip", entries));

  BootLauncher();
  ASSERT_TRUE(RunLauncher());
  ASSERT_TRUE(HandedOver());
  EXPECT_TRUE(fs::is_empty(outside.path()));
  // "a/../../x.txt" goes into a, back out, and one level above the bundle folder, which is the
  // data folder itself.
  EXPECT_FALSE(fs::exists(data_.str() + "x.txt"));
  // A file of that name may be there for other reasons, so its content decides.
  EXPECT_FALSE(fs::exists("/tmp/abs.txt") && ReadWholeFile("/tmp/abs.txt") == "bad");
  EXPECT_EQ(ReadWholeFile(bundles + "sub/dir/c.resource"), "c");
  EXPECT_TRUE(fs::is_directory(bundles + "x"));
  EXPECT_TRUE(Logged("archive entry refused"));
  EXPECT_FLOAT_EQ(L()->ProcessBarFill(), 1.0f);
}

// 12582912 bytes are 12 MiB and a chunk is 5 MiB, so the copy takes chunks of 5, 5 and 2. With a
// share of 0.5 the bar goes to about 0.208, 0.417 and 0.5. Booting without consent keeps the
// launcher at its popup, so its own copy does not move the bar meanwhile.
TEST_F(LauncherTest, TheCopyMovesFiveMegabytesAFrame) {
  BootLauncher(false);
  Step();
  const std::string src = package_.str() + "big.bin";
  std::ofstream(src, std::ios::binary) << std::string(12582912, 'z');
  const std::string dest = data_.str() + "copy/";
  fs::create_directories(dest);
  L()->StartRoutine(L()->CopyFileToDesPath(src, "big.bin", dest, 0.5f));
  // The first chunk went at once; one more each frame.
  const float chunk = 0.5f * 5242880.0f / 12582912.0f;
  EXPECT_NEAR(L()->ProcessBarFill(), chunk, 1e-6f);
  Step();
  EXPECT_NEAR(L()->ProcessBarFill(), 2 * chunk, 1e-6f);
  EXPECT_LT(fs::file_size(dest + "big.bin"), 12582912u);
  Step();
  EXPECT_NEAR(L()->ProcessBarFill(), 0.5f, 1e-6f);
  // One more frame after the last chunk lets the routine finish and the file be closed; the full
  // size is checked only then.
  Step();
  EXPECT_EQ(fs::file_size(dest + "big.bin"), 12582912u);
}

// The version request runs beside the frames: while the server holds its
// answer the launcher keeps stepping with one request out, and goes on as
// soon as the answer comes.
TEST_F(LauncherTest, ASlowVersionAnswerDoesNotStopTheFrames) {
  HostileHttpServer slow;
  slow.SetText("SerResVersion.data", kVersionFile);
  GameBootOptions o = Opts();
  o.resourceServer = slow.baseUrl() + "held/";
  ASSERT_TRUE(BootGame(o));
  // Frames without waiting for the answer, until the server holds the request.
  for (int i = 0; i < 30 * 2; ++i) engine::World::Get().Step(kFrame);
  // The request travels in real time, so this waits up to about five seconds for it to reach the
  // server while no frames run.
  for (int ms = 0; ms < 5000 && slow.Requests("/held/SerResVersion.data") == 0; ++ms)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Another two seconds of game time, as long as the retry interval: the request still out must
  // keep a second one from being sent, and the text must not turn to the connection error.
  for (int i = 0; i < 30 * 2; ++i) engine::World::Get().Step(kFrame);
  EXPECT_EQ(State(), LuancherState_StartVerify);
  EXPECT_EQ(slow.Requests("/held/SerResVersion.data"), 1);
  EXPECT_EQ(L()->StatusText(), "校验游戏资源，请稍候...");
  slow.Release();
  ASSERT_TRUE(RunLauncher());
  EXPECT_TRUE(HandedOver());
  EXPECT_EQ(GameMain::Instance()->GetResVersion(), "2024");
}

// An endless or giant version file is refused at its cap and retried like
// any unreadable one.
TEST_F(LauncherTest, AnEndlessVersionFileIsRefusedAtItsCap) {
  HostileHttpServer hostile;
  for (const char* kind : {"endless/", "huge/"}) {
    SCOPED_TRACE(kind);
    log_.clear();
    // Booted by hand, because RestartLauncher would use the address of the fixture's own server.
    ShutdownGame();
    engine::World::Reset();
    GameBootOptions o = Opts();
    o.resourceServer = hostile.baseUrl() + kind;
    ASSERT_TRUE(BootGame(o));
    ASSERT_TRUE(StepUntil([&] { return L()->StatusText() == "连接异常，请检查网络..."; }, 30 * 3));
    EXPECT_EQ(State(), LuancherState_StartVerify);
    EXPECT_TRUE(Logged("larger than 16384 bytes"));
  }
}

namespace {

// The real csv bundle with its tips table cut to a row that cannot be read.
std::map<std::string, std::string> CsvEntriesWithABrokenTable() {
  std::map<std::string, std::string> entries;
  int err = 0;
  zip_t* za = zip_open((std::string(FIRESTATION_PACKAGE_DIR) + "/bundles/csv.resource").c_str(), ZIP_RDONLY, &err);
  if (!za) return entries;
  for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
    zip_stat_t st;
    zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st);
    std::string data(static_cast<std::size_t>(st.size), '\0');
    zip_file_t* f = zip_fopen_index(za, static_cast<zip_uint64_t>(i), 0);
    zip_fread(f, data.data(), data.size());
    zip_fclose(f);
    entries[st.name] = data;
  }
  zip_discard(za);
  // Two header rows, then a data row with one of its three columns.
  entries["TipsCsv.txt"] = "TipsID,TipsTitle,TipsText\n文字ID,标题,文字\n1001\n";
  return entries;
}

}  // namespace

// A damaged bundle in the data folder is never mended by the unpack's
// version: a bundle or table error at the hand-over unpacks the shipped
// archive again, once, and the game starts.
// A new archive brings the kept inflated bundles up to date: the forms of
// bundles it no longer ships go (a crash's temporaries with them), those of
// its own bundles, of downloaded and of open ones stay; one that will not go
// is a log line, and the start goes on.
TEST_F(LauncherTest, ANewArchiveDropsTheKeptFormsOfBundlesItNoLongerShips) {
  BootLauncher();
  ASSERT_TRUE(RunLauncher());
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  const std::string ready = GameDefine::AppPersistentDataPath() + "BundleReady/";
  // The inode tells whether a file is still the same one: a form written to a temporary and
  // renamed into place would have another number, even with equal content. 0 means the file does
  // not exist.
  const auto inode = [](const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : ino_t{0};
  };
  const ino_t uiForm = inode(ready + "ui.resource.ready");
  ASSERT_NE(uiForm, ino_t{0}) << "the game's start keeps its bundles inflated";
  for (const char* name : {"gone.resource.ready", "gone.resource.ready.tmp", "fetched.resource.ready",
                           "open.resource.ready", "notes.txt"})
    std::ofstream(ready + name) << "kept";
  // A folder with something in it under a name that is due for removal: a plain remove fails on
  // it.
  fs::create_directories(ready + "stuck.resource.ready/inside");
  // The old bundle itself is still on disk, so what counts has to be the new archive's contents
  // and not the files in the bundle folder.
  std::ofstream(GameDefine::AssetBundleSavePath() + "gone.resource") << "an earlier archive's bundle";

  // Differs from the version stored by the first start, which is what sets off the unpack and with
  // it the clearing of the kept forms.
  SetZipResVer("1001");
  RestartLauncher();
  // The version table marks the bundle as downloaded, and the bundle manager below marks one as
  // open. Both are filled after the restart, which sets up new state, and before the first frame.
  CGameDataMgr::Instance().LocalABVerDataMgr.LocalABVersionDictionary.Add(
      "fetched.resource", std::make_unique<LocalABVersion>("fetched.resource", 3));
  AssetBundleRef open;
  open.assetBundle = engine::AssetBundle::FromEntries("open.resource", {});
  ASSERT_TRUE(AssetBundleManager::AddAssetBundle("open.resource", std::move(open)));
  log_.clear();
  ASSERT_TRUE(RunLauncher());
  ASSERT_TRUE(HandedOver());
  EXPECT_EQ(Local("UnzipVer"), "1001");
  EXPECT_FALSE(fs::exists(ready + "gone.resource.ready"));
  EXPECT_FALSE(fs::exists(ready + "gone.resource.ready.tmp"));
  // notes.txt stays because it has neither of the endings used for kept forms.
  for (const char* kept : {"fetched.resource.ready", "open.resource.ready", "notes.txt", "stuck.resource.ready"})
    EXPECT_TRUE(fs::exists(ready + kept)) << kept;
  EXPECT_EQ(inode(ready + "ui.resource.ready"), uiForm) << "a shipped bundle's form was made anew";
  EXPECT_TRUE(Logged("stuck.resource.ready cannot be removed"));
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
}

// The first start leaves good bundles and a matching version. Each case then breaks a bundle that
// the version check alone would accept, so the damage shows at the hand-over and the archive has
// to be unpacked a second time there.
TEST_F(LauncherTest, ABundleOrTableErrorUnpacksTheArchiveAgainOnce) {
  struct Case {
    const char* what;
    std::function<void()> breakIt;
  } cases[] = {
      {"table error",
       [] { ASSERT_TRUE(WriteTestZip(GameDefine::AssetBundleSavePath() + "csv.resource", CsvEntriesWithABrokenTable())); }},
      {"damaged bundle",
       [] { std::ofstream(GameDefine::AssetBundleSavePath() + "ui.resource", std::ios::trunc) << "PK not really"; }},
  };
  BootLauncher();
  ASSERT_TRUE(RunLauncher());
  ASSERT_TRUE(HandedOver());
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.breakIt();
    RestartLauncher();
    log_.clear();
    ASSERT_TRUE(RunLauncher());
    EXPECT_TRUE(HandedOver());
    EXPECT_TRUE(Logged("the shipped archive is unpacked again"));
    // After the hand-over the launcher is either gone or switched off.
    EXPECT_FALSE(L() && L()->enabled());
  }
}

// When the shipped archive itself is broken, the launcher says so and lets
// the player quit; it never sits on its checking text.
TEST_F(LauncherTest, AnArchiveThatStaysBrokenShowsTheErrorAndQuits) {
  std::map<std::string, std::string> entries;
  ASSERT_TRUE(engine::ExtractZip(std::string(FIRESTATION_PACKAGE_DIR) + "/Res.zip", package_.str() + "unpacked").ok);
  for (auto& e : fs::directory_iterator(package_.str() + "unpacked"))
    entries[e.path().filename().string()] = ReadWholeFile(e.path().string());
  entries["csv.resource"] = ReadWholeFile(data_.str() + "none");  // empty: no archive at all
  ASSERT_TRUE(WriteTestZip(package_.str() + "Res.zip", entries));

  BootLauncher();
  ASSERT_TRUE(RunLauncher());
  EXPECT_FALSE(HandedOver());
  EXPECT_EQ(L()->StatusText(), "游戏出现错误，停止运行");
  EXPECT_TRUE(Logged("the shipped archive is unpacked again"));
  EXPECT_TRUE(Logged("still damaged after a fresh unpack"));
  // Quitting is left to the player: the world is asked to quit by the button and not by the error
  // itself.
  EXPECT_FALSE(engine::World::Get().quitRequested());
  ASSERT_TRUE(PressLauncherButton("ErrorPop/ImageBG/ButtonQuit"));
  EXPECT_TRUE(engine::World::Get().quitRequested());
}

// The local settings file as an editor or a filled disk leaves it: marks
// before the first header keep the consent; a file far larger than settings
// ever are is refused (named in the log) and left as it is.
TEST_F(LauncherTest, TheLocalSettingsFileKeepsItsConsentThroughMarksAndIsRefusedWhenHuge) {
  const std::string local = data_.str() + "LocalResVersion.data";
  const std::string settings = "[AppConfig]\nLocalResVer=2024\nUnzipVer=1000\nAppFirstRun=0\nAgreePrivacy=1\n";
  std::ofstream(local, std::ios::binary) << "\xEF\xBB\xBF\xEF\xBB\xBF" << settings;
  RestartLauncher(false);
  ASSERT_TRUE(RunLauncher());
  EXPECT_TRUE(HandedOver()) << "the consent was read: no popup to answer";
  const std::string written = ReadWholeFile(local);
  // First and last match coincide, so the rewritten file has one header. Had the marks hidden the
  // header, the launcher would have added a second section beside it.
  EXPECT_EQ(written.find("[AppConfig]"), written.rfind("[AppConfig]")) << written;

  std::string huge = settings;
  // One byte over the limit, with the settings intact at the front, so the size is the one reason
  // to refuse the file.
  huge.resize(engine::IniFile::kMaxFileSize + 1, ';');
  std::ofstream(local, std::ios::binary | std::ios::trunc) << huge;
  // Set up before the restart, since the file may be read during the boot itself.
  LogCapture log;
  RestartLauncher(false);
  Step(30);
  EXPECT_TRUE(log.Has("INI file " + local + " is larger than 64 KiB: refused as damaged")) << log.text();
  EXPECT_TRUE(L()->IsPolicyPopShown()) << "a refused file holds no consent";
  // Compared byte for byte: a refused file must not be replaced by default settings.
  EXPECT_EQ(ReadWholeFile(local), huge);
}
