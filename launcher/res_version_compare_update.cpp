/*
 * Decides by version comparison what has to be downloaded, and starts the download.
 * LoadVersionTables has to run first, because the bundle check reads both tables from
 * CGameDataMgr. A bundle is then queued on HttpDownloadMgr or fetched on the spot, and only the
 * second path records the new version here.
 */
#include "launcher/res_version_compare_update.h"

#include <filesystem>
#include <mutex>

#include "core/game_define.h"
#include "data/game_data_mgr.h"
#include "engine/application/application.h"
#include "engine/log/log.h"
#include "launcher/http_download_mgr.h"

namespace fs = std::filesystem;

void CResVersionCompareUpdate::LoadVersionTables() {
  auto& data = CGameDataMgr::Instance();
  {
    // The inner scope gives the lock back before the server table may have to be downloaded below.
    std::lock_guard lock(DownloadStateLock());
    data.LocalABVerDataMgr.LoadLocalABVerDataFile();
  }
  std::error_code ec;
  const std::string folder = GameDefine::AppPersistentDataPath();
  if (!fs::exists(folder + GameDefine::ServerAssetbundleVersionDataFile, ec))
    HttpDownloadMgr::DownFile(GameDefine::LuancherURL(), folder, GameDefine::ServerAssetbundleVersionDataFile);
  data.SerABVerDataMgr.LoadServerABVerDataFile();
}

bool CResVersionCompareUpdate::CompareABVersionAndUpdate(const std::string& abname, bool bAsyncDown,
                                                         std::uint8_t gameid) {
  auto& data = CGameDataMgr::Instance();
  const CServerABVerData* server = data.SerABVerDataMgr.GetServerABVerData(abname);
  if (!server) {
    engine::Log::Warning("服务器资源表上无此资源，请检查：" + abname);
    return false;
  }
  const std::string file = GameDefine::AssetBundleSavePath() + abname;
  std::error_code ec;
  // Stays true for a bundle without a local entry, even if a file of that name exists.
  bool needed = true;
  {
    std::lock_guard lock(DownloadStateLock());
    if (const LocalABVersion* local = data.LocalABVerDataMgr.GetLocalABVersion(abname)) {
      // Versions are tested for equality, not order: local 3 against server 4 removes the old
      // file, and so does local 5 against 4.
      if (local->version == server->AssetbundleVersion) needed = false;
      else if (fs::exists(file, ec)) fs::remove(file, ec);
    }
  }
  // A matching table entry counts for nothing when the file itself is gone.
  if (!fs::exists(file, ec)) needed = true;
  if (!needed) return false;
  if (bAsyncDown) {
    HttpDownloadMgr::Instance().RequestDownload(GameDefine::LuancherURL(), GameDefine::AssetBundleSavePath(), abname,
                                                server->AssetbundleVersion, gameid);
    return true;
  }
  if (HttpDownloadMgr::DownFile(GameDefine::LuancherURL(), GameDefine::AssetBundleSavePath(), abname)) {
    // Recorded only after a successful fetch, so after a failure the next check finds the bundle
    // still needed.
    std::lock_guard lock(DownloadStateLock());
    data.LocalABVerDataMgr.SetLocalABVersion(abname, server->AssetbundleVersion);
  }
  return true;
}

bool CResVersionCompareUpdate::CheckApkVerAndUpdate(const std::string& appVerStr) {
  const std::string folder = GameDefine::DownloadApkSavePath();
  std::error_code ec;
  // Any difference in the version text queues the package, not just a higher number.
  if (appVerStr != engine::Application::version()) {
    fs::create_directories(folder, ec);
    HttpDownloadMgr::Instance().RequestDownload(GameDefine::LuancherURL(), folder, GameDefine::ApkFileName, 1,
                                                HttpDownloadMgr::NoGroup);
    return true;
  }
  fs::remove(folder + GameDefine::ApkFileName, ec);
  return false;
}
