/*
 * Drives the start of the program as a state machine. Start prepares the screen and takes the
 * privacy step; from then on Update moves through the version check, an unpack when needed,
 * downloads, the checksum check and the hand-over to GameMain. The unpack is a routine spread over
 * many frames, and Update does nothing for it until the routine calls ResourceUpdateVerify or
 * FailJob. The version request and queued downloads run on other threads and are polled each
 * frame. The steps share eLuancherState, the version strings, the bar fill and bJobFailed.
 */
#include "launcher/luancher.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include <fmt/format.h>

#include "core/game_common.h"
#include "core/game_define.h"
#include "core/game_main.h"
#include "core/log_file.h"
#include "core/save_store_open.h"
#include "data/game_data_mgr.h"
#include "engine/application/application.h"
#include "engine/files/file_copy.h"
#include "engine/formats/ini_file.h"
#include "engine/formats/zip_extract.h"
#include "engine/host/host_bridge.h"
#include "engine/log/log.h"
#include "engine/net/http_client.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "launcher/http_download_mgr.h"
#include "launcher/res_version_compare_update.h"
#include "services/asset_bundle_manager.h"
#include "services/intergrate_ad_sdk.h"

namespace fs = std::filesystem;

Luancher* Luancher::instance_ = nullptr;
// Once set from the server's ReviewAppVer it stays set for the run; only ResetForTests clears it.
bool Luancher::IsReviewVersion = false;

namespace {

constexpr const char* kLocalSection = "AppConfig";
constexpr const char* kServerSection = "SvrResVer";
// Bytes copied per frame, 5 MiB: a larger chunk means fewer but longer frames.
constexpr std::size_t kCopyChunk = 5242880;
constexpr const char* kDiskFullText = "存储空间不足，请释放足够空间后重新运行";

// A whole decimal number, or nothing.
std::optional<std::int64_t> WholeNumber(const std::string& text) {
  std::int64_t v = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v);
  // The end check rejects trailing characters: "12x" parses as 12 but stops before the x, so
  // nothing is returned. Leading blanks and a plus sign are refused too.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return v;
}

// Any non-zero number is true. Text such as "true" is not a number, so it is logged and the
// fallback is used.
bool ReadFlag(const engine::IniFile& ini, const char* section, const char* key, bool fallback) {
  auto value = ini.Find(section, key);
  if (!value) return fallback;
  auto n = WholeNumber(*value);
  if (!n) {
    engine::Log::Warning(fmt::format("{0}: {1}={2} is not a number", section, key, *value));
    return fallback;
  }
  return *n != 0;
}

std::int32_t ReadInt32(const engine::IniFile& ini, const char* section, const char* key, std::int32_t fallback) {
  auto value = ini.Find(section, key);
  if (!value) return fallback;
  auto n = WholeNumber(*value);
  // The range is checked before narrowing: 3000000000 fits 64 bits but not 32, so the fallback is
  // returned instead of a wrapped negative number.
  if (!n || *n < std::numeric_limits<std::int32_t>::min() || *n > std::numeric_limits<std::int32_t>::max()) {
    engine::Log::Warning(fmt::format("{0}: {1}={2} is not a whole number", section, key, *value));
    return fallback;
  }
  return static_cast<std::int32_t>(*n);
}

template <class T>
T* ComponentOf(engine::ObjectHandle h) {
  engine::Object* o = h.Get();
  return o ? o->GetComponent<T>() : nullptr;
}

void SetActive(engine::ObjectHandle h, bool active) {
  if (engine::Object* o = h.Get()) o->SetActive(active);
}

// A missing child is logged and comes back as an empty handle, which SetActive and ComponentOf
// accept, so an incomplete screen does not stop the launcher.
engine::ObjectHandle Child(engine::ObjectHandle parent, const std::string& path) {
  engine::ObjectHandle h = parent.Find(path);
  if (!h) engine::Log::Error("the launcher screen has no " + path);
  return h;
}

// The low 32 bits of the local time in 100 ns ticks since 0001-01-01.
std::uint32_t LocalTickSeed() {
  const auto now = engine::Clock::Now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  const std::int64_t units =
      std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count() / 100;
  // tm_gmtoff is in seconds and one second is 10,000,000 ticks, so at UTC+8 the offset adds 28800
  // * 10,000,000 = 288,000,000,000 ticks. The last constant moves the origin from 1970 to year 1.
  const std::int64_t ticks = units + static_cast<std::int64_t>(local.tm_gmtoff) * 10000000LL + 621355968000000000LL;
  // Keeping 32 bits makes the seed repeat after 2^32 ticks, about 429 seconds.
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ticks) & 0xffffffffu);
}

std::string LocalConfigPath() { return GameDefine::AppPersistentDataPath() + GameDefine::LocalResVersionFile; }

}  // namespace

void Luancher::Initialize() { LogFile::InitLog(); }

void Luancher::ResetForTests() {
  IsReviewVersion = false;
  instance_ = nullptr;
}

void Luancher::Awake() { instance_ = this; }

void Luancher::OnDestroy() {
  // Cleared only when it still points here, so a newer launcher that has registered itself in
  // Awake is not lost when the older one is destroyed.
  if (instance_ == this) instance_ = nullptr;
}

void Luancher::Start() {
  engine::Application::SetNeverSleep(true);
  engine::Application::SetTargetFrameRate(30);
  engine::Application::SetRunInBackground(true);
  engine::Application::SetMultiTouchEnabled(true);

  // These are starting values only: PrivacyStep reads bAgreePrivacy and strUnzipVer from the local
  // config further down.
  bAgreePrivacy = false;
  m_SvrResVerStr.clear();
  strUnzipVer.clear();
  m_ServerIP.clear();
  m_bStopRun = false;
  m_ServerPort = 0;
  bApkNeedUpdate = false;

  ResCheckObject = engine::World::Get().Find("Canvas/ResCheck");
  if (!ResCheckObject) engine::Log::Error("the launcher scene has no Canvas/ResCheck");
  DownloadProcessBarImg = Child(ResCheckObject, "ImageBG/Img_ProcessBar");
  DownloadProcessPercentObj = Child(ResCheckObject, "ImageBG/Text_DownPercent");
  DownloadProcessTotalLengthObj = Child(ResCheckObject, "ImageBG/Text_DownFileLength");
  DownloadProcessUpdatetextObj = Child(ResCheckObject, "ImageBG/Text_MiaoShu");
  SetActive(DownloadProcessPercentObj, false);
  SetActive(DownloadProcessTotalLengthObj, false);
  SetActive(DownloadProcessUpdatetextObj, true);
  SetStatus("校验游戏资源，请稍候...");
  if (auto* level = ComponentOf<engine::ui::Text>(Child(ResCheckObject, "ImageBG/Text_Level")))
    level->text = fmt::format("v{0}", engine::Application::version());
  SetBarFill(0);
  WireLauncherButtons(*this, ResCheckObject);

  eLuancherState = LuancherState_Privacy;
  engine::Random::Seed(LocalTickSeed());
  // A damaged save was kept aside at start-up: the player reads why the game
  // starts anew before anything goes on.
  if (!SetAsideSaveStore().empty()) SetActive(Child(ResCheckObject, "SaveNoticePop"), true);
  PrivacyStep();
}

// Reads the local config first, because an agreement stored by an earlier run skips the popup.
// Otherwise the state stays at Privacy until OnPolicyAgree moves it on. InstSDK runs only on these
// two paths, so never while the popup awaits an answer.
void Luancher::PrivacyStep() {
  ReadAppLocalConfig();
  if (!bShowPrivacy || bAgreePrivacy) {
    CIntergrateADSDK::InstSDK();
    eLuancherState = LuancherState_StartVerify;
    return;
  }
  SetActive(Child(ResCheckObject, "PolicyPop"), true);
}

// Looks the popup up directly instead of through Child, which would log an error for a missing
// popup on each frame that Update asks.
bool Luancher::IsSaveNoticeShown() const {
  engine::Object* root = ResCheckObject.Get();
  engine::Object* pop = root ? root->Find("SaveNoticePop").Get() : nullptr;
  return pop && pop->activeInHierarchy();
}

void Luancher::OnSaveNoticeOK() { SetActive(Child(ResCheckObject, "SaveNoticePop"), false); }

bool Luancher::IsPolicyPopShown() const {
  engine::Object* root = ResCheckObject.Get();
  engine::Object* pop = root ? root->Find("PolicyPop").Get() : nullptr;
  return pop && pop->activeInHierarchy();
}

void Luancher::OnPolicyAgree() {
  // A second press, or one after the launch has moved on, must not send the state back to
  // StartVerify.
  if (eLuancherState != LuancherState_Privacy) return;
  engine::Log::Info("the privacy terms were agreed to");
  CIntergrateADSDK::InstSDK();
  // Set before the write, since WriteLocalAppConfig stores the agreement only when the flag is
  // true.
  bAgreePrivacy = true;
  WriteLocalAppConfig();
  eLuancherState = LuancherState_StartVerify;
  SetActive(Child(ResCheckObject, "PolicyPop"), false);
}

// Nothing is stored on refusal, so the next start asks again.
void Luancher::OnPolicyRefuse() {
  engine::Log::Info("the privacy terms were refused: quitting");
  SetActive(Child(ResCheckObject, "PolicyPop"), false);
  engine::Application::Quit();
}

void Luancher::OnOpenPolicy() { OpenPolicyPage("Policy", "PolicyPop/Button_Use"); }
void Luancher::OnOpenPrivacyPolicy() { OpenPolicyPage("PrivacyPolicy", "PolicyPop/Button_Privacy"); }

void Luancher::OpenPolicyPage(const std::string& page, const std::string& button) {
  SetActive(Child(ResCheckObject, page), true);
  // The opening button stays disabled until the page closes; both names are remembered because the
  // two pages share one close handler.
  buttons_.SetInteractable(button, false);
  strOpenPage = page;
  strOpenPageButton = button;
}

void Luancher::OnClosePolicyPage() {
  // With no page open there is nothing to close, so a repeated press does nothing.
  if (strOpenPage.empty()) return;
  SetActive(Child(ResCheckObject, strOpenPage), false);
  buttons_.SetInteractable(strOpenPageButton, true);
  strOpenPage.clear();
  strOpenPageButton.clear();
}

void Luancher::Update() {
  switch (eLuancherState) {
    case LuancherState_StartVerify: {
      // The version check waits behind the save notice, even when the privacy step is already
      // done.
      if (IsSaveNoticeShown()) break;
      // Compared in single precision: 0.2 s itself is not enough.
      const double now = engine::Time::realtimeSinceStartup();
      // A running request is polled every frame; the retry time only holds back the start of a new
      // one.
      if (versionRequest_) {
        CheckVersionUpdate();
      } else if (static_cast<float>(now) > 0.2f && now >= fNextVerifyTime) {
        engine::Log::Info("LuancherState_StartVerify process:");
        CheckVersionUpdate();
      }
      break;
    }
    case LuancherState_InstallAPK: {
      auto& bridge = engine::host::HostBridge::Get();
      bridge.Call(bridge.CurrentActivity(), "InstallApk",
                  {GameDefine::DownloadApkSavePath() + GameDefine::ApkFileName});
      // Leaving the state at once makes this a single call, not one per frame.
      eLuancherState = LuancherState_Over;
      break;
    }
    case LuancherState_VerifyMD5:
      ResourceMD5Verify();
      break;
    case LuancherState_StartGame:
      // Without a network the state is kept, so the hand-over is tried again on the next frame.
      if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
        SetStatus("连接服务器异常，正在重试...");
        break;
      }
      if (GameMain* root = GameMain::GetInstance()) {
        root->InitApplication(m_SvrResVerStr, m_ServerIP, m_ServerPort);
        // RepairOrStop chooses the next state itself; falling through to Over here would overwrite
        // it and disable the launcher during the repair.
        if (!root->initialized()) {
          RepairOrStop();
          break;
        }
      } else {
        engine::Log::Error("the hand-over found no game root");
      }
      eLuancherState = LuancherState_Over;
      SetEnabled(false);
      break;
    case LuancherState_Downloading:
      ShowDownloadProgress();
      break;
    default:
      // The others wait for a button or a routine.
      break;
  }
}

// Runs again each frame until the answer has been read, then picks one way on: retry later, stop,
// unpack, or go on to the bundle check.
void Luancher::CheckVersionUpdate() {
  if (!LoadServerResVersionConfig()) return;  // the answer is still on its way
  // A failed request and a file without ResVer both end up as an empty string, and both are
  // retried after the pause.
  if (m_SvrResVerStr.empty()) {
    SetStatus("连接异常，请检查网络...");
    fNextVerifyTime = engine::Time::realtimeSinceStartup() + kVersionRetryPause;
    return;
  }
  // Checked before any unpack or download, so a stopped server costs the player neither.
  if (m_bStopRun) {
    SetStatus("游戏出现错误，停止运行");
    eLuancherState = LuancherState_Over;
    return;
  }
  // Called before the test and not inside it, because it also records the shipped version in
  // strUnzipVer. If a first run skipped the call, the config would be written with the old
  // UnzipVer and the next start would unpack again.
  const bool newArchive = CheckCoverUnZipAssetbundle();
  if (newArchive || bAppFirstRun) {
    eLuancherState = LuancherState_UnZip;
    SetStatus("正在解压游戏资源(此过程不消耗流量)");
    // This changes memory only. The file gets the new value after a successful unpack, so an
    // unpack that fails is repeated on the next start.
    bAppFirstRun = false;
    FirstRunAppUnzipAssetbundle();
    return;
  }
  ResourceUpdateVerify();
}

void Luancher::StartVersionRequest(const std::string& baseUrl, bool redirected) {
  engine::net::HttpRequest request;
  request.url = baseUrl + GameDefine::ServerResVersionFile;
  request.timeoutSeconds = kVersionRequestTimeout;
  request.maxBodyBytes = kVersionFileMaxBytes;
  // On a worker thread: the launcher keeps drawing while the server answers.
  versionRequest_ = engine::net::HttpTransfer::Start(std::move(request));
  bVersionRedirected = redirected;
}

// Needs a finished request. The result is kept in a local before the request is released, and
// releasing it lets the next check start a new one. A failure gives empty text, which leads
// CheckVersionUpdate to its retry.
std::string Luancher::TakeVersionAnswer() {
  const engine::net::HttpResult r = versionRequest_->result();
  versionRequest_.reset();
  if (!r.ok) {
    engine::Log::Warning("the server version file cannot be read: " + r.error);
    return {};
  }
  return r.body;
}

// Returns false while an answer is pending and true once one has been read, even if it was empty.
// The first call only starts the request, and a redirect starts a second one, so the fields below
// are filled from the last file alone.
bool Luancher::LoadServerResVersionConfig() {
  if (!versionRequest_) {
    StartVersionRequest(GameDefine::LuancherURL(), false);
    return false;
  }
  if (!versionRequest_->done()) return false;
  const bool redirected = bVersionRedirected;
  engine::IniFile ini;
  ini.Parse(TakeVersionAnswer());
  if (!redirected) {
    const std::string review = ini.Get(kServerSection, "ReviewAppVer", "");
    // A version under review stays with the first server: FormalLuancher is then not read.
    if (!review.empty() && review == engine::Application::version()) IsReviewVersion = true;
    if (!IsReviewVersion) {
      const std::string formal = ini.Get(kServerSection, "FormalLuancher", "");
      if (!formal.empty() && !engine::net::IsHttpUrl(formal)) {
        engine::Log::Error("FormalLuancher is not an http or https address, not followed: " + formal);
      } else if (!formal.empty()) {
        // One redirect at most: the second file's FormalLuancher is not read.
        GameDefine::SetLuancherURL(formal);
        StartVersionRequest(formal, true);
        return false;
      }
    }
  }
  m_SvrResVerStr = ini.Get(kServerSection, "ResVer", "");
  m_SvrAppVerStr = ini.Get(kServerSection, "AppVer", "");
  m_ServerIP = ini.Get(kServerSection, "SvrIP", "");
  m_ServerPort = ReadInt32(ini, kServerSection, "SvrPort", 16201);
  m_bStopRun = ReadFlag(ini, kServerSection, "StopRun", false);
  engine::Log::Info("Res:" + m_SvrResVerStr + ",ApkVer:" + m_SvrAppVerStr + " SerIP:" + m_ServerIP);
  return true;
}

// Tells whether the shipped archive differs from the one last unpacked, and if so remembers its
// version for WriteLocalAppConfig. Any difference counts, not just a higher number: shipped "1000"
// against stored "1001" unpacks too.
bool Luancher::CheckCoverUnZipAssetbundle() {
  engine::IniFile ini;
  ini.Load(GameCommon::GetAppStreamingAssetPath() + "AppConfig.ini");
  const std::string shipped = ini.Get("Config", "ZipResVer", "1000");
  if (shipped == strUnzipVer) return false;
  strUnzipVer = shipped;
  return true;
}

// Gives damaged resources one fresh unpack per launcher. The second failure shows the error popup
// and stops, which keeps a bad archive from being unpacked in an endless loop.
void Luancher::RepairOrStop() {
  if (!bRepairTried) {
    // The unpack's version matches, so nothing else would ever mend the files.
    bRepairTried = true;
    engine::Log::Error("the game's bundles or tables are damaged: the shipped archive is unpacked again");
    // The managers are dropped so that data loaded from the damaged files is not used again after
    // the unpack.
    AssetBundleManager::Reset();
    CGameDataMgr::ResetInstance();
    eLuancherState = LuancherState_UnZip;
    SetStatus("正在解压游戏资源(此过程不消耗流量)");
    SetBarFill(0);
    FirstRunAppUnzipAssetbundle();
    return;
  }
  engine::Log::Error("the game's bundles or tables are still damaged after a fresh unpack: the game stops");
  SetStatus("游戏出现错误，停止运行");
  SetActive(Child(ResCheckObject, "ErrorPop"), true);
  eLuancherState = LuancherState_Over;
}

void Luancher::OnErrorQuit() {
  engine::Log::Info("the player quits after a resource error");
  engine::Application::Quit();
}

// Decides whether anything must be downloaded before the checksum step. It is reached after the
// version check, after an unpack and after a failed download's pause.
void Luancher::ResourceUpdateVerify() {
  if (!UpdateResWithCDN) {
    eLuancherState = LuancherState_VerifyMD5;
    return;
  }
  CResVersionCompareUpdate::LoadVersionTables();
  bool queued = CResVersionCompareUpdate::CompareABVersionAndUpdate(GameDefine::CsvAssetBundle, true, 255);
  // The call stands left of the || so that it always runs. With queued on the left, a queued table
  // bundle would keep the dependencies bundle from being compared at all.
  queued = CResVersionCompareUpdate::CompareABVersionAndUpdate(GameDefine::DependenciesAssetBundleName, true, 255) ||
           queued;
  eLuancherState = (queued || bApkNeedUpdate) ? LuancherState_Downloading : LuancherState_VerifyMD5;
}

// Looks at the finished flag first, then at a final failure, then at a passing error; only without
// these are the numbers drawn.
void Luancher::ShowDownloadProgress() {
  DownLoadProcessMgr& p = DownLoadProcessMgr::Instance();
  if (p.IsDownLoadOver) {
    SetStatus("正在校验资源...");
    eLuancherState = LuancherState_VerifyMD5;
    return;
  }
  if (HttpDownloadMgr::Instance().bDownloadFailed()) {
    // The downloader gave up on a file: the player is told, and the whole
    // bundle check runs again after a pause.
    const double now = engine::Time::realtimeSinceStartup();
    // Zero means that no pause is running. The first failed frame sets the time, later frames wait
    // for it, and it returns to zero before the check is repeated so that another failure gets its
    // own pause.
    if (fDownloadRetryTime <= 0) {
      SetStatus("连接异常，请检查网络...");
      fDownloadRetryTime = now + kVersionRetryPause;
    } else if (now >= fDownloadRetryTime) {
      fDownloadRetryTime = 0;
      ResourceUpdateVerify();
    }
    return;
  }
  // The downloader is still retrying by itself here, so only the text changes and the bar keeps
  // its last value.
  if (HttpDownloadMgr::Instance().bDownloadError()) {
    SetStatus("网络出现异常，正在重试...");
    return;
  }
  SetBarFill(p.GetDownloadProcess());
  if (auto* t = ComponentOf<engine::ui::Text>(DownloadProcessPercentObj))
    t->text = std::to_string(p.GetDownloadPercent()) + "%";
  // Sizes are whole kilobytes rounded down: 1536 of 4096 bytes reads 1/4KB.
  if (auto* t = ComponentOf<engine::ui::Text>(DownloadProcessTotalLengthObj))
    t->text = std::to_string(p.GetDownloadFileCurLength()) + "/" + std::to_string(p.GetDownloadFileTotalLength()) + "KB";
  SetActive(DownloadProcessPercentObj, true);
  SetActive(DownloadProcessTotalLengthObj, true);
  SetStatus("更新资源，请稍候...");
}

// Compares each newly finished download with the server table's checksum. A mismatch deletes the
// file, queues it again and returns to Downloading, which leads back here once the queue is done.
void Luancher::ResourceMD5Verify() {
  const LUANCHERSTATE next = bApkNeedUpdate ? LuancherState_InstallAPK : LuancherState_StartGame;
  // Downloaded bundles are always checked; nothing downloaded is ever run.
  if (!EnableResMD5CRC && !UpdateResWithCDN) {
    eLuancherState = next;
    return;
  }
  bool failed = false;
  // Taking the names empties the list, so a file is not hashed again unless it is downloaded
  // again.
  for (const std::string& name : DownLoadProcessMgr::Instance().TakeDownloadOverFileNames()) {
    const CServerABVerData* row = CGameDataMgr::Instance().SerABVerDataMgr.GetServerABVerData(name);
    if (!row) continue;
    const std::string file = GameDefine::AssetBundleSavePath() + name;
    // A file that cannot be hashed compares as an empty string, so it fails against any non-empty
    // checksum.
    if (GameCommon::GenerateFileMd5(file).value_or("") == row->AssetbundleMd5Str) continue;
    std::error_code ec;
    fs::remove(file, ec);
    CResVersionCompareUpdate::CompareABVersionAndUpdate(name, true, 255);
    engine::Log::Warning(name + " md5 CRC fialed");
    failed = true;
  }
  eLuancherState = failed ? LuancherState_Downloading : next;
}

// DownFile blocks, so the screen stands still while the two files are fetched. Its results are not
// used: a failed fetch is logged and the launch goes on.
void Luancher::DownHotfixAndSerABCsvFile() {
  if (!UpdateResWithCDN) return;
  // The hot-fix file is fetched as the server offers it, but nothing runs it.
  std::error_code ec;
  fs::create_directories(GameDefine::AssetBundleSavePath(), ec);
  HttpDownloadMgr::DownFile(GameDefine::LuancherURL(), GameDefine::AppPersistentDataPath(), GameDefine::HotFixLuaFile);
  HttpDownloadMgr::DownFile(GameDefine::LuancherURL(), GameDefine::AppPersistentDataPath(),
                            GameDefine::ServerAssetbundleVersionDataFile);
}

// A missing file gives the values of a fresh install: no versions, first run true, privacy not
// agreed.
void Luancher::ReadAppLocalConfig() {
  engine::IniFile ini;
  std::error_code ec;
  if (fs::exists(LocalConfigPath(), ec)) ini.Load(LocalConfigPath());
  LocalResVerStr = ini.Get(kLocalSection, "LocalResVer", "");
  strUnzipVer = ini.Get(kLocalSection, "UnzipVer", "");
  bAppFirstRun = ReadFlag(ini, kLocalSection, "AppFirstRun", true);
  bAgreePrivacy = ReadFlag(ini, kLocalSection, "AgreePrivacy", false);
}

void Luancher::WriteLocalAppConfig() {
  engine::IniFile ini;
  std::error_code ec;
  // Other keys of the file are kept; an unreadable file is not replaced.
  if (fs::exists(LocalConfigPath(), ec) && !ini.Load(LocalConfigPath())) {
    engine::Log::Error("the local config cannot be read, so it is not written: " + LocalConfigPath());
    return;
  }
  ini.Set(kLocalSection, "LocalResVer", m_SvrResVerStr);
  ini.Set(kLocalSection, "UnzipVer", strUnzipVer);
  // Both flags are written in one direction only, so a write with the opposite value in memory
  // leaves the stored one as it is.
  if (!bAppFirstRun) ini.Set(kLocalSection, "AppFirstRun", "0");
  if (bAgreePrivacy) ini.Set(kLocalSection, "AgreePrivacy", "1");
  ini.Save(LocalConfigPath());
}

void Luancher::SetStatus(const std::string& text) {
  strStatusText = text;
  if (auto* t = ComponentOf<engine::ui::Text>(DownloadProcessUpdatetextObj)) t->text = text;
}

void Luancher::SetBarFill(float fill) {
  // The clamped value is also the running total that the copy and the unpack add to, so it must be
  // right even when the bar image is missing.
  fProcessBarFill = fill < 0 ? 0 : (fill > 1 ? 1 : fill);
  if (auto* bar = ComponentOf<engine::ui::Image>(DownloadProcessBarImg)) bar->SetFillAmount(fProcessBarFill);
}

// Ends the launch with a text on screen. A routine hands no result to the one awaiting it, so
// bJobFailed is how UnzipAssetFile learns that a step failed.
void Luancher::FailJob(const std::string& statusText) {
  SetStatus(statusText);
  eLuancherState = LuancherState_Over;
  bJobFailed = true;
}

// --- unpacking -----------------------------------------------------------

void Luancher::FirstRunAppUnzipAssetbundle() {
  std::error_code ec;
  // The folder must exist before the archive is copied into it.
  fs::create_directories(GameDefine::AssetBundleSavePath(), ec);
  // Cleared for each unpack, or a flag left set would end the new one after its first step.
  bJobFailed = false;
  StartRoutine(UnzipAssetFile());
}

// Copies the archive into the bundle folder, unpacks it there, prunes old kept forms, saves the
// config and goes on to the bundle check. The bar gives 0.5 to the copy and 0.4 to the unpack,
// then moves to 0.9, 0.95 and 1.0 in fixed steps.
engine::Routine Luancher::UnzipAssetFile() {
  const std::string folder = GameDefine::AssetBundleSavePath();
  const std::string src = GameCommon::GetAppStreamingAssetPath() + GameDefine::AssetsZipFile;
  const std::string des = folder + GameDefine::AssetsZipFile;
  engine::Log::Info("load zip:" + src + "->" + des);
  std::error_code ec;
  if (!fs::is_regular_file(src, ec)) {
    // Nothing to unpack is a failure: the next start tries again.
    engine::Log::Error("zip file not exist!!!!! " + src);
    FailJob("zip file not exist!!!!!");
    co_return;
  }
  co_await CopyFileToDesPath(src, GameDefine::AssetsZipFile, folder, 0.5f);
  if (bJobFailed) co_return;
  co_await UnZip(des, folder, "", 0.4f, true);
  if (bJobFailed) co_return;
  // The folder now holds this archive's bundles: kept forms of bundles it no
  // longer ships would stay for good. Downloaded bundles are kept too.
  std::set<std::string> current = unpackedFiles_;
  {
    CLocalABVerDataMgr& local = CGameDataMgr::Instance().LocalABVerDataMgr;
    // The download worker adds a row when a file completes, so the table is walked under its lock.
    // The names are copied, and the lock is released before the pruning.
    std::lock_guard tableLock(CLocalABVerDataMgr::TableLock());
    for (const auto& [name, row] : local.LocalABVersionDictionary) current.insert(row.abname);
  }
  AssetBundleManager::PruneReadyBundles(std::move(current));
  SetBarFill(0.9f);
  co_await engine::NextFrame();
  // Written only after the unpack has succeeded: a failure before this point leaves the old
  // UnzipVer in the file.
  WriteLocalAppConfig();
  SetBarFill(0.95f);
  co_await engine::NextFrame();
  DownHotfixAndSerABCsvFile();
  SetBarFill(1.0f);
  co_await engine::NextFrame();
  ResourceUpdateVerify();
}

// The strings are taken by value because the routine goes on after the frame in which it was
// called, when references to temporaries would be dead.
engine::Routine Luancher::CopyFileToDesPath(std::string srcpath, std::string fileName, std::string despath,
                                            float percent) {
  std::error_code ec;
  if (!fs::is_regular_file(srcpath, ec)) co_return;
  const std::string target = despath + fileName;
  engine::FileCopier copy;
  if (!copy.Open(srcpath, target)) {
    engine::Log::Error("the archive cannot be copied to " + target);
    FailJob("the archive cannot be copied to " + target);
    co_return;
  }
  const double total = static_cast<double>(copy.total());
  for (;;) {
    switch (copy.Next(kCopyChunk)) {
      case engine::FileCopyStep::Done: co_return;
      case engine::FileCopyStep::CloseFailed: FailJob("write failed: " + target); co_return;
      case engine::FileCopyStep::CopyFailed:
        engine::Log::Error("the archive copy failed: " + target);
        FailJob(kDiskFullText);
        co_return;
      case engine::FileCopyStep::Copied: break;
    }
    // Each chunk adds its share of percent: with a 20971520-byte archive, one 5242880-byte chunk
    // is a quarter, so at 0.5 the bar grows by 0.125 a frame and reaches 0.5 after four.
    SetBarFill(fProcessBarFill + static_cast<float>(static_cast<double>(copy.lastChunk()) / total) * percent);
    // Giving up the frame after each chunk keeps the screen drawing during a long copy.
    co_await engine::NextFrame();
  }
}

engine::Routine Luancher::UnZip(std::string fileToUnZip, std::string zipedFolder, std::string password, float percent,
                                bool delZipOnEnd) {
  std::error_code ec;
  if (!fs::is_regular_file(fileToUnZip, ec)) {
    engine::Log::Error("zip file not exist!!!!! " + fileToUnZip);
    FailJob("zip file not exist!!!!!");
    co_return;
  }
  fs::create_directories(zipedFolder, ec);
  co_await engine::NextFrame();
  // Emptied so that a repeated unpack lists this archive's files alone; the pruning relies on
  // that.
  unpackedFiles_.clear();
  engine::ZipExtractor zip;
  if (!zip.Open(fileToUnZip, zipedFolder, password)) {
    engine::Log::Error("unzip asset zip file failed!!!!!");
    FailJob(zip.error());
    co_return;
  }
  const double length = static_cast<double>(zip.archiveLength());
  for (;;) {
    const engine::ZipEntryResult e = zip.Next();
    if (e.status == engine::ZipEntryStatus::End) break;
    // Both errors end the unpack at once, leaving the entries already written in place. A full
    // disk gets its own text so that the player knows to free space.
    if (e.status == engine::ZipEntryStatus::WriteError || e.status == engine::ZipEntryStatus::ReadError) {
      engine::Log::Error("unzip asset zip file failed!!!!!");
      FailJob(e.storageFull ? std::string(kDiskFullText) : e.error);
      co_return;
    }
    // Only the last part of the path is kept, so "a/b.res" is recorded as "b.res".
    if (e.status == engine::ZipEntryStatus::Written) unpackedFiles_.insert(fs::path(e.name).filename().string());
    // The length guards the division. An entry holding a tenth of the archive's length moves the
    // bar by 0.04 when percent is 0.4.
    if (length > 0)
      SetBarFill(fProcessBarFill + static_cast<float>(static_cast<double>(e.compressedSize) / length) * percent);
    co_await engine::NextFrame();
  }
  // Closed before the delete below, so the archive is no longer open when it is removed. A failed
  // delete does not fail the unpack.
  zip.Close();
  if (delZipOnEnd) fs::remove(fileToUnZip, ec);
}
