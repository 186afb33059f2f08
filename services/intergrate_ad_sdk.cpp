#include "services/intergrate_ad_sdk.h"

#include <array>

#include "core/chanle_define.h"
#include "engine/application/application.h"
#include "engine/log/log.h"
#include "services/mi_sdk.h"
#include "services/tap_sdk.h"
#include "services/umeng_sdk.h"
#include "services/sdk_notices.h"

namespace {
constexpr std::array<const char*, 21> kEventNames = {
    "PlayerLogin",     "PlayerLogout",   "OfflineAd",     "DoubleIncomeAd",    "BoxShopAd_Com",
    "BoxShopAd_Rare",  "BoxShopAd_Legend", "EventRandomAd", "EventCoinAd",     "EventDiamondAd",
    "SigninRewardAd",  "FastChargePowerAd", "TurntableAd", "AnswerAd",          "GuideFinish",
    "UpdateObj_30",    "UpdateObj_100",  "UpdateObj_300", "FinishTask",        "AdReward",
    "FirstChargeAd"};
}  // namespace

void CIntergrateADSDK::InstSDK() {
  UMengSDK::Init(Chanle_Define::ChanleName);
  TapSDK::Init(Chanle_Define::ChanleName, engine::Application::version(), true);
  engine::Log::Info("Init MiSDK");
  MiSDK::Inst().AgreedPrivacy();
  MiSDK::Inst().InitAdSDK();
}

void CIntergrateADSDK::NotifySDKAgreedPrivacy() { MiSDK::Inst().AgreedPrivacy(); }

void CIntergrateADSDK::SDKLogin() { MiSDK::Inst().Login(); }

bool CIntergrateADSDK::PlayRewardVideoAd(std::function<void(bool)> RewardAdcallback) {
  MiSDK& sdk = MiSDK::Inst();
  if (sdk.isPlayingAd) {
    CSdkNotices::GetInstance().Toast.Invoke("广告正在播放中...");
    return false;
  }
  sdk.ShowRewardVideoAd(std::move(RewardAdcallback));
  return true;
}

std::string CIntergrateADSDK::GetEventStr(EventEnum uem) {
  const int v = static_cast<int>(uem);
  if (v < 0 || v >= static_cast<int>(kEventNames.size())) return {};
  return kEventNames[static_cast<std::size_t>(v)];
}

void CIntergrateADSDK::ReportEvent(EventEnum eventenum, int taskId) {
  const std::string name = GetEventStr(eventenum);
  UMengSDK::ReportEvent(name);
  const std::string properties =
      taskId != 0 ? "{\"#TaskID\":\"" + std::to_string(taskId) + "\"}" : std::string("{\"#value\":\"0\"}");
  TapSDK::TrackEvent("#" + name, properties);
}
