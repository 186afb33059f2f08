// engine/host: the desktop stand-in for the phone's host application.
//
// It answers the way the phone does, by posting to the bridge:
// - the SDK bridge class "com.lumtar.vemko.misdk.MiSDKApi": "AgreedPrivacy"
//   and "InitAdSDK" are recorded; "Login" answers the scripted login codes
//   (none by default: a verified adult needs no notice); "ShowRewardVideoAd"
//   plays an ad of `adSeconds` real seconds, then answers "6" (reward) and
//   "7" (closed) to "MiSDKCallback" — or only "7", or never, as scripted;
//   "ExitGame" quits the program.
// - the host activity: pay ("AliPay", and the WeChat API object's "sendReq")
//   and share requests are recorded and answered "cancelled"; "InstallApk"
//   is recorded and nothing is run; "GetWxApi" gives the WeChat API object,
//   whose "isWXAppInstalled" is "false".
// - the analytics clients "UMengAnalytics" ("init", "onEvent") and
//   "TapDBAnalytics" ("init", "trackEvent"): each call is appended as one
//   JSON line to `analyticsFile`.
// Every call is recorded (calls()). Main thread only.
//
//   auto host = std::make_unique<engine::host::DesktopHost>(dataDir + "Analytics.jsonl");
//   host->ScriptAdOutcomes({engine::host::AdOutcome::NotEarned});
//   engine::host::HostBridge::Get().SetHost(std::move(host));
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "engine/host/host_bridge.h"

namespace engine::host {

enum class AdOutcome { Earned, NotEarned, NeverCloses };

struct HostCall {
  std::string className;
  std::string method;
  HostArgs args;
};

class DesktopHost : public Host {
 public:
  static constexpr const char* kMiSDKClass = "com.lumtar.vemko.misdk.MiSDKApi";
  static constexpr const char* kWxApiClass = "WXApi";
  static constexpr const char* kUMengClass = "UMengAnalytics";
  static constexpr const char* kTapDBClass = "TapDBAnalytics";

  explicit DesktopHost(std::string analyticsFile);

  bool HasClass(const std::string& className) const override;
  std::string Call(const std::string& className, const std::string& method, const HostArgs& args) override;
  void Tick(double now) override;

  // Outcomes of the next ads, in order; Earned once the script is used up.
  void ScriptAdOutcomes(std::vector<AdOutcome> outcomes);
  // Codes answered to the next "Login" calls, all of them at each call.
  void ScriptLoginCodes(std::vector<std::string> codes) { loginCodes_ = std::move(codes); }
  double adSeconds = 3.0;

  const std::vector<HostCall>& calls() const { return calls_; }
  std::size_t CountCalls(const std::string& method) const;
  bool adPlaying() const { return !ads_.empty(); }
  // Seconds until the oldest playing ad ends on its own (0 when none plays).
  double AdSecondsLeft(double now) const;
  // The player closed the playing ad before its end: no reward, only "7".
  void CloseAdEarly();
  const std::string& analyticsFile() const { return analyticsFile_; }

 private:
  struct Ad {
    double endsAt = 0;
    AdOutcome outcome = AdOutcome::Earned;
  };
  std::string MiSDK(const std::string& method);
  std::string Activity(const std::string& method, const HostArgs& args);
  std::string Analytics(const std::string& service, const std::string& method, const HostArgs& args);

  std::string analyticsFile_;
  std::vector<HostCall> calls_;
  std::deque<AdOutcome> adScript_;
  std::vector<std::string> loginCodes_;
  std::vector<Ad> ads_;
};

}  // namespace engine::host
