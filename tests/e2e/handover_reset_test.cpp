// The hand-over's one reset leaves no single instance behind: after a game
// was played and every instance was made and changed, each one is new.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/crash_mail.h"
#include "core/game_time_manger.h"
#include "core/msg_dispatcher.h"
#include "core/net_settings.h"
#include "core/net_work_client.h"
#include "core/single_instance.h"
#include "core/timer_manager.h"
#include "data/audio_manager.h"
#include "data/game_data_mgr.h"
#include "launcher/http_download_mgr.h"
#include "services/mi_sdk.h"
#include "services/pay_platform_define.h"
#include "services/sdk_notices.h"
#include "services/wechat_user_auth.h"
#include "simulation/building_path_manager.h"
#include "simulation/game_map_manager.h"
#include "simulation/player_controller.h"
#include "simulation/player_manager.h"
#include "support/game_fixture.h"
#include "ui/game_ui_manager.h"
#include "ui/pending_reward_credits.h"
#include "ui/roll_text_ui.h"
#include "wiring/game_controller.h"
#include "wiring/game_scene_manger.h"

namespace {

// Plays a real game, then goes through a table of instances three times: change each one, confirm
// that the change is visible, and after the shutdown and world reset confirm that it is gone. A
// new single instance needs its own row in the table to be covered.
class HandOverResetTest : public GameFixture {};

// Asks Existing and not the usual accessor, which would make a new instance and so hide whether
// the old one was dropped.
template <class T>
bool Dropped() {
  return SingleInstance<T>::Existing() == nullptr;
}

// fresh must give false after touch and true after the reset. The name is printed on failure, as
// the functions themselves would say nothing about which instance it was.
struct InstanceCase {
  const char* name;
  std::function<void()> touch;  // makes it (when the game did not) and changes it
  std::function<bool()> fresh;  // after the reset
};

TEST_F(HandOverResetTest, EverySingleInstanceIsNewAfterTheHandOver) {
  ASSERT_TRUE(Boot());
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  // Some frames of play let the running game set up and use its instances before the table touches
  // them.
  Step(30);

  // Values set here to tell a changed record from a new one. The table's functions hold these
  // locals by reference, so they must stay alive until the last loop.
  NetSettings changedNet;
  changedNet.loginServerIp = "10.9.8.7";
  PayPlatformDefine changedPay;
  changedPay.WXAPPID = "wx-changed";
  const std::string abName = "handover-test.resource";

  // The rows with Dropped come first. Those after them call the accessors in their own checks,
  // which is possible because these instances are renewed or emptied in place and not dropped.
  const std::vector<InstanceCase> cases = {
      {"CGameMapManager", [] { CGameMapManager::GetInstance(); }, Dropped<CGameMapManager>},
      {"CPlayerManager", [] { CPlayerManager::GetInstance(); }, Dropped<CPlayerManager>},
      {"CBuildingPathManager", [] { CBuildingPathManager::GetInstance(); }, Dropped<CBuildingPathManager>},
      {"CPlayerController", [] { CPlayerController::GetInstance().SetPlayerAnswerCount(3); },
       Dropped<CPlayerController>},
      {"CGameUIManager", [] { CGameUIManager::GetInstance(); }, Dropped<CGameUIManager>},
      {"CPendingRewardCredits", [] { CPendingRewardCredits::GetInstance(); }, Dropped<CPendingRewardCredits>},
      {"CRollTextUI", [] { CRollTextUI::Instance(); }, Dropped<CRollTextUI>},
      {"CSdkNotices", [] { CSdkNotices::GetInstance(); }, Dropped<CSdkNotices>},
      {"CGameSceneManger", [] { CGameSceneManger::GetInstance(); }, Dropped<CGameSceneManger>},
      {"CGameController", [] { CGameController::GetInstance(); }, Dropped<CGameController>},
      {"AudioManager", [] { AudioManager::Instance(); }, Dropped<AudioManager>},
      {"CMsgDispatcher", [] { CMsgDispatcher::GetInstance().RegMsgDictionary(9999, [](std::uint32_t, UMessage&) { return true; }); },
       Dropped<CMsgDispatcher>},
      {"NetWorkClient", [] { NetWorkClient::GetInstance(); }, Dropped<NetWorkClient>},
      {"CWechatUserAuth", [] { CWechatUserAuth::GetInstance(); }, Dropped<CWechatUserAuth>},
      {"MiSDK", [] { MiSDK::Inst().AuthenticationRet = MiSDK::kAuthenticated; }, Dropped<MiSDK>},
      {"HttpDownloadMgr", [] { HttpDownloadMgr::Instance(); }, Dropped<HttpDownloadMgr>},
      {"DownLoadProcessMgr", [] { DownLoadProcessMgr::Instance(); }, Dropped<DownLoadProcessMgr>},
      {"CGameResDownloadMgr", [] { CGameResDownloadMgr::Instance().AddGameResDownloadDic(7, "x"); },
       Dropped<CGameResDownloadMgr>},
      // Renewed in the place callers keep a reference to.
      {"CGameTimeManger", [] { CGameTimeManger::GetInstance().CurHour = 23; },
       [] { return CGameTimeManger::GetInstance().CurHour == 8 && !CGameTimeManger::GetInstance().bStartUpdateState; }},
      {"CTimerManager",
       [] { CTimerManager::Instance().RegisterTimer(std::make_shared<CTimerCirculateCall>(1.0f, [](auto&) {})); },
       [] { return CTimerManager::Instance().ActiveTimers().empty() && CTimerManager::Instance().WaitingTimers().empty(); }},
      // Kept across the reset (reached from other threads), emptied in place.
      {"CGameDataMgr", [&] { CGameDataMgr::Instance().LocalABVerDataMgr.SetLocalABVersion(abName, 42); },
       [&] {
         // Both a table loaded by the game and the entry added by the test have to be empty, so
         // clearing just one of them is not enough.
         const auto& tables = CGameDataMgr::Instance();
         return tables.TipsDataMgr.GetTipsData(1) == nullptr &&
                tables.LocalABVerDataMgr.GetLocalABVersion(abName) == nullptr;
       }},
      // Its "mail is off" notice is given once per record: the boot gave it.
      {"CrashMail", [] { CrashMail::GetInstance().LoadSettings(); },
       [] {
         int notices = 0;
         // The token keeps the subscription alive while LoadSettings runs, and ends it when the
         // check returns.
         auto token = engine::Log::Subscribe([&](const engine::LogEntry& e) {
           if (e.message.find("crash mail is off") != std::string::npos) ++notices;
         });
         CrashMail::GetInstance().LoadSettings();
         // Before the reset the notice was already given, so this call counts 0 and the check is
         // false. After it the notice comes once more and the count is 1. The check itself uses up
         // the notice, so it can be asked just once after a reset.
         return notices == 1;
       }},
      {"NetSettings", [&] { NetSettings::Set(changedNet); },
       [] { return NetSettings::Get().loginServerIp != "10.9.8.7"; }},
      {"PayPlatformDefine", [&] { PayPlatformDefine::Set(changedPay); },
       [] { return PayPlatformDefine::Get().WXAPPID != "wx-changed"; }},
  };

  for (const auto& c : cases) c.touch();
  // Shows that each check is able to fail. Without this loop, a check that is always true would
  // pass after the reset and prove nothing.
  for (const auto& c : cases) ASSERT_FALSE(c.fresh()) << c.name << " was not made or changed";

  // The game is shut down first, while its world still exists, and the world is reset after that.
  // The checks below look at the state after both steps.
  ShutdownGame();
  engine::World::Reset();

  // EXPECT lets the loop go on after a failure, so one run names all the instances that were left
  // behind.
  for (const auto& c : cases) EXPECT_TRUE(c.fresh()) << c.name << " survived the hand-over";
}

}  // namespace
