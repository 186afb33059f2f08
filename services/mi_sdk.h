// The game SDK's bridge object on the host ("com.lumtar.vemko.misdk.MiSDKApi")
// and what its result codes do. The host answers through
// GameMain::MiSDKCallback, which hands the code to HandleSDKCallback:
//   1 real-name state known (AuthenticationRet = 3103), 2 s later the short
//     real-name notice, whose button quits
//   2 / 3 before that: the minors' notice (3: its button quits)
//   4 / 5 after that: the real-name notice that quits / closing the notice
//   6 the ad's reward was earned; 7 the ad closed: its callback gets whether
//     the reward came, once
// Codes arrive on the main thread. A code that is not a number is logged and
// changes nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/host/host_bridge.h"

template <class T>
class SingleInstance;

class MiSDK {
 public:
  static constexpr const char* kBridgeClass = "com.lumtar.vemko.misdk.MiSDKApi";
  static constexpr int kAuthenticated = 3103;

  static MiSDK& Inst();
  // The hand-over (and tests): the next Inst() makes a fresh object.
  static void ResetForTests();

  static void HandleSDKCallback(const std::string& code);

  void AgreedPrivacy();
  void InitAdSDK();
  void Login();
  // Stores the callback and starts the ad; the facade checks isPlayingAd.
  void ShowRewardVideoAd(std::function<void(bool)> callback);
  // The button of a notice that ends the game.
  void UnAntiLoginExitGame();

  engine::host::HostObject MiSDKApi;
  std::function<void(bool)> PlayRewardADResultCallback;
  bool isGiveReward = false;
  bool isPlayingAd = false;
  int AuthenticationRet = -1;

 private:
  friend class SingleInstance<MiSDK>;
  MiSDK();
  void Handle(int code);
  void Call(const char* method);
};
