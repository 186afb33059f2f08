// The launcher: the component of the first scene. A state machine stepped
// once per frame: the privacy popup until the player agrees (refusing
// quits), the SDK start, the resource server's version file
// "SerResVersion.data", the unpacking of the shipped "Res.zip" on the first
// run and whenever its version in "AppConfig.ini" changes, the network
// check, and the hand-over GameMain::InitApplication(resVer, ip, port).
//
//   Luancher::Initialize();                 // once, at program start: the run log
//   ... the launcher scene's "Luancher" object carries the component ...
//   Luancher::Instance()->Buttons().Press("PolicyPop/ButtonOK");   // agree
//
// Its own files: "LocalResVersion.data" [AppConfig] in the data folder
// (read at start, written on consent and after an unpack, never otherwise)
// and the server file, only read. The version request runs on a worker
// thread (the launcher keeps drawing), is capped at 16 KiB, times out after
// 5 s and is retried every 2 s while it fails; only http and https
// addresses are followed, and the file may redirect once (FormalLuancher).
// The component itself is main thread only; the unpacking runs as routines on this component, one
// archive entry per frame.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "engine/net/http_client.h"
#include "engine/routines/routine_host.h"
#include "engine/scene/handle.h"
#include "launcher/launcher_buttons.h"

enum LUANCHERSTATE : int {
  LuancherState_None = 0,
  LuancherState_Privacy = 1,
  LuancherState_StartVerify = 2,
  LuancherState_UnZip = 3,
  LuancherState_VerifyInProcess = 4,
  LuancherState_VerifyOver = 5,
  LuancherState_Downloading = 6,
  LuancherState_InstallAPK = 7,
  LuancherState_VerifyMD5 = 8,
  LuancherState_StartGame = 9,
  LuancherState_Over = 10,
};

class Luancher : public engine::RoutineHost {
 public:
  // Build-time switches.
  static constexpr bool bShowPrivacy = true;
  // Bundle updates from the resource server and their MD5 check: off in the
  // shipped game (tests switch them on); downloads always check MD5.
  static inline bool UpdateResWithCDN = false;
  static inline bool EnableResMD5CRC = false;
  static constexpr bool IsPrintLogOnScreen = false;
  static constexpr bool IsVChatLogin = false;
  // Set for the run once the server names this version as under review.
  static bool IsReviewVersion;

  static constexpr float kVersionRequestTimeout = 5.0f;
  static constexpr float kVersionRetryPause = 2.0f;
  // The version file is a few lines; a longer answer is refused.
  static constexpr std::uint64_t kVersionFileMaxBytes = 16 * 1024;

  static void Initialize();
  // The launcher of the running launcher scene, or nullptr.
  static Luancher* Instance() { return instance_; }
  static void ResetForTests();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Button handlers.
  void OnPolicyAgree();
  void OnPolicyRefuse();
  void OnOpenPolicy();
  void OnOpenPrivacyPolicy();
  void OnClosePolicyPage();
  void OnErrorQuit();
  void OnSaveNoticeOK();
  // The notice that the damaged save was kept aside and a new one begun;
  // the version check waits while it shows.
  bool IsSaveNoticeShown() const;
  LauncherButtons& Buttons() { return buttons_; }
  bool IsPolicyPopShown() const;

  // Steps.
  void CheckVersionUpdate();
  // Starts or polls the version request (and its one redirect); true once
  // the answer is in and the server values are set (empty when it failed).
  bool LoadServerResVersionConfig();
  bool VersionRequestPending() const { return versionRequest_ && !versionRequest_->done(); }
  bool CheckCoverUnZipAssetbundle();
  void ResourceUpdateVerify();
  void ResourceMD5Verify();
  void DownHotfixAndSerABCsvFile();
  // The bar, percent and size texts while bundles download.
  void ShowDownloadProgress();
  void ReadAppLocalConfig();
  void WriteLocalAppConfig();
  bool CheckAppRunPermission() { return true; }
  void RefreshScreenResolution() {}

  // Unpacking the shipped archive into the bundle folder.
  void FirstRunAppUnzipAssetbundle();
  engine::Routine UnzipAssetFile();
  engine::Routine CopyFileToDesPath(std::string srcpath, std::string fileName, std::string despath, float percent);
  engine::Routine UnZip(std::string fileToUnZip, std::string zipedFolder, std::string password, float percent,
                        bool delZipOnEnd);

  const std::string& StatusText() const { return strStatusText; }
  float ProcessBarFill() const { return fProcessBarFill; }

  std::string m_SvrResVerStr;
  std::string m_SvrAppVerStr;
  std::string m_ServerIP;
  std::int32_t m_ServerPort = 0;
  bool m_bStopRun = false;
  LUANCHERSTATE eLuancherState = LuancherState_None;
  bool bAgreePrivacy = false;
  bool bApkNeedUpdate = false;
  bool bAppFirstRun = true;
  std::string LocalResVerStr;
  std::string strUnzipVer;

  engine::ObjectHandle DownloadProcessBarImg;
  engine::ObjectHandle DownloadProcessPercentObj;
  engine::ObjectHandle DownloadProcessTotalLengthObj;
  engine::ObjectHandle DownloadProcessUpdatetextObj;
  engine::ObjectHandle ResCheckObject;

 private:
  void PrivacyStep();
  void OpenPolicyPage(const std::string& page, const std::string& button);
  void SetStatus(const std::string& text);
  void SetBarFill(float fill);
  void FailJob(const std::string& statusText);
  // A bundle or table error at the hand-over: unpack the shipped archive
  // again, once per start; after that, the error popup (quit only).
  void RepairOrStop();
  void StartVersionRequest(const std::string& baseUrl, bool redirected);
  std::string TakeVersionAnswer();

  static Luancher* instance_;
  LauncherButtons buttons_;
  std::string strStatusText;
  float fProcessBarFill = 0;
  double fNextVerifyTime = 0;
  double fDownloadRetryTime = 0;  // 0: no given-up download waits
  bool bJobFailed = false;
  std::set<std::string> unpackedFiles_;  // file names the last UnZip wrote
  std::string strOpenPage;
  std::string strOpenPageButton;
  std::unique_ptr<engine::net::HttpTransfer> versionRequest_;
  bool bVersionRedirected = false;
  bool bRepairTried = false;
};
