/*
 * Downloads queued files one at a time on a worker thread and records progress and finished groups
 * for other threads. RequestDownload queues a file and starts or wakes the worker. Worker fetches
 * the head of the queue into a partial file, retries or resumes it, then renames it and calls
 * DownloadEnd, or calls GiveUp after too many failures. The queue and group lists share one
 * recursive lock, which the worker releases during a transfer. DownFile stands apart: it fetches a
 * single file on the caller's thread without touching the queue.
 */
#include "launcher/http_download_mgr.h"

#include <algorithm>
#include <filesystem>

#include "core/single_instance.h"
#include "data/game_data_mgr.h"
#include "engine/files/whole_file.h"
#include "engine/log/log.h"
#include "engine/net/http_client.h"
#include "engine/net/http_file_download.h"

namespace fs = std::filesystem;

// The local bundle-version table's own lock: its writes from any thread and
// the downloader's state are kept under one.
std::recursive_mutex& DownloadStateLock() { return CLocalABVerDataMgr::TableLock(); }

namespace {

// The three records share one reset; the worker reaches them under the lock.
constexpr SingleInstanceResets::Reset kDownloadReset = &HttpDownloadMgr::ResetInstance;

// The parts are joined without a separator, so SavePath must end in a slash: "res/" and "a.bin"
// give "res/a.bin.download".
std::string PartialPath(const HttpDownloadMgr::DownloadFileInfo& f) { return f.SavePath + f.FileName + ".download"; }

// Gives -1 when the size cannot be read, for instance for a missing file, which Worker's partial >
// 0 test then treats as nothing to resume.
std::int64_t FileSize(const std::string& path) {
  std::error_code ec;
  const auto n = fs::file_size(path, ec);
  return ec ? -1 : static_cast<std::int64_t>(n);
}

}  // namespace

// --- progress record ------------------------------------------------------------

DownLoadProcessMgr& DownLoadProcessMgr::Instance() {
  std::lock_guard lock(DownloadStateLock());
  return SingleInstance<DownLoadProcessMgr>::Get(kDownloadReset, ResetStage::Worker);
}

float DownLoadProcessMgr::GetDownloadProcess() const {
  const std::int64_t total = FileLength.load();
  // An unknown or zero length reads as no progress and is never divided by.
  if (total <= 0) return 0.0f;
  return static_cast<float>(static_cast<double>(DownLength.load()) / static_cast<double>(total));
}

std::uint32_t DownLoadProcessMgr::GetDownloadPercent() {
  const std::int64_t total = FileLength.load();
  double pct = total <= 0 ? 0.0 : static_cast<double>(DownLength.load()) / static_cast<double>(total) * 100.0;
  pct = std::clamp(pct, 0.0, 100.0);
  // The cast cuts off the fraction: 199 of 200 bytes is 99.5 and gives 99. The clamp above keeps
  // the value in range for the unsigned cast.
  downPercent = static_cast<std::uint32_t>(pct);
  return downPercent;
}

void DownLoadProcessMgr::InitLoadProcess() {
  std::lock_guard lock(DownloadStateLock());
  FileLength = UnknownLength;
  DownLength = 0;
  downPercent = 0;
  DownloadingFileCount = 0;
  IsDownLoadOver = false;
  DownloadOverFileNameList.clear();
}

// Resets the figures of one file only. The count of outstanding files and the finished names span
// the whole queue, so they are kept, unlike in InitLoadProcess.
void DownLoadProcessMgr::InitDownloadFileLength(std::uint8_t gameid) {
  IsDownLoadOver = false;
  downPercent = 0;
  CurDownloadGameId = gameid;
  FileLength = UnknownLength;
  DownLength = 0;
}

void DownLoadProcessMgr::AddDownloadOverFileName(const std::string& filename) {
  std::lock_guard lock(DownloadStateLock());
  DownloadOverFileNameList.push_back(filename);
  // fetch_sub returns the count before the subtraction, so 1 means this was the last outstanding
  // file; with 3 outstanding it returns 3 and the batch is not over.
  const std::int32_t before = DownloadingFileCount.fetch_sub(1);
  IsDownLoadOver = before == 1;
}

std::vector<std::string> DownLoadProcessMgr::TakeDownloadOverFileNames() {
  std::lock_guard lock(DownloadStateLock());
  std::vector<std::string> out;
  // The swap empties the record under the lock, so each finished name is handed out once.
  out.swap(DownloadOverFileNameList);
  return out;
}

// --- groups -------------------------------------------------------------------

CGameResDownloadMgr& CGameResDownloadMgr::Instance() {
  std::lock_guard lock(DownloadStateLock());
  return SingleInstance<CGameResDownloadMgr>::Get(kDownloadReset, ResetStage::Worker);
}

// Call this before the file can finish, because a completion for a group without an entry is
// ignored. A name added twice needs two completions, as each one erases a single occurrence.
void CGameResDownloadMgr::AddGameResDownloadDic(std::uint8_t gameid, const std::string& resname) {
  std::lock_guard lock(DownloadStateLock());
  GameResDownloadDic[gameid].push_back(resname);
  engine::Log::Info("游戏资源添加下载，GameID:" + std::to_string(gameid));
}

void CGameResDownloadMgr::DownloadOverGameResCallBack(std::uint8_t id, const std::string& resname) {
  std::lock_guard lock(DownloadStateLock());
  engine::Log::Info("游戏资源下载完成callback，GameID:" + std::to_string(id));
  auto it = GameResDownloadDic.find(id);
  if (it == GameResDownloadDic.end()) return;
  auto& pending = it->second;
  if (auto n = std::find(pending.begin(), pending.end(), resname); n != pending.end()) pending.erase(n);
  DownloadOverbundleInfoList.push_back({id, resname});
  // For a group of two files, the first completion stops here with one name pending; the second
  // goes on, removes the entry and lists the group as finished.
  if (!pending.empty()) return;
  GameResDownloadDic.erase(it);
  DownloadOverGameResIdList.push_back(id);
  engine::Log::Info("下载队列资源下载完成，GameID:" + std::to_string(id));
}

bool CGameResDownloadMgr::isAllGameResHaveDownOver() const {
  std::lock_guard lock(DownloadStateLock());
  return GameResDownloadDic.empty();
}

// Adding new files to a finished group does not take its id off this list, so isGameResDownloading
// can be true for it at the same time.
bool CGameResDownloadMgr::isGameResHaveDownOver(std::uint8_t gameid) const {
  std::lock_guard lock(DownloadStateLock());
  return std::find(DownloadOverGameResIdList.begin(), DownloadOverGameResIdList.end(), gameid) !=
         DownloadOverGameResIdList.end();
}

bool CGameResDownloadMgr::isGameResDownloading(std::uint8_t gameid) const {
  std::lock_guard lock(DownloadStateLock());
  return GameResDownloadDic.count(gameid) != 0;
}

std::vector<std::uint8_t> CGameResDownloadMgr::GetDownloadResGameIdList() const {
  std::lock_guard lock(DownloadStateLock());
  std::vector<std::uint8_t> ids;
  for (const auto& [id, names] : GameResDownloadDic) ids.push_back(id);
  return ids;
}

void CGameResDownloadMgr::GetDownloadResOverGameIdList(std::vector<std::uint8_t>& gamelist) const {
  std::lock_guard lock(DownloadStateLock());
  gamelist = DownloadOverGameResIdList;
}

// Returns a copy made under the lock, so the caller can walk it while the worker adds more.
std::vector<DownloadEndGameAssetbundleInfo> CGameResDownloadMgr::DownloadOverbundleInfos() const {
  std::lock_guard lock(DownloadStateLock());
  return DownloadOverbundleInfoList;
}

// --- the downloader -------------------------------------------------------------

HttpDownloadMgr& HttpDownloadMgr::Instance() {
  std::lock_guard lock(DownloadStateLock());
  // The records first, here on the main thread: the worker then never makes
  // (and registers) one itself.
  DownLoadProcessMgr::Instance();
  CGameResDownloadMgr::Instance();
  return SingleInstance<HttpDownloadMgr>::Get(kDownloadReset, ResetStage::Worker);
}

// Must not be called with the lock held: the worker needs it to finish, and the join would wait
// forever. The two records are dropped last, since the worker uses them until it ends.
void HttpDownloadMgr::ResetInstance() {
  std::unique_ptr<HttpDownloadMgr> old;
  {
    std::lock_guard lock(DownloadStateLock());
    old = SingleInstance<HttpDownloadMgr>::Release();
  }
  old.reset();  // joins the worker outside the lock
  std::lock_guard lock(DownloadStateLock());
  SingleInstance<DownLoadProcessMgr>::Drop();
  SingleInstance<CGameResDownloadMgr>::Drop();
}

HttpDownloadMgr::~HttpDownloadMgr() {
  // Set before taking the lock, so a running transfer, which was given &stop_, can see it at once.
  stop_ = true;
  {
    std::lock_guard lock(DownloadStateLock());
    // Notifying under the lock keeps the signal from falling between the worker's check of stop_
    // and its wait, where it would be lost.
    wake_.notify_all();
  }
  if (worker_.joinable()) worker_.join();
}

void HttpDownloadMgr::SetRetryPause(std::chrono::milliseconds first, std::chrono::milliseconds max) {
  std::lock_guard lock(DownloadStateLock());
  firstPause_ = first;
  // A maximum below the first pause is raised to it: 500 and 100 ms give 500 for both.
  maxPause_ = std::max(first, max);
}

std::size_t HttpDownloadMgr::QueuedFiles() const {
  std::lock_guard lock(DownloadStateLock());
  return DownloadFileList.size();
}

void HttpDownloadMgr::RequestDownload(const std::string& downUrl, const std::string& savePath,
                                      const std::string& fileName, std::uint32_t ver, std::uint8_t resbelonggameid) {
  std::lock_guard lock(DownloadStateLock());
  DownLoadProcessMgr& progress = DownLoadProcessMgr::Instance();
  bDownloadFailed_ = false;
  DownloadFileList.push_back({downUrl, savePath, fileName, ver, resbelonggameid});
  progress.AddDownFileCount(1);
  // A busy worker reaches the new file through the queue. Going on would reset the progress of the
  // file now being transferred.
  if (isDownloading_) return;
  progress.InitDownloadFileLength(resbelonggameid);
  isDownloading_ = true;
  // The thread is created once and sleeps between batches. It cannot look at the queue until this
  // method releases the lock.
  if (!worker_.joinable()) worker_ = std::thread([this] { Worker(); });
  wake_.notify_all();
}

std::chrono::milliseconds HttpDownloadMgr::RetryPause(int failures, std::chrono::milliseconds first,
                                                       std::chrono::milliseconds ceiling) {
  if (first.count() <= 0) return std::chrono::milliseconds(0);
  std::chrono::milliseconds pause = std::min(first, ceiling);
  // Doubles per failure up to the ceiling. With 500 ms first and a ceiling of 3000, failures 1 to
  // 4 give 500, 1000, 2000 and 3000. Comparing with half the ceiling before doubling also avoids
  // overflow.
  for (int i = 1; i < failures && pause < ceiling; ++i) pause = pause > ceiling / 2 ? ceiling : pause * 2;
  return pause;
}

std::string HttpDownloadMgr::LastFailure() const {
  std::lock_guard lock(DownloadStateLock());
  return lastFailure_;
}

// The head stays in the queue until DownloadEnd pops it or GiveUp clears the list, so a failed try
// comes round to the same file.
void HttpDownloadMgr::Worker() {
  std::unique_lock lock(DownloadStateLock());
  DownLoadProcessMgr& progress = DownLoadProcessMgr::Instance();
  int failures = 0;  // failed tries of the head
  while (!stop_) {
    if (DownloadFileList.empty()) {
      // Waiting releases one level of the recursive lock, so the worker must hold it only once
      // here, or no other thread could queue a file.
      wake_.wait(lock, [&] { return stop_ || !DownloadFileList.empty(); });
      continue;
    }
    // A copy, because it is read while unlocked and still used after DownloadEnd has popped the
    // entry.
    const DownloadFileInfo head = DownloadFileList.front();
    engine::net::FileDownloadRequest req;
    req.url = head.DownURL + head.FileName;
    req.path = PartialPath(head);
    req.lowSpeedSeconds = readTimeoutSeconds_;
    req.minBytesPerSecond = minBytesPerSecond_;
    req.maxBytes = maxFileBytes_;
    const std::int64_t partial = FileSize(req.path);
    const std::int64_t total = CurDownloadFileLength_;
    // Only a partial this run wrote, for the length its server declared, is
    // resumed: anything else on disk may be another file's bytes.
    if (failures > 0 && partial > 0 && req.path == ownPartial_ && total > 0 && partial < total) {
      // With 400 of 1000 bytes on disk the transfer continues at 400; a partial already 1000 long
      // fails the test and is fetched anew.
      req.resumeFrom = partial;
    } else {
      std::error_code ec;
      fs::remove(req.path, ec);
      ownPartial_.clear();
      // Clears what the failed try had counted. For a first try, RequestDownload or DownloadEnd
      // has already done this.
      if (failures > 0) progress.InitDownloadFileLength(head.BelongGameId);
    }
    std::error_code ec;
    fs::create_directories(head.SavePath, ec);
    // Requests and queries can go on during the transfer; onStart takes the lock itself to change
    // shared state.
    lock.unlock();
    engine::net::FileDownloadCallbacks callbacks;
    callbacks.onStart = [&](std::int64_t length, bool resumed) {
      std::lock_guard l(DownloadStateLock());
      bDownloadError_ = false;
      // A resumed transfer keeps the length and byte count of the earlier try. If the transfer
      // starts from the beginning instead, both are set again below.
      if (resumed) return;
      ownPartial_ = req.path;
      CurDownloadFileLength_ = length;
      progress.SetDownloadFileLength(length);
      progress.DownLength = 0;
    };
    callbacks.onBytes = [&](std::int64_t n) { progress.AddDownloadFileLength(n); };
    const engine::net::FileDownloadResult r = engine::net::DownloadToFile(req, callbacks, &stop_);
    lock.lock();
    // Tested before the result, so once stopping, even a completed transfer is neither renamed nor
    // recorded.
    if (stop_) break;
    std::string why = r.error;
    if (r.ok) {
      // The final name appears only with complete content. If the rename fails, the code falls
      // through to the failure path and the file counts as a failed try.
      fs::rename(req.path, head.SavePath + head.FileName, ec);
      if (!ec) {
        ownPartial_.clear();
        DownloadEnd(head);
        failures = 0;
        continue;
      }
      why = "the downloaded file cannot replace " + head.SavePath + head.FileName + ": " + ec.message();
    }
    if (r.writeFailed || r.tooLarge) {
      // A full disk must not stay full for the save store: the partial goes.
      fs::remove(req.path, ec);
      ownPartial_.clear();
    }
    bDownloadError_ = true;
    ++failures;
    if (failures >= maxTries_) {
      GiveUp(head, failures, why);
      failures = 0;
      continue;
    }
    engine::Log::Warning("download failed, retrying: " + why);
    // The lock is free during the pause, so files can still be queued, but only stop_ cuts the
    // pause short.
    wake_.wait_for(lock, RetryPause(failures, firstPause_, maxPause_), [&] { return stop_.load(); });
  }
}

// One file that keeps failing ends the whole batch: the files queued behind it are dropped as
// well. bDownloadFailed_ then stays set until the next RequestDownload.
void HttpDownloadMgr::GiveUp(const DownloadFileInfo& head, int tries, const std::string& why) {
  // Under the lock, held by the worker.
  lastFailure_ = why;
  engine::Log::Error("download of " + head.FileName + " given up after " + std::to_string(tries) + " tries: " + why);
  std::error_code ec;
  fs::remove(PartialPath(head), ec);
  ownPartial_.clear();
  DownloadFileList.clear();
  CurDownloadFileLength_ = 0;
  DownLoadProcessMgr::Instance().DownloadingFileCount = 0;
  isDownloading_ = false;
  bDownloadFailed_ = true;
}

// Runs after the rename, so a version is recorded only for a file already in place.
void HttpDownloadMgr::DownloadEnd(const DownloadFileInfo& head) {
  // Under the lock, held by the worker.
  CGameDataMgr::Instance().LocalABVerDataMgr.SetLocalABVersion(head.FileName, head.FileVer);
  DownloadFileList.pop_front();
  if (head.BelongGameId != NoGroup) CGameResDownloadMgr::Instance().DownloadOverGameResCallBack(head.BelongGameId, head.FileName);
  DownLoadProcessMgr& progress = DownLoadProcessMgr::Instance();
  CurDownloadFileLength_ = 0;
  if (DownloadFileList.empty()) {
    // Cleared first: a file queued once IsDownLoadOver shows is always started.
    isDownloading_ = false;
    progress.AddDownloadOverFileName(head.FileName);
    return;
  }
  progress.AddDownloadOverFileName(head.FileName);
  // Must follow the call above, which works on the batch count; this prepares the record for the
  // next head before its first try.
  progress.InitDownloadFileLength(DownloadFileList.front().BelongGameId);
}

// Blocks until the request ends and holds the whole body in memory. There is no retry, and the
// local version table is left alone.
bool HttpDownloadMgr::DownFile(const std::string& downUrl, const std::string& savePath, const std::string& fileName) {
  engine::net::HttpRequest req;
  req.url = downUrl + fileName;
  const engine::net::HttpResult r = engine::net::HttpGet(req);
  if (!r.ok) {
    engine::Log::Warning("HttpDownFile connect failed:" + downUrl + fileName + " (" + r.error + ")");
    return false;
  }
  engine::Log::Info("下载文件" + downUrl + fileName + std::to_string(r.body.size()));
  std::error_code ec;
  // The error is not checked here, because a missing folder makes the write below fail and report
  // it.
  fs::create_directories(savePath, ec);
  if (const engine::WholeFileWrite w = engine::WriteWholeFile(savePath + fileName, r.body, engine::WholeFileSync::Folder);
      !w) {
    engine::Log::Warning("HttpDownFile connect failed:" + downUrl + fileName + " (" + w.error + ")");
    return false;
  }
  return true;
}
