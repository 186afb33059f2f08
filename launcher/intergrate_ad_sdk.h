// The SDK facade. Least version: requests are logged; the desktop host comes
// with the launcher.
#pragma once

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
  static void SDKLogin();
  static void DisposeAd() {}
  // Not available yet: logs the event.
  static void ReportEvent(EventEnum eventenum, int taskId);
};
