// The host bridge with the desktop host: answers on the main thread once per
// frame, the simulated ads, and what is recorded instead of paid or run.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/host/desktop_host.h"
#include "engine/host/host_bridge.h"
#include "engine/scene/world.h"
#include "support/temp_dir.h"

namespace {

using engine::host::AdOutcome;
using engine::host::DesktopHost;
using engine::host::HostBridge;

// Gives each test a fresh world and bridge with a desktop host, and collects every answer as the
// method name, a space and the argument.
class HostBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::Reset();
    HostBridge::Reset();
    auto host = std::make_unique<DesktopHost>(dir_.str() + "Analytics.jsonl");
    // The bridge takes ownership on the next line, so the plain pointer has to be taken before the
    // move. It is valid only while the bridge keeps this host.
    host_ = host.get();
    bridge().SetHost(std::move(host));
    bridge().SetReceiver([this](const std::string& m, const std::string& a) { answers_.push_back(m + " " + a); });
    bridge().AttachToWorld();
  }
  void TearDown() override {
    // The receiver captures this fixture, so the bridge is reset before the fixture goes away.
    HostBridge::Reset();
    engine::World::Reset();
  }
  static HostBridge& bridge() { return HostBridge::Get(); }
  void Seconds(float s) {
    // Adding 0.5 rounds to the nearest frame, so a float product just under a whole number loses
    // no frame: 2.8 seconds is 84 frames and 0.4 seconds is 12.
    for (int i = 0; i < static_cast<int>(s * 30.0f + 0.5f); ++i) engine::World::Get().Step(1.0f / 30);
  }
  // Reads the file while the host is still running, so a line must be on disk as soon as its call
  // returns. A line that is not valid JSON throws and fails the test.
  std::vector<nlohmann::json> AnalyticsLines() const {
    std::vector<nlohmann::json> out;
    std::ifstream in(dir_.str() + "Analytics.jsonl");
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }

  TempDir dir_;
  DesktopHost* host_ = nullptr;
  std::vector<std::string> answers_;
};

}  // namespace

TEST_F(HostBridgeTest, AnswersArriveInOrderOnlyWhenTheFramePumps) {
  bridge().Post("MiSDKCallback", "6");
  bridge().Post("WXPayCallback", "cancelled");
  EXPECT_TRUE(answers_.empty());
  engine::World::Get().Step(1.0f / 30);
  EXPECT_EQ(answers_, (std::vector<std::string>{"MiSDKCallback 6", "WXPayCallback cancelled"}));
  // A second attachment (a new boot) still pumps once per frame.
  bridge().AttachToWorld();
  bridge().Post("MiSDKCallback", "7");
  engine::World::Get().Step(1.0f / 30);
  // Two answers from before plus the new one: attaching again neither loses nor doubles a
  // delivery.
  EXPECT_EQ(answers_.size(), 3u);
}

// Each ad takes the next scripted outcome. An earned ad answers 6 and then 7, an unearned one only
// 7, and one that never closes answers nothing. The checks at 2.8 and 3.2 seconds bracket the
// playing time.
TEST_F(HostBridgeTest, RewardedAdsPlayAboutThreeSecondsAsScripted) {
  auto api = bridge().NewObject(DesktopHost::kMiSDKClass);
  ASSERT_TRUE(api);
  host_->ScriptAdOutcomes({AdOutcome::Earned, AdOutcome::NotEarned, AdOutcome::NeverCloses});
  struct Case {
    std::vector<std::string> expected;
  } cases[] = {{{"MiSDKCallback 6", "MiSDKCallback 7"}}, {{"MiSDKCallback 7"}}, {{}}};
  for (auto& c : cases) {
    answers_.clear();
    bridge().Call(api, "ShowRewardVideoAd");
    Seconds(2.8f);
    EXPECT_TRUE(answers_.empty());
    Seconds(0.4f);
    EXPECT_EQ(answers_, c.expected);
  }
  // The third ad is still running, and another minute of frames does not end it.
  EXPECT_TRUE(host_->adPlaying());
  Seconds(60);
  EXPECT_TRUE(answers_.empty());
}

TEST_F(HostBridgeTest, LoginAnswersTheScriptedCodesAndExitQuits) {
  auto api = bridge().NewObject(DesktopHost::kMiSDKClass);
  // With no code scripted the login stays unanswered, so a caller has to cope with silence.
  bridge().Call(api, "Login");
  engine::World::Get().Step(1.0f / 30);
  EXPECT_TRUE(answers_.empty());
  host_->ScriptLoginCodes({"1"});
  bridge().Call(api, "Login");
  engine::World::Get().Step(1.0f / 30);
  EXPECT_EQ(answers_, (std::vector<std::string>{"MiSDKCallback 1"}));
  EXPECT_FALSE(engine::World::Get().quitRequested());
  // Unlike the answers, the quit request is visible at once, without a frame in between.
  bridge().Call(api, "ExitGame");
  EXPECT_TRUE(engine::World::Get().quitRequested());
}

TEST_F(HostBridgeTest, PayAndShareAreRecordedAndCancelledInstallsRunNothing) {
  auto activity = bridge().CurrentActivity();
  ASSERT_TRUE(activity);
  bridge().Call(activity, "AliPay", {"order=1", "false"});
  bridge().Call(activity, "WeChat_ShareText", {"text", "true"});
  bridge().Call(activity, "InstallApk", {dir_.str() + "ApkFile/Tessaly_udt.apk"});
  // Call returns a string, and an object result comes back as its handle in that string; wrapping
  // it in a HostObject makes it callable.
  engine::host::HostObject wx{bridge().Call(activity, "GetWxApi")};
  ASSERT_TRUE(wx);
  EXPECT_EQ(bridge().Call(wx, "isWXAppInstalled"), "false");
  bridge().Call(wx, "sendReq", {"pay request"});
  engine::World::Get().Step(1.0f / 30);
  // The three answers come in the order of the calls. InstallApk adds none; its only trace is the
  // record checked below.
  EXPECT_EQ(answers_, (std::vector<std::string>{"BrisdelPayCallback cancelled", "WXShareCallback cancelled",
                                                "WXPayCallback cancelled"}));
  ASSERT_EQ(host_->CountCalls("InstallApk"), 1u);
  // Calls are recorded in order from index 0, so the install follows AliPay and WeChat_ShareText
  // at index 2.
  EXPECT_EQ(host_->calls()[2].args[0], dir_.str() + "ApkFile/Tessaly_udt.apk");
  EXPECT_EQ(host_->CountCalls("AliPay"), 1u);
}

TEST_F(HostBridgeTest, AnalyticsCallsBecomeJsonLines) {
  auto umeng = bridge().NewObject(DesktopHost::kUMengClass);
  auto tapdb = bridge().NewObject(DesktopHost::kTapDBClass);
  bridge().Call(umeng, "init", {"key", "xiaomi"});
  bridge().Call(tapdb, "trackEvent", {"#消防", "{\"#value\":\"0\"}"});
  auto lines = AnalyticsLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["service"], "umeng");
  EXPECT_EQ(lines[0]["call"], "init");
  // The arguments of init are not copied into a field of that name.
  EXPECT_FALSE(lines[0].contains("key"));
  EXPECT_EQ(lines[1]["event"], "#消防");
  // The properties stay the string that was passed in; they are not parsed into nested JSON.
  EXPECT_EQ(lines[1]["properties"], "{\"#value\":\"0\"}");
}

// Failure shows as an empty handle or an empty string, so callers can go on without a host. After
// the reset even a class that the desktop host knows gives an empty handle.
TEST_F(HostBridgeTest, UnknownClassesAndAMissingHostGiveNothing) {
  EXPECT_FALSE(bridge().NewObject("com.example.Nothing"));
  EXPECT_EQ(bridge().Call(engine::host::HostObject{}, "Login"), "");
  HostBridge::Reset();
  EXPECT_FALSE(bridge().NewObject(DesktopHost::kMiSDKClass));
  bridge().Pump();  // no host, no receiver: nothing happens
}
