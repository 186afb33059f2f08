/*
 * Answers the game's host calls without a phone. Call records the call, picks a handler by class
 * name and returns text at once; results that a phone would deliver later are posted to HostBridge
 * and reach the game at a Pump. Ads are the one thing with a duration: ShowRewardVideoAd adds an
 * entry to ads_, and Tick or CloseAdEarly removes it and posts its codes. Analytics calls bypass
 * the bridge and go to a file.
 */
#include "engine/host/desktop_host.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/application/application.h"
#include "engine/log/log.h"
#include "engine/time/time.h"

namespace engine::host {

namespace {
std::string Arg(const HostArgs& args, std::size_t i) { return i < args.size() ? args[i] : std::string(); }
}  // namespace

DesktopHost::DesktopHost(std::string analyticsFile) : analyticsFile_(std::move(analyticsFile)) {}

bool DesktopHost::HasClass(const std::string& className) const {
  return className == kMiSDKClass || className == HostBridge::kActivityClass || className == kWxApiClass ||
         className == kUMengClass || className == kTapDBClass;
}

void DesktopHost::ScriptAdOutcomes(std::vector<AdOutcome> outcomes) {
  // Replaces what is left of an earlier script instead of adding to it.
  adScript_.assign(outcomes.begin(), outcomes.end());
}

std::size_t DesktopHost::CountCalls(const std::string& method) const {
  std::size_t n = 0;
  for (auto& c : calls_)
    if (c.method == method) ++n;
  return n;
}

std::string DesktopHost::Call(const std::string& className, const std::string& method, const HostArgs& args) {
  // Recorded before dispatch, so calls to unknown classes or methods are counted by CountCalls
  // too.
  calls_.push_back({className, method, args});
  if (className == kMiSDKClass) return MiSDK(method);
  if (className == HostBridge::kActivityClass) return Activity(method, args);
  if (className == kWxApiClass) {
    if (method == "isWXAppInstalled") return "false";
    if (method == "sendReq") {
      HostBridge::Get().Post("WXPayCallback", "cancelled");
      return "true";
    }
  }
  if (className == kUMengClass) return Analytics("umeng", method, args);
  if (className == kTapDBClass) return Analytics("tapdb", method, args);
  Log::Warning("the desktop host has no method " + className + "." + method);
  return {};
}

std::string DesktopHost::MiSDK(const std::string& method) {
  if (method == "AgreedPrivacy" || method == "InitAdSDK") return {};
  if (method == "Login") {
    for (auto& code : loginCodes_) HostBridge::Get().Post("MiSDKCallback", code);
    return {};
  }
  if (method == "ShowRewardVideoAd") {
    Ad ad;
    // Unscaled time, the clock that Pump hands to Tick; a scaled one would not match the
    // comparison there.
    ad.endsAt = Time::unscaledTime() + adSeconds;
    if (!adScript_.empty()) {
      ad.outcome = adScript_.front();
      adScript_.pop_front();
    }
    ads_.push_back(ad);
    return {};
  }
  if (method == "ExitGame") {
    Application::Quit();
    return {};
  }
  Log::Warning(std::string("the desktop host has no method ") + kMiSDKClass + "." + method);
  return {};
}

std::string DesktopHost::Activity(const std::string& method, const HostArgs&) {
  if (method == "GetWxApi") return kWxApiClass;
  // Nothing is ever paid, shared or installed on the desktop.
  if (method == "AliPay") {
    HostBridge::Get().Post("BrisdelPayCallback", "cancelled");
    return {};
  }
  if (method == "WeChat_ShareText" || method == "WeChat_ShareURL" || method == "WeChat_ShareImage") {
    HostBridge::Get().Post("WXShareCallback", "cancelled");
    return {};
  }
  if (method == "WeChat_LoginAuth" || method == "InstallApk") return {};
  Log::Warning(std::string("the desktop host has no method ") + HostBridge::kActivityClass + "." + method);
  return {};
}

std::string DesktopHost::Analytics(const std::string& service, const std::string& method, const HostArgs& args) {
  nlohmann::json line;
  line["service"] = service;
  if (method == "init") {
    line["call"] = "init";
    // The app key stays out of the file; the channel and version identify the build.
    line["channel"] = Arg(args, 1);
    if (service == "tapdb") line["version"] = Arg(args, 2);
  } else if (method == "onEvent" || method == "trackEvent") {
    line["call"] = "event";
    line["event"] = Arg(args, 0);
    if (method == "trackEvent") line["properties"] = Arg(args, 1);
  } else {
    Log::Warning("the desktop analytics client has no method " + method);
    return {};
  }
  std::ofstream out(analyticsFile_, std::ios::app | std::ios::binary);
  // Compact form keeps one object per line. Invalid UTF-8 in an argument is replaced; the default
  // handler would throw here.
  out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  if (!out) Log::Error("analytics events cannot be written to " + analyticsFile_);
  return {};
}

double DesktopHost::AdSecondsLeft(double now) const {
  if (ads_.empty()) return 0;
  // An ad scripted as NeverCloses also counts down, then stays at 0 while adPlaying remains true.
  const double left = ads_.front().endsAt - now;
  return left > 0 ? left : 0;
}

void DesktopHost::CloseAdEarly() {
  if (ads_.empty()) return;
  HostBridge::Get().Post("MiSDKCallback", "7");
  // Removes the oldest ad whatever its outcome, which is also how a NeverCloses ad ends.
  ads_.erase(ads_.begin());
}

void DesktopHost::Tick(double now) {
  for (auto it = ads_.begin(); it != ads_.end();) {
    if (it->outcome == AdOutcome::NeverCloses || now < it->endsAt) {
      ++it;
      continue;
    }
    // The reward goes out before the close, and the bridge keeps posting order, so the game hears
    // "6" and then "7". Tick runs inside Pump ahead of delivery, so both arrive in the same frame.
    if (it->outcome == AdOutcome::Earned) HostBridge::Get().Post("MiSDKCallback", "6");
    HostBridge::Get().Post("MiSDKCallback", "7");
    it = ads_.erase(it);
  }
}

}  // namespace engine::host
