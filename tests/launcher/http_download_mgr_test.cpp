// The download queue against the resource server with faults, and the
// bundle-version decision on real files.
#include "launcher/http_download_mgr.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <thread>

#include "core/game_define.h"
#include "data/game_data_mgr.h"
#include "engine/http_server/file_server.h"
#include "engine/log/log.h"
#include "launcher/res_version_compare_update.h"
#include "support/hostile_http_server.h"
#include "support/read_file.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The bytes depend on both position and seed, so a file put together from the wrong offset, or
// from another seed's data, does not compare equal. The i / 251 term breaks the 256-byte period of
// i * 131: with seed 1, byte 0 is 7, while byte 256 is 33536 + 7 + 1, masked to 8.
std::string Pattern(std::size_t n, unsigned seed) {
  std::string s(n, '\0');
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 131 + seed * 7 + i / 251) & 0xFF);
  return s;
}

// Creates missing parent folders first, since opening the stream would not. The stream is a
// temporary, so it is flushed and closed at the end of its statement and the whole file is
// readable once this returns. An existing file is replaced.
void Write(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}


// Polls the condition every 2 ms on the calling thread. The steady clock keeps the limit
// independent of changes to the system time.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::milliseconds(10000)) {
  const auto end = Clock::now() + limit;
  while (Clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // One last look, for a condition that came true during the final sleep. Even a limit of zero
  // gets this single check.
  return done();
}

// Downloads run beside the test, so a test queues work and then polls shared state until it
// settles. The managers are singletons; they are reset before and after each test so that queued
// files and recorded versions do not carry over.
class HttpDownloadMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HttpDownloadMgr::ResetInstance();
    CGameDataMgr::ResetInstance();
    GameDefine::SetAppPersistentDataPath(data_.str());
    // A failed start ends SetUp here, and googletest then skips the test body but still runs
    // TearDown. The server has to be up before its address is passed to GameDefine below.
    ASSERT_TRUE(server_.Start(served_.str(), "/Game_Res/vemko/Android/"));
    GameDefine::SetLuancherURL(server_.baseUrl());
    // Short pauses keep the retries quick: doubling from 5 ms gives 5, 10, 20 and 40 ms, and the
    // ceiling holds it at 40 from there on.
    HttpDownloadMgr::Instance().SetRetryPause(std::chrono::milliseconds(5), std::chrono::milliseconds(40));
    token_ = engine::Log::Subscribe([this](const engine::LogEntry& e) {
      std::lock_guard lock(m_);
      log_.push_back(e.message);
    });
  }
  void TearDown() override {
    // The download manager goes first, while the server, the log list and the data manager that a
    // running transfer uses are still there.
    HttpDownloadMgr::ResetInstance();
    server_.Stop();
    // The callback uses m_ and log_, which are destroyed before token_ because members go in
    // reverse order of declaration. The subscription therefore has to end here and cannot be left
    // to the destructor.
    token_.Reset();
    CGameDataMgr::ResetInstance();
  }
  bool Logged(const std::string& part) {
    std::lock_guard lock(m_);
    for (const auto& l : log_)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  std::string Bundles() const { return GameDefine::AssetBundleSavePath(); }
  void Queue(const std::string& name, std::uint32_t ver, std::uint8_t group = HttpDownloadMgr::NoGroup) {
    HttpDownloadMgr::Instance().RequestDownload(GameDefine::LuancherURL(), Bundles(), name, ver, group);
  }
  static bool Over() { return DownLoadProcessMgr::Instance().IsDownLoadOver.load(); }
  // Returns 0 when the table has no entry, so the tests use versions from 1 up. The pointer leads
  // into a table that a finishing download also changes, so the version is copied out while the
  // lock is held.
  std::uint32_t LocalVersion(const std::string& name) {
    std::lock_guard lock(DownloadStateLock());
    const LocalABVersion* v = CGameDataMgr::Instance().LocalABVerDataMgr.GetLocalABVersion(name);
    return v ? v->version : 0;
  }

  TempDir data_, served_;
  engine::http::FileServer server_;
  engine::LogToken token_;
  std::mutex m_;
  std::vector<std::string> log_;
};

// The first answer breaks off after 40000 of 100000 bytes. The retry has to ask for the remaining
// 60000 and append them to the partial file, which disappears from its .download name once the
// file is complete.
TEST_F(HttpDownloadMgrTest, ACutTransferResumesByRangeAndEndsByteIdentical) {
  const std::string bytes = Pattern(100000, 1);
  Write(served_.path() / "ui.resource", bytes);
  engine::http::PathFault cut;
  cut.cutAfter = 40000;
  server_.SetPathFault("ui.resource", cut);
  Queue("ui.resource", 4);
  ASSERT_TRUE(WaitUntil(Over));
  EXPECT_EQ(ReadWholeFile(Bundles() + "ui.resource"), bytes);
  EXPECT_FALSE(fs::exists(Bundles() + "ui.resource.download"));
  const auto requests = server_.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].range, "");
  // Range offsets count from zero, so 40000 names the first byte not yet received.
  EXPECT_EQ(requests[1].range, "bytes=40000-");
  auto& p = DownLoadProcessMgr::Instance();
  EXPECT_EQ(p.FileLength.load(), 100000);
  // The resumed bytes add to the 40000 already counted. Counting the first part again would give
  // 140000 and a percentage above 100.
  EXPECT_EQ(p.DownLength.load(), 100000);
  EXPECT_EQ(p.GetDownloadPercent(), 100u);
  // Checked straight after the wait, so the version has to be in the table, and in its file,
  // before the over flag rises.
  EXPECT_EQ(LocalVersion("ui.resource"), 4u);
  EXPECT_EQ(ReadWholeFile(data_.path() / GameDefine::LocalAssetbundleVersionDataFile), "ui.resource,4\r\n");
  EXPECT_FALSE(HttpDownloadMgr::Instance().bDownloadError());
  EXPECT_FALSE(HttpDownloadMgr::Instance().isDownloading());
}

// The retry asks for a range but is answered with the whole body from byte 0. The partial file has
// to be discarded then: appending would leave 140000 bytes, the first 40000 of them twice. The
// progress count has to start over as well.
TEST_F(HttpDownloadMgrTest, AServerIgnoringRangeStillGivesTheRightFile) {
  const std::string bytes = Pattern(100000, 2);
  Write(served_.path() / "csv.resource", bytes);
  engine::http::PathFault f;
  f.cutAfter = 40000;
  f.ignoreRange = true;
  server_.SetPathFault("csv.resource", f);
  Queue("csv.resource", 7);
  ASSERT_TRUE(WaitUntil(Over));
  EXPECT_EQ(ReadWholeFile(Bundles() + "csv.resource"), bytes);
  EXPECT_EQ(server_.Requests().back().range, "bytes=40000-");
  EXPECT_EQ(DownLoadProcessMgr::Instance().DownLength.load(), 100000);
}

TEST_F(HttpDownloadMgrTest, QueuedFilesRunInOrderWithTheirVersionsAndGroups) {
  Write(served_.path() / "a.resource", Pattern(3000, 3));
  Write(served_.path() / "b.resource", Pattern(5000, 4));
  Write(served_.path() / "c.resource", Pattern(10, 5));
  auto& groups = CGameResDownloadMgr::Instance();
  // The names are registered under the group before they are queued, so the group knows its full
  // list when the first of its files finishes.
  groups.AddGameResDownloadDic(9, "a.resource");
  groups.AddGameResDownloadDic(9, "b.resource");
  EXPECT_TRUE(groups.isGameResDownloading(9));
  Queue("a.resource", 2, 9);
  Queue("b.resource", 3, 9);
  Queue("c.resource", 1);
  ASSERT_TRUE(WaitUntil(Over));
  EXPECT_EQ(DownLoadProcessMgr::Instance().TakeDownloadOverFileNames(),
            (std::vector<std::string>{"a.resource", "b.resource", "c.resource"}));
  // Taking the names also empties the list, so a second call finds nothing to report twice.
  EXPECT_TRUE(DownLoadProcessMgr::Instance().TakeDownloadOverFileNames().empty());
  EXPECT_EQ(ReadWholeFile(data_.path() / GameDefine::LocalAssetbundleVersionDataFile),
            "a.resource,2\r\nb.resource,3\r\nc.resource,1\r\n");
  const auto req = server_.Requests();
  ASSERT_EQ(req.size(), 3u);
  EXPECT_NE(req[0].path.find("a.resource"), std::string::npos);
  EXPECT_NE(req[2].path.find("c.resource"), std::string::npos);
  // The per-file bar: the last file's figures alone.
  EXPECT_EQ(DownLoadProcessMgr::Instance().FileLength.load(), 10);
  EXPECT_FALSE(groups.isGameResDownloading(9));
  EXPECT_TRUE(groups.isGameResHaveDownOver(9));
  EXPECT_TRUE(groups.isAllGameResHaveDownOver());
  // Two entries for three finished files: c.resource was queued without a group and is not counted
  // here.
  EXPECT_EQ(groups.DownloadOverbundleInfos().size(), 2u);
  EXPECT_TRUE(Logged("下载队列资源下载完成，GameID:9"));

  // A file queued after the end starts again.
  Queue("a.resource", 5);
  // The over flag is already true from the first batch and would end the wait at once. The version
  // goes from 2 to 5 only when the second transfer is recorded.
  ASSERT_TRUE(WaitUntil([&] { return LocalVersion("a.resource") == 5; }));
}

TEST_F(HttpDownloadMgrTest, ProgressFigures) {
  auto& p = DownLoadProcessMgr::Instance();
  p.InitLoadProcess();
  EXPECT_EQ(p.GetDownloadFileTotalLength(), 976562);
  EXPECT_EQ(p.GetDownloadPercent(), 0u);
  p.SetDownloadFileLength(200000);
  p.AddDownloadFileLength(50000);
  EXPECT_EQ(p.GetDownloadPercent(), 25u);
  EXPECT_FLOAT_EQ(p.GetDownloadProcess(), 0.25f);
  // The length figures are in units of 1024 bytes, rounded down: 50000 / 1024 is 48.8 and gives
  // 48, 200000 / 1024 is 195.3 and gives 195. The percentage is taken from the bytes: 50000 of
  // 200000 is 25.
  EXPECT_EQ(p.GetDownloadFileCurLength(), 48);
  EXPECT_EQ(p.GetDownloadFileTotalLength(), 195);
  p.SetDownloadFileLength(0);  // an empty file never divides
  EXPECT_EQ(p.GetDownloadPercent(), 0u);
  EXPECT_EQ(p.GetDownloadProcess(), 0.0f);
  // The over flag compares the names reported with the files counted: after "x" it is one of two
  // and stays false, after "y" two of two.
  p.AddDownFileCount(2);
  p.AddDownloadOverFileName("x");
  EXPECT_FALSE(p.IsDownLoadOver.load());
  p.AddDownloadOverFileName("y");
  EXPECT_TRUE(p.IsDownLoadOver.load());
}

TEST_F(HttpDownloadMgrTest, FaultsAreRetriedAndNeverDestroyTheGoodCopy) {
  const std::string good = "the good copy";
  Write(Bundles() + "ui.resource", good);
  Write(served_.path() / "ui.resource", Pattern(20000, 6));
  // No Content-Length: a failure, retried, the good copy untouched.
  engine::http::PathFault noLength;
  noLength.noContentLength = true;
  server_.SetPathFault("ui.resource", noLength);
  Queue("ui.resource", 2);
  // A second request means the first answer was already judged a failure, so the error flag and
  // the log line can be checked without a further wait.
  ASSERT_TRUE(WaitUntil([&] { return server_.RequestCount("ui.resource") >= 2; }));
  EXPECT_TRUE(HttpDownloadMgr::Instance().bDownloadError());
  EXPECT_TRUE(Logged("declares no Content-Length"));
  EXPECT_EQ(ReadWholeFile(Bundles() + "ui.resource"), good);
  // 0 is the version of a missing entry: a failed transfer records nothing.
  EXPECT_EQ(LocalVersion("ui.resource"), 0u);
  // Then 404 three times: still retrying; then the file.
  engine::http::PathFault missing;
  missing.status = 404;
  missing.statusCount = 3;
  // The fault is swapped while the retries go on, so the file queued above is the one that finally
  // arrives; nothing is queued again.
  server_.SetPathFault("ui.resource", missing);
  ASSERT_TRUE(WaitUntil(Over));
  EXPECT_EQ(ReadWholeFile(Bundles() + "ui.resource"), Pattern(20000, 6));
  EXPECT_EQ(LocalVersion("ui.resource"), 2u);
  EXPECT_TRUE(Logged("HTTP status 404"));
}

// The server holds its answer for 2.5 s against a read timeout of 1 s, so the client gives up
// first. The fault stays until the error flag shows, then it is cleared and the next try succeeds.
TEST_F(HttpDownloadMgrTest, AStalledServerTimesOutAndIsRetried) {
  HttpDownloadMgr::Instance().SetReadTimeoutSeconds(1);
  Write(served_.path() / "Android", Pattern(1000, 7));
  engine::http::PathFault stall;
  stall.stallMs = 2500;
  server_.SetPathFault("Android", stall);
  Queue("Android", 1);
  ASSERT_TRUE(WaitUntil([&] { return HttpDownloadMgr::Instance().bDownloadError(); }));
  server_.SetPathFault("Android", {});
  ASSERT_TRUE(WaitUntil(Over));
  EXPECT_EQ(ReadWholeFile(Bundles() + "Android"), Pattern(1000, 7));
}

TEST_F(HttpDownloadMgrTest, DownFileWritesWholeFilesOnly) {
  Write(served_.path() / "ServerAssetbundleCsv.data", "id,name\r\n");
  EXPECT_TRUE(HttpDownloadMgr::DownFile(GameDefine::LuancherURL(), data_.str(), "ServerAssetbundleCsv.data"));
  EXPECT_EQ(ReadWholeFile(data_.path() / "ServerAssetbundleCsv.data"), "id,name\r\n");
  // The 9 is the size of the file, written straight after its name: seven characters and CR LF.
  EXPECT_TRUE(Logged("下载文件" + GameDefine::LuancherURL() + "ServerAssetbundleCsv.data9"));
  // An error answer leaves no file, and keeps an old one.
  EXPECT_FALSE(HttpDownloadMgr::DownFile(GameDefine::LuancherURL(), data_.str(), "missing.data"));
  EXPECT_FALSE(fs::exists(data_.path() / "missing.data"));
  EXPECT_TRUE(Logged("HttpDownFile connect failed:" + GameDefine::LuancherURL() + "missing.data"));
  // The target exists by now, so this checks that an error answer is not written over it.
  server_.SetForcedStatus(500);
  EXPECT_FALSE(HttpDownloadMgr::DownFile(GameDefine::LuancherURL(), data_.str(), "ServerAssetbundleCsv.data"));
  EXPECT_EQ(ReadWholeFile(data_.path() / "ServerAssetbundleCsv.data"), "id,name\r\n");
}

// Compares the server's version of each bundle with the local one and with the file on disk. Equal
// versions are enough only if the file is there: same.resource is 3 against 3 and present,
// gone.resource is 3 against 3 but absent and has to be fetched. unknown.resource has a file but
// no local version, which also means a download.
TEST_F(HttpDownloadMgrTest, VersionDecisionTableOnRealFiles) {
  // Server table: header rows, a BOM, CR LF lines.
  Write(served_.path() / "ServerAssetbundleCsv.data",
        "\xEF\xBB\xBFid,name,ver,md5,desc\r\n编号,名称,版本,校验,说明\r\n"
        "1,same.resource,3,00000000000000000000000000000000,a\r\n"
        "2,gone.resource,3,00000000000000000000000000000000,b\r\n"
        "3,newer.resource,4,00000000000000000000000000000000,c\r\n"
        "4,newer-gone.resource,4,00000000000000000000000000000000,d\r\n"
        "5,unknown.resource,2,00000000000000000000000000000000,e\r\n");
  Write(data_.path() / GameDefine::LocalAssetbundleVersionDataFile,
        "same.resource,3\r\ngone.resource,3\r\nnewer.resource,3\r\nnewer-gone.resource,3\r\n");
  for (const char* name : {"same.resource", "newer.resource", "unknown.resource"}) Write(Bundles() + name, "old");
  CResVersionCompareUpdate::LoadVersionTables();  // fetches the server table: it is missing
  ASSERT_TRUE(fs::exists(data_.path() / "ServerAssetbundleCsv.data"));
  struct Row {
    const char* name;
    bool download;
  };
  for (const Row& r : {Row{"same.resource", false}, Row{"gone.resource", true}, Row{"newer.resource", true},
                       Row{"newer-gone.resource", true}, Row{"unknown.resource", true}}) {
    EXPECT_EQ(CResVersionCompareUpdate::CompareABVersionAndUpdate(r.name, false, 255), r.download) << r.name;
  }
  // A name that the server table lacks is not downloaded; it is reported in the log.
  EXPECT_FALSE(CResVersionCompareUpdate::CompareABVersionAndUpdate("nowhere.resource", false, 255));
  EXPECT_TRUE(Logged("服务器资源表上无此资源，请检查：nowhere.resource"));
  // The blocking downloads failed (the server has no such bundles): the
  // table keeps the old versions, and the stale newer copy was removed.
  EXPECT_EQ(LocalVersion("newer.resource"), 3u);
  EXPECT_FALSE(fs::exists(Bundles() + "newer.resource"));
  EXPECT_EQ(ReadWholeFile(Bundles() + "same.resource"), "old");
  EXPECT_EQ(CResVersionCompareUpdate::CheckGameResNeedDownORUpdate(3), 0);

  // Queued: the new version is recorded when the file arrives.
  Write(served_.path() / "newer.resource", Pattern(500, 8));
  EXPECT_TRUE(CResVersionCompareUpdate::CompareABVersionAndUpdate("newer.resource", true, 255));
  ASSERT_TRUE(WaitUntil(Over));
  EXPECT_EQ(LocalVersion("newer.resource"), 4u);
}

// An empty table must not replace an existing file, or a start that loaded nothing would wipe the
// recorded versions. Setting a version writes the file at once and leaves no temporary beside it.
TEST_F(HttpDownloadMgrTest, VersionTableFiles) {
  auto& local = CGameDataMgr::Instance().LocalABVerDataMgr;
  const fs::path file = data_.path() / GameDefine::LocalAssetbundleVersionDataFile;
  local.WriteLocalABVersionDataToFile();  // empty: nothing written
  EXPECT_FALSE(fs::exists(file));
  Write(file, "keep me");
  local.WriteLocalABVersionDataToFile();
  EXPECT_EQ(ReadWholeFile(file), "keep me");
  fs::remove(file);
  EXPECT_TRUE(local.SetLocalABVersion("csv.resource", 7));
  EXPECT_EQ(ReadWholeFile(file), "csv.resource,7\r\n");
  EXPECT_FALSE(fs::exists(file.string() + ".tmp"));

  // The first two lines are headers, so a table of just those two loads as empty.
  Write(data_.path() / "ServerAssetbundleCsv.data", "id,name,ver,md5,desc\r\nh2\r\n");
  auto& server = CGameDataMgr::Instance().SerABVerDataMgr;
  server.LoadServerABVerDataFile();
  EXPECT_TRUE(server.ABDataDictionary.empty());
}

// The pause is first * 2^(failures - 1), held at the ceiling: the fifth failure gives 1000 * 16 =
// 16000 ms, the sixth would give 32000 and gets 30000. With a ceiling of ms::max(), 40 failures
// still give an exact 2^39, while 70 would need 2^69, which 64 bits cannot hold, and get the
// ceiling. A first pause above the ceiling is cut to it, and zero stays zero.
TEST(HttpDownloadRetryTest, PauseScheduleDoublesUpToItsCeiling) {
  using ms = std::chrono::milliseconds;
  struct Row {
    int failures;
    ms first, ceiling, pause;
  };
  for (const Row& r : {Row{1, ms(1000), ms(30000), ms(1000)}, Row{2, ms(1000), ms(30000), ms(2000)},
                       Row{3, ms(1000), ms(30000), ms(4000)}, Row{5, ms(1000), ms(30000), ms(16000)},
                       Row{6, ms(1000), ms(30000), ms(30000)}, Row{7, ms(1000), ms(30000), ms(30000)},
                       // Far past the point where doubling would overflow.
                       Row{64, ms(1000), ms(30000), ms(30000)}, Row{100000, ms(1000), ms(30000), ms(30000)},
                       Row{70, ms(1), ms::max(), ms::max()}, Row{40, ms(1), ms::max(), ms(std::int64_t{1} << 39)},
                       Row{1, ms(5000), ms(40), ms(40)}, Row{1, ms(0), ms(40), ms(0)}}) {
    EXPECT_EQ(HttpDownloadMgr::RetryPause(r.failures, r.first, r.ceiling), r.pause)
        << r.failures << " failures, first " << r.first.count() << " ms";
  }
}

// A server declaring a file no bundle can be, and a disk that refuses the
// bytes: each is given up after the tries allowed, told, and leaves no
// partial file behind.
TEST_F(HttpDownloadMgrTest, ATebibyteDeclarationAndARefusedWriteAreGivenUp) {
  HttpDownloadMgr::Instance().SetMaxTries(3);
  HostileHttpServer hostile;
  HttpDownloadMgr::Instance().RequestDownload(hostile.baseUrl() + "tib/", Bundles(), "ui.resource", 4, 255);
  ASSERT_TRUE(WaitUntil([] { return HttpDownloadMgr::Instance().bDownloadFailed(); }));
  EXPECT_EQ(hostile.Requests("/tib"), 3);
  // 1099511627776 is 1024^4, one tebibyte. The declared length alone has to be enough for the
  // refusal, before a body of that size is received.
  EXPECT_NE(HttpDownloadMgr::Instance().LastFailure().find("1099511627776 bytes, more than the"), std::string::npos);
  EXPECT_TRUE(Logged("download of ui.resource given up after 3 tries"));
  EXPECT_FALSE(fs::exists(Bundles() + "ui.resource.download"));
  EXPECT_FALSE(fs::exists(Bundles() + "ui.resource"));
  EXPECT_FALSE(HttpDownloadMgr::Instance().isDownloading());
  EXPECT_EQ(HttpDownloadMgr::Instance().QueuedFiles(), 0u);
  EXPECT_EQ(LocalVersion("ui.resource"), 0u);

  // The disk takes 64 KiB of a file of 300000 bytes, then refuses.
  Write(served_.path() / "csv.resource", Pattern(300000, 9));
  // Writing past the file size limit raises SIGXFSZ, whose default action ends the process.
  // Ignored, it lets the write fail with an error that the download can report. The served file is
  // written before the limit is lowered, because its 300000 bytes exceed the 65536 allowed.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit small = before;
  small.rlim_cur = 64 << 10;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  Queue("csv.resource", 7);
  EXPECT_FALSE(HttpDownloadMgr::Instance().bDownloadFailed());  // a new request clears it
  const bool gaveUp = WaitUntil([] { return HttpDownloadMgr::Instance().bDownloadFailed(); });
  // The limit holds for the whole process, so it is restored before the assertion: a failing
  // ASSERT returns at once and would leave the limit on for the tests that follow.
  setrlimit(RLIMIT_FSIZE, &before);
  ASSERT_TRUE(gaveUp);
  EXPECT_NE(HttpDownloadMgr::Instance().LastFailure().find("cannot write"), std::string::npos);
  EXPECT_FALSE(fs::exists(Bundles() + "csv.resource.download"));
  EXPECT_EQ(server_.RequestCount("csv.resource"), 3);
  // With room again the same file downloads whole.
  Queue("csv.resource", 7);
  ASSERT_TRUE(WaitUntil(Over));
  EXPECT_EQ(ReadWholeFile(Bundles() + "csv.resource"), Pattern(300000, 9));
}

TEST_F(HttpDownloadMgrTest, ADripBelowTheFloorFails) {
  // With one try allowed the first failure is final, so the test waits for a single slow transfer
  // and no retry pause.
  HttpDownloadMgr::Instance().SetMaxTries(1);
  HttpDownloadMgr::Instance().SetReadTimeoutSeconds(1);
  HostileHttpServer hostile;
  HttpDownloadMgr::Instance().RequestDownload(hostile.baseUrl() + "drip/", Bundles(), "ui.resource", 4, 255);
  ASSERT_TRUE(WaitUntil([] { return HttpDownloadMgr::Instance().bDownloadFailed(); }));
  EXPECT_TRUE(Logged("download of ui.resource given up after 1 tries"));
  EXPECT_FALSE(fs::exists(Bundles() + "ui.resource"));
}

// What an earlier run left at the partial name is not this run's download:
// the file starts over with a plain request.
TEST_F(HttpDownloadMgrTest, APartialLeftByAnEarlierRunIsNotResumed) {
  const std::string bytes = Pattern(100000, 10);
  Write(served_.path() / "ui.resource", bytes);
  // Had these 40000 bytes been taken up, the request would have carried a range and the result
  // would have mixed two patterns.
  Write(Bundles() + "ui.resource.download", Pattern(40000, 11));  // another version's start
  Queue("ui.resource", 4);
  ASSERT_TRUE(WaitUntil(Over));
  EXPECT_EQ(ReadWholeFile(Bundles() + "ui.resource"), bytes);
  const auto requests = server_.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].range, "");

  // One left behind this run's cut transfer of another file is not either.
  Write(served_.path() / "csv.resource", Pattern(50000, 12));
  Write(Bundles() + "csv.resource.download", Pattern(20000, 13));
  engine::http::PathFault cut;
  cut.cutAfter = 0;
  // One 503 forces a retry within this run. The retry must not take the 20000 bytes found on disk
  // for its own progress, so its range has to be empty too.
  cut.status = 503;
  cut.statusCount = 1;
  server_.SetPathFault("csv.resource", cut);
  Queue("csv.resource", 2);
  // The over flag may still be set from ui.resource, so the wait is on the recorded version.
  ASSERT_TRUE(WaitUntil([&] { return LocalVersion("csv.resource") == 2; }));
  EXPECT_EQ(ReadWholeFile(Bundles() + "csv.resource"), Pattern(50000, 12));
  for (const auto& r : server_.Requests()) EXPECT_EQ(r.range, "") << r.path;
}

}  // namespace
