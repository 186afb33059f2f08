#include "services/mi_sdk.h"

#include <any>
#include <charconv>

#include "core/game_main.h"
#include "core/single_instance.h"
#include "engine/log/log.h"
#include "services/sdk_notices.h"

namespace {

const char* kMinorsNotice =
    "根据国家防沉迷通知的相关要求和腾讯最新的防沉迷策略由于您未成人，仅支持周五、周六、周日及法定节假日的20时至21时，"
    "进行一个小时的游戏体验。";
const char* kRealNameNotice =
    "根据国家防沉迷通知的相关要求和腾讯最新的防沉迷策略，所有用户必须使用真实有效的身份信息进行实名认证，"
    "建议您完成实名认证后再登录进行游戏。";
const char* kShortRealNameNotice =
    "根据国家防沉迷通知的相关要求和防沉迷策略，所有用户必须使用真实有效的身份信息进行实名认证，"
    "建议您完成实名认证后再登录进行游戏。";

void NoticeWithExit(const char* text) {
  CSdkNotices::GetInstance().OpenConfirm.Invoke(text, [] { MiSDK::Inst().UnAntiLoginExitGame(); });
}

}  // namespace

MiSDK::MiSDK() : MiSDKApi(engine::host::HostBridge::Get().NewObject(kBridgeClass)) {}

MiSDK& MiSDK::Inst() { return SingleInstance<MiSDK>::Get(&MiSDK::ResetForTests); }

void MiSDK::ResetForTests() { SingleInstance<MiSDK>::Drop(); }

void MiSDK::Call(const char* method) {
  if (!MiSDKApi) MiSDKApi = engine::host::HostBridge::Get().NewObject(kBridgeClass);
  engine::host::HostBridge::Get().Call(MiSDKApi, method);
}

void MiSDK::AgreedPrivacy() { Call("AgreedPrivacy"); }
void MiSDK::InitAdSDK() { Call("InitAdSDK"); }
void MiSDK::Login() { Call("Login"); }
void MiSDK::UnAntiLoginExitGame() { Call("ExitGame"); }

void MiSDK::ShowRewardVideoAd(std::function<void(bool)> callback) {
  PlayRewardADResultCallback = std::move(callback);
  isGiveReward = false;
  isPlayingAd = true;
  Call("ShowRewardVideoAd");
}

void MiSDK::HandleSDKCallback(const std::string& code) {
  int value = 0;
  const char* end = code.data() + code.size();
  auto [ptr, ec] = std::from_chars(code.data(), end, value);
  if (code.empty() || ec != std::errc() || ptr != end) {
    engine::Log::Exception("MiSDK result code is not a number: \"" + code + "\"", "MiSDK::HandleSDKCallback");
    return;
  }
  Inst().Handle(value);
}

void MiSDK::Handle(int code) {
  switch (code) {
    case 1:
      AuthenticationRet = kAuthenticated;
      GameMain::WaitForCall(2.0f, [] { NoticeWithExit(kShortRealNameNotice); });
      break;
    case 2:
      if (AuthenticationRet != kAuthenticated) CSdkNotices::GetInstance().OpenConfirm.Invoke(kMinorsNotice, {});
      break;
    case 3:
      if (AuthenticationRet != kAuthenticated) NoticeWithExit(kMinorsNotice);
      break;
    case 4:
      if (AuthenticationRet == kAuthenticated) NoticeWithExit(kRealNameNotice);
      break;
    case 5:
      if (AuthenticationRet == kAuthenticated) CSdkNotices::GetInstance().CloseConfirm.Invoke();
      break;
    case 6:
      isGiveReward = true;
      break;
    case 7: {
      isPlayingAd = false;
      // Once per request: a repeated close code pays nothing.
      auto callback = std::move(PlayRewardADResultCallback);
      PlayRewardADResultCallback = nullptr;
      if (callback) callback(isGiveReward);
      break;
    }
    default:
      break;
  }
}
