// The one facade of the outside services: the game SDK on the host (privacy,
// login, rewarded video ads, exit) and the two analytics services.
//
//   if (CIntergrateADSDK::PlayRewardVideoAd([](bool earned) { if (earned) pay(); }))
//     CIntergrateADSDK::ReportEvent(EventEnum_OfflineAd, 0);   // the ad started
//
// A request made while an ad plays is refused with the toast
// "广告正在播放中..." (false; its callback is never called). An accepted
// request's callback is called once, when the SDK reports the ad closed,
// with true exactly when the reward was reported after the request. Main
// thread only.
#pragma once

#include <functional>
#include <string>

// The analytics events; the name after "EventEnum_" is the event name sent.
enum EventEnum : int {
  EventEnum_PlayerLogin = 0,
  EventEnum_PlayerLogout = 1,
  EventEnum_OfflineAd = 2,
  EventEnum_DoubleIncomeAd = 3,
  EventEnum_BoxShopAd_Com = 4,
  EventEnum_BoxShopAd_Rare = 5,
  EventEnum_BoxShopAd_Legend = 6,
  EventEnum_EventRandomAd = 7,
  EventEnum_EventCoinAd = 8,
  EventEnum_EventDiamondAd = 9,
  EventEnum_SigninRewardAd = 10,
  EventEnum_FastChargePowerAd = 11,
  EventEnum_TurntableAd = 12,
  EventEnum_AnswerAd = 13,
  EventEnum_GuideFinish = 14,
  EventEnum_UpdateObj_30 = 15,
  EventEnum_UpdateObj_100 = 16,
  EventEnum_UpdateObj_300 = 17,
  EventEnum_FinishTask = 18,
  EventEnum_AdReward = 19,
  EventEnum_FirstChargeAd = 20,
};

class CIntergrateADSDK {
 public:
  // Opens both analytics services, then the game SDK (after consent).
  static void InstSDK();
  static void NotifySDKAgreedPrivacy();
  static void SDKLogin();
  static bool PlayRewardVideoAd(std::function<void(bool)> RewardAdcallback);
  // Nothing to release on the desktop or the phone.
  static void DisposeAd() {}
  // The event's name; empty outside 0..20.
  static std::string GetEventStr(EventEnum uem);
  static void ReportEvent(EventEnum eventenum, int taskId);
};
