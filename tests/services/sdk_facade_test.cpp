// The SDK facade in the running game: rewarded ads through the simulated
// phone, the SDK's result codes, anti-addiction notices and analytics.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/game_define.h"
#include "services/intergrate_ad_sdk.h"
#include "services/mi_sdk.h"
#include "support/game_fixture.h"
#include "engine/ui/text.h"
#include "ui/custom_dialog.h"
#include "ui/roll_text_ui.h"

namespace {

using engine::host::AdOutcome;

// Runs the facade inside a booted game where time passes only through Step. Ad callbacks append to
// results_, so a case can check how often the callback ran as well as what it was given.
class SdkFacadeTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no case runs against a game
    // that did not boot.
    ASSERT_TRUE(Boot());
  }
  // A result code from the host, delivered on the next frame.
  void Code(const std::string& code) {
    engine::host::HostBridge::Get().Post("MiSDKCallback", code);
    Step();
  }
  bool Request() {
    // Two separate answers: the return value says whether the request was accepted, while the
    // callback later says whether the reward was earned.
    return CIntergrateADSDK::PlayRewardVideoAd([this](bool earned) { results_.push_back(earned); });
  }
  // Converts seconds to frames at 30 per second. Adding 0.5 rounds to the nearest frame, so 1.9 s
  // gives 57 frames even if the float product falls slightly below 57.
  void Seconds(float s) { Step(static_cast<int>(s * 30.0f + 0.5f)); }
  // What the player sees: the confirm box's text while it shows, and the
  // texts of the toasts on screen.
  std::vector<std::string> Notices() const {
    auto box = CCustomDialog::CustomConfirmObj();
    if (!box || !box.Get()->activeInHierarchy()) return {};
    // If the box shows but its text object is not found, the result is one empty string rather
    // than an empty list, so a broken layout is not mistaken for a hidden box.
    auto content = box.Find("ImageBG/ImageBG_01/TextContent");
    return {content ? content.GetComponent<engine::ui::Text>()->text.get() : std::string()};
  }
  std::vector<std::string> Toasts() const {
    std::vector<std::string> out;
    for (auto& t : CRollTextUI::Instance().VerticalRollTextObjList())
      if (auto text = t.VerticalRollUIObj ? t.VerticalRollUIObj.Find("Text") : engine::ObjectHandle{})
        out.push_back(text.GetComponent<engine::ui::Text>()->text);
    return out;
  }
  void PressNoticeButton() {
    auto box = CCustomDialog::CustomConfirmObj();
    // Does nothing when no box is showing, so the table test can press after every code and let
    // the ExitGame count tell whether there was a button.
    if (box && box.Get()->activeInHierarchy()) Click(box, "ImageBG/ButtonOk");
  }
  std::vector<nlohmann::json> Analytics() const {
    std::vector<nlohmann::json> out;
    // The file is read afresh on each call, one JSON object per line. A malformed line makes parse
    // throw, which fails the test.
    std::ifstream in(data_.str() + "Analytics.jsonl");
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }

  std::vector<bool> results_;
};

const std::string kMinors =
    "根据国家防沉迷通知的相关要求和腾讯最新的防沉迷策略由于您未成人，仅支持周五、周六、周日及法定节假日的20时至21时，"
    "进行一个小时的游戏体验。";
const std::string kRealName =
    "根据国家防沉迷通知的相关要求和腾讯最新的防沉迷策略，所有用户必须使用真实有效的身份信息进行实名认证，"
    "建议您完成实名认证后再登录进行游戏。";
// Differs from kRealName only by a few words left out before 防沉迷策略, so the cases compare whole
// texts to tell the two notices apart.
const std::string kShortRealName =
    "根据国家防沉迷通知的相关要求和防沉迷策略，所有用户必须使用真实有效的身份信息进行实名认证，"
    "建议您完成实名认证后再登录进行游戏。";

}  // namespace

TEST_F(SdkFacadeTest, ASimulatedAdPaysWhenItsRewardWasEarned) {
  // Outcomes are used in order, one per accepted request: the first ad earns its reward, the
  // second does not.
  Host()->ScriptAdOutcomes({AdOutcome::Earned, AdOutcome::NotEarned});
  ASSERT_TRUE(Request());
  EXPECT_TRUE(MiSDK::Inst().isPlayingAd);
  // After 2.5 seconds the ad is still running; the further second takes it past its end. Together
  // they show that the callback waits for the ad to close.
  Seconds(2.5f);
  EXPECT_TRUE(results_.empty());
  Seconds(1.0f);
  EXPECT_EQ(results_, std::vector<bool>{true});
  ASSERT_TRUE(Request());
  Seconds(3.5f);
  EXPECT_EQ(results_, (std::vector<bool>{true, false}));
  EXPECT_FALSE(MiSDK::Inst().isPlayingAd);
}

TEST_F(SdkFacadeTest, TheAdStateTable) {
  // Ads that never close keep the simulated phone silent, so the codes in the table are the only
  // ones that arrive. Twenty outcomes are more than enough for the six requests below.
  Host()->ScriptAdOutcomes(std::vector<AdOutcome>(20, AdOutcome::NeverCloses));
  // calls lists the callback values in order and accepted the return value of each request. A 6
  // records the reward and a 7 ends the ad and reports it. For "6", "req", "7" the request starts
  // without a reward, so the 7 reports false.
  struct Case {
    const char* what;
    std::vector<std::string> steps;  // "req", or a result code
    std::vector<bool> calls;
    std::vector<bool> accepted;
  } cases[] = {
      {"request, 6, 7", {"req", "6", "7"}, {true}, {true}},
      {"7 alone", {"req", "7"}, {false}, {true}},
      {"6 before the request does not count", {"6", "req", "7"}, {false}, {true}},
      {"a second 7 pays nothing", {"req", "6", "7", "7"}, {true}, {true}},
      {"a request while one plays", {"req", "req", "6", "7"}, {true}, {true, false}},
      {"7 with no request", {"7"}, {}, {}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    results_.clear();
    // Each row starts from fresh SDK state. results_ belongs to the fixture and is not touched by
    // this, so it is cleared separately.
    MiSDK::ResetForTests();
    std::vector<bool> accepted;
    for (auto& s : c.steps) {
      if (s == "req") accepted.push_back(Request());
      else Code(s);
    }
    EXPECT_EQ(results_, c.calls);
    EXPECT_EQ(accepted, c.accepted);
  }
  // The refused request showed the toast once.
  EXPECT_EQ(Toasts(), std::vector<std::string>{"广告正在播放中..."});
}

TEST_F(SdkFacadeTest, AntiAddictionNoticesFollowTheAuthenticationState) {
  // Every code is sent twice, first unauthenticated and then authenticated. exits counts only
  // where a notice is shown. Code 4 shows nothing at first, so no button and no exit; once
  // authenticated it shows kRealName and its button adds one exit.
  struct Case {
    const char* code;
    const std::string* beforeAuth;  // nullptr: nothing shown
    const std::string* afterAuth;
    bool exits;
  } cases[] = {
      {"2", &kMinors, nullptr, false},
      {"3", &kMinors, nullptr, true},
      {"4", nullptr, &kRealName, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.code);
    MiSDK::ResetForTests();
    log_.clear();
    CCustomDialog::CloseCustomConfirmUI();
    Code(c.code);
    EXPECT_EQ(Notices(), c.beforeAuth ? std::vector<std::string>{*c.beforeAuth} : std::vector<std::string>{});
    // The host's call count keeps growing over the rows, so each row measures from its own
    // starting value.
    const std::size_t exitsBefore = Host()->CountCalls("ExitGame");
    PressNoticeButton();
    EXPECT_EQ(Host()->CountCalls("ExitGame") - exitsBefore, c.beforeAuth && c.exits ? 1u : 0u);
    log_.clear();
    // A box left open from the first half would be read as a notice of the second.
    CCustomDialog::CloseCustomConfirmUI();
    // Set directly instead of by sending code 1, which would also bring up its own delayed notice.
    MiSDK::Inst().AuthenticationRet = MiSDK::kAuthenticated;
    Code(c.code);
    EXPECT_EQ(Notices(), c.afterAuth ? std::vector<std::string>{*c.afterAuth} : std::vector<std::string>{});
    PressNoticeButton();
    // Still measured from the start of the row, so it is the sum of both halves: 1 + 0 for code 3,
    // 0 + 1 for code 4, and 0 for code 2.
    const std::size_t exits = (c.beforeAuth && c.exits ? 1u : 0u) + (c.afterAuth && c.exits ? 1u : 0u);
    EXPECT_EQ(Host()->CountCalls("ExitGame") - exitsBefore, exits);
  }
  // 5 closes the box only after authentication.
  MiSDK::ResetForTests();
  log_.clear();
  // Sent with no box open, to show that closing nothing does no harm.
  Code("5");
  Code("2");  // not authenticated: the minors' notice
  ASSERT_EQ(Notices(), std::vector<std::string>{kMinors});
  Code("5");  // closes nothing before the authentication
  EXPECT_EQ(Notices(), std::vector<std::string>{kMinors});
  MiSDK::Inst().AuthenticationRet = MiSDK::kAuthenticated;
  Code("5");
  EXPECT_TRUE(Notices().empty());
}

TEST_F(SdkFacadeTest, CodeOneShowsTheShortNoticeTwoSecondsLaterAndItsButtonQuits) {
  Host()->ScriptLoginCodes({"1"});
  CIntergrateADSDK::SDKLogin();
  // One frame is enough to deliver the login code. The state changes at once; only the notice is
  // delayed.
  Step();
  EXPECT_EQ(MiSDK::Inst().AuthenticationRet, MiSDK::kAuthenticated);
  Seconds(1.9f);
  EXPECT_TRUE(Notices().empty());
  // 57 frames have passed and these 6 make 63, just over the 60 frames of two seconds.
  Seconds(0.2f);
  EXPECT_EQ(Notices(), std::vector<std::string>{kShortRealName});
  EXPECT_FALSE(engine::World::Get().quitRequested());
  PressNoticeButton();
  EXPECT_EQ(Host()->CountCalls("ExitGame"), 1u);
  // The button must both call the host's ExitGame and set the world's own quit flag; showing the
  // notice sets neither.
  EXPECT_TRUE(engine::World::Get().quitRequested());
}

TEST_F(SdkFacadeTest, ACodeThatIsNotANumberIsLoggedAndChangesNothing) {
  // An ad is left pending so that text wrongly read as 7 would be noticed: it would end the ad and
  // add a result.
  Host()->ScriptAdOutcomes({AdOutcome::NeverCloses});
  ASSERT_TRUE(Request());
  // The whole text has to be a number that fits. Functions like std::stoi would take "7a" and " 7"
  // as 7, and the last value is too large even for 64 bits.
  for (const char* bad : {"", "7a", "seven", " 7", "99999999999999999999"}) {
    log_.clear();
    Code(bad);
    EXPECT_TRUE(Logged("MiSDK result code is not a number")) << bad;
  }
  EXPECT_TRUE(results_.empty());
  EXPECT_TRUE(MiSDK::Inst().isPlayingAd);
  EXPECT_EQ(MiSDK::Inst().AuthenticationRet, -1);
}

TEST_F(SdkFacadeTest, EventsReachBothAnalyticsServices) {
  // Booting the game has already written lines, so the checks below count from here.
  const std::size_t before = Analytics().size();
  CIntergrateADSDK::ReportEvent(EventEnum_FinishTask, 1203);
  CIntergrateADSDK::ReportEvent(EventEnum_FinishTask, 0);
  CIntergrateADSDK::ReportEvent(EventEnum_OfflineAd, 0);
  // A value without a name is still reported, with an empty event name to one service and a bare
  // "#" to the other.
  CIntergrateADSDK::ReportEvent(static_cast<EventEnum>(21), 0);
  auto lines = Analytics();
  ASSERT_EQ(lines.size(), before + 8);
  // Four events make eight lines, umeng before tapdb each time. A task id of 1203 is sent as
  // #TaskID, while a value of 0 is sent as #value even for the same event.
  struct Row {
    const char* service;
    const char* event;
    const char* properties;  // tapdb only
  } expected[] = {
      {"umeng", "FinishTask", nullptr},  {"tapdb", "#FinishTask", "{\"#TaskID\":\"1203\"}"},
      {"umeng", "FinishTask", nullptr},  {"tapdb", "#FinishTask", "{\"#value\":\"0\"}"},
      {"umeng", "OfflineAd", nullptr},   {"tapdb", "#OfflineAd", "{\"#value\":\"0\"}"},
      {"umeng", "", nullptr},            {"tapdb", "#", "{\"#value\":\"0\"}"},
  };
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const auto& line = lines[before + i];
    EXPECT_EQ(line["service"], expected[i].service) << i;
    EXPECT_EQ(line["event"], expected[i].event) << i;
    if (expected[i].properties) {
      // The properties are stored as a string holding JSON, so this compares the exact text,
      // including spacing.
      EXPECT_EQ(line["properties"], expected[i].properties) << i;
    }
  }
  // Both services were opened at consent, before any event, with the channel.
  EXPECT_EQ(lines[0]["call"], "init");
  EXPECT_EQ(lines[0]["channel"], "xiaomi");
  EXPECT_EQ(lines[1]["version"], "1.0.0");
}

TEST(EventNames, OneNamePerEventAndNoneOutside) {
  EXPECT_EQ(CIntergrateADSDK::GetEventStr(EventEnum_PlayerLogin), "PlayerLogin");
  EXPECT_EQ(CIntergrateADSDK::GetEventStr(EventEnum_BoxShopAd_Legend), "BoxShopAd_Legend");
  EXPECT_EQ(CIntergrateADSDK::GetEventStr(EventEnum_UpdateObj_300), "UpdateObj_300");
  EXPECT_EQ(CIntergrateADSDK::GetEventStr(EventEnum_FirstChargeAd), "FirstChargeAd");
  // Values without a name give an empty string rather than an error, and a negative value is
  // treated the same way.
  EXPECT_EQ(CIntergrateADSDK::GetEventStr(static_cast<EventEnum>(21)), "");
  EXPECT_EQ(CIntergrateADSDK::GetEventStr(static_cast<EventEnum>(-1)), "");
}

TEST_F(SdkFacadeTest, ClosingTheAdEarlyPaysNothing) {
  ASSERT_TRUE(Request());
  Seconds(1.0f);
  ASSERT_TRUE(Host()->adPlaying());
  // Confirms that the ad still has well over a second to run, so the close that follows really is
  // early.
  EXPECT_GT(Host()->AdSecondsLeft(engine::Time::unscaledTime()), 1.5);
  Host()->CloseAdEarly();
  Step(2);
  EXPECT_EQ(results_, std::vector<bool>{false});
  EXPECT_FALSE(Host()->adPlaying());
  // Long enough to pass the point where the ad would have ended by itself; a second callback would
  // add another entry.
  Seconds(4.0f);  // nothing more arrives
  EXPECT_EQ(results_, std::vector<bool>{false});
}
