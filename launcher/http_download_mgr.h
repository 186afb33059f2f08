// The resource downloader: a first-in first-out queue of HTTP downloads run
// one at a time on one worker thread, resumed by byte range after a
// failure, with the progress record the launcher shows and the per-group
// records; plus a blocking download of one small file.
//
//   HttpDownloadMgr::Instance().RequestDownload(GameDefine::LuancherURL(),
//       GameDefine::AssetBundleSavePath(), "ui.resource", 4, 255);
//   auto& p = DownLoadProcessMgr::Instance();      // read every frame, no lock
//   bar = p.GetDownloadProcess(); if (p.IsDownLoadOver) ...
//   HttpDownloadMgr::DownFile(base, folder, "ServerAssetbundleCsv.data");   // blocks
//
// Rules:
// - A queued file downloads to "<name>.download" beside its target and is
//   renamed over the target only when complete, so a failed download never
//   destroys the good copy. A failure retries the head after a pause that
//   doubles up to a ceiling (RetryPause), resuming from the partial file (a
//   206 from the partial length); a server that answers 200 instead sends
//   the whole file again. After MaxTries failed tries of one file the
//   downloader gives up: the queue is dropped, bDownloadFailed() is set and
//   LastFailure() tells why (logged as an error).
// - A partial file is resumed only when this run wrote it; one left by an
//   earlier run (or by another server) is removed and the file starts over.
// - A file may be at most MaxFileBytes long (the server's bundle table gives
//   no sizes, so every queued file shares the cap); a longer declaration
//   fails before a byte is written. A write the disk refuses drops the
//   partial, so a full disk is not kept full. A transfer slower than
//   MinBytesPerSecond over the read window fails.
// - On completion the file's version goes into the local bundle-version
//   table (which rewrites its file) under DownloadStateLock(), the one lock
//   of the downloader's state: the queue, flags, group records, finished
//   names and the local table. Main-thread code touching the local table
//   while downloads may run holds it too.
// - The progress numbers and flags are atomics: the launcher reads them
//   each frame without the lock.
// - Nothing downloaded is ever run.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

std::recursive_mutex& DownloadStateLock();

class DownLoadProcessMgr {
 public:
  static constexpr std::int64_t UnknownLength = 999999999;

  static DownLoadProcessMgr& Instance();

  // DownLength / FileLength; 0 while FileLength is 0.
  float GetDownloadProcess() const;
  std::uint32_t GetDownloadPercent();
  std::int64_t GetDownloadFileCurLength() const { return DownLength.load() / 1024; }
  std::int64_t GetDownloadFileTotalLength() const { return FileLength.load() / 1024; }
  void InitLoadProcess();
  void InitDownloadFileLength(std::uint8_t gameid);
  void AddDownFileCount(std::int32_t count) { DownloadingFileCount += count; }
  void AddDownloadFileLength(std::int64_t readlen) { DownLength += readlen; }
  void SetDownloadFileLength(std::int64_t length) { FileLength = length; }
  // Under DownloadStateLock().
  void AddDownloadOverFileName(const std::string& filename);
  // The finished names, emptied (takes the lock).
  std::vector<std::string> TakeDownloadOverFileNames();

  std::atomic<bool> IsDownLoadOver{false};
  std::atomic<std::int64_t> FileLength{UnknownLength};
  std::atomic<std::int64_t> DownLength{0};
  std::atomic<std::uint32_t> downPercent{0};
  std::atomic<std::int32_t> DownloadingFileCount{0};
  std::atomic<std::uint8_t> CurDownloadGameId{0};
  std::vector<std::string> DownloadOverFileNameList;  // under the lock
};

struct DownloadEndGameAssetbundleInfo {
  std::uint8_t BelongGameId = 0;
  std::string bundlename;
};

// Which groups of files still have downloads pending. Every operation takes
// DownloadStateLock().
class CGameResDownloadMgr {
 public:
  static CGameResDownloadMgr& Instance();

  void AddGameResDownloadDic(std::uint8_t gameid, const std::string& resname);
  void DownloadOverGameResCallBack(std::uint8_t resbelonggameid, const std::string& resname);
  bool isAllGameResHaveDownOver() const;
  bool isGameResHaveDownOver(std::uint8_t gameid) const;
  bool isGameResDownloading(std::uint8_t gameid) const;
  std::vector<std::uint8_t> GetDownloadResGameIdList() const;
  void GetDownloadResOverGameIdList(std::vector<std::uint8_t>& gamelist) const;
  std::vector<DownloadEndGameAssetbundleInfo> DownloadOverbundleInfos() const;

 private:
  std::map<std::uint8_t, std::vector<std::string>> GameResDownloadDic;
  std::vector<std::uint8_t> DownloadOverGameResIdList;
  std::vector<DownloadEndGameAssetbundleInfo> DownloadOverbundleInfoList;
};

class HttpDownloadMgr {
 public:
  static constexpr std::uint8_t NoGroup = 255;
  static constexpr int MaxTries = 8;
  static constexpr std::int64_t MaxFileBytes = std::int64_t{256} << 20;
  static constexpr long MinBytesPerSecond = 1024;

  // The pause after the n-th failed try (n >= 1) of a file: first, doubled
  // per failure, never above ceiling (and never overflowing).
  static std::chrono::milliseconds RetryPause(int failures, std::chrono::milliseconds first,
                                              std::chrono::milliseconds ceiling);

  struct DownloadFileInfo {
    std::string DownURL;   // ends in "/"
    std::string SavePath;  // ends in "/"
    std::string FileName;
    std::uint32_t FileVer = 0;
    std::uint8_t BelongGameId = NoGroup;
  };

  static HttpDownloadMgr& Instance();
  // The hand-over (and tests): stops the worker and forgets the downloader,
  // the progress record and the group records.
  static void ResetInstance();
  ~HttpDownloadMgr();

  void RequestDownload(const std::string& downUrl, const std::string& savePath, const std::string& fileName,
                       std::uint32_t ver, std::uint8_t resbelonggameid);
  // Blocking: downUrl + fileName into savePath + fileName, through a
  // temporary name; false (logged, no file left) on failure.
  static bool DownFile(const std::string& downUrl, const std::string& savePath, const std::string& fileName);

  bool isDownloading() const { return isDownloading_.load(); }
  bool bDownloadError() const { return bDownloadError_.load(); }
  // The downloader gave up on a file; cleared by the next RequestDownload.
  bool bDownloadFailed() const { return bDownloadFailed_.load(); }
  std::string LastFailure() const;
  std::int64_t CurDownloadFileLength() const { return CurDownloadFileLength_.load(); }
  std::size_t QueuedFiles() const;

  // Tests and tuning: the pause before the first retry (doubling up to max)
  // and the read time-out of a stalled body.
  void SetRetryPause(std::chrono::milliseconds first, std::chrono::milliseconds max);
  void SetReadTimeoutSeconds(long seconds) { readTimeoutSeconds_ = seconds; }
  // Tests: the bounds of one file.
  void SetMaxFileBytes(std::int64_t bytes) { maxFileBytes_ = bytes; }
  void SetMinBytesPerSecond(long rate) { minBytesPerSecond_ = rate; }
  void SetMaxTries(int tries) { maxTries_ = std::max(1, tries); }

 private:
  void Worker();
  void DownloadEnd(const DownloadFileInfo& head);
  void GiveUp(const DownloadFileInfo& head, int tries, const std::string& why);

  std::deque<DownloadFileInfo> DownloadFileList;  // under the lock
  std::atomic<bool> isDownloading_{false};
  std::atomic<bool> bDownloadError_{false};
  std::atomic<std::int64_t> CurDownloadFileLength_{0};
  std::atomic<bool> stop_{false};
  std::condition_variable_any wake_;
  std::thread worker_;
  std::chrono::milliseconds firstPause_{1000};
  std::chrono::milliseconds maxPause_{30000};
  std::atomic<long> readTimeoutSeconds_{10};
  std::atomic<std::int64_t> maxFileBytes_{MaxFileBytes};
  std::atomic<long> minBytesPerSecond_{MinBytesPerSecond};
  std::atomic<int> maxTries_{MaxTries};
  std::atomic<bool> bDownloadFailed_{false};
  std::string lastFailure_;  // under the lock
  std::string ownPartial_;   // the partial file this run is writing (worker)
};
