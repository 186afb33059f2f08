// The growth loop end to end: a player who comes back is paid for the time
// away and then offered the day's login reward; tasks pay and refill.
#include <gtest/gtest.h>

#include <functional>

#include <fmt/format.h>

#include "activities/login_reward_ui.h"
#include "activities/task_ui.h"
#include "core/game_common.h"
#include "core/state_storage.h"
#include "core/date_time.h"
#include "data/card_data_mgr.h"
#include "data/role_card_data.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/text.h"
#include "screens/offline_revenue.h"
#include "simulation/double_event.h"
#include "simulation/station_economy.h"
#include "support/booted_station_fixture.h"
#include "support/store_fault.h"
#include "ui/custom_dialog.h"
#include "ui/event_offer.h"
#include "ui/main_ui.h"
#include "ui/panel_controls.h"

namespace {

// Shared base for the growth tests. ComeBackAfter plays one session, quits, ages the saved quit
// time and boots again, so the second boot sees a real absence. Shown and TextAt then read the
// panels as the player would see them. The fixtures further down derive from this class and mostly
// boot directly, adding their own way to open a panel.
class GrowthLoop : public StationFixture {
 protected:
  // A player past the tutorial who quit `seconds` ago.
  void ComeBackAfter(std::int64_t seconds, const std::function<void()>& beforeQuit = {}) {
    // The first session exists to leave a valid save behind. beforeQuit runs after the tutorial
    // and before the save, so whatever it gives the player is in the store when the second boot
    // loads it.
    BootIntoGame();
    FinishTutorial();
    if (beforeQuit) beforeQuit();
    EXPECT_TRUE(Player().SavePlayerData());
    // The id and the store path are read while the game is still up, because the code after the
    // shutdown needs both to reach the same player's record.
    const std::uint32_t id = Player().PlayerID();
    const std::string store = engine::Preferences::Path();
    ShutdownGame();
    // The stamp the quit saved, moved back.
    engine::Preferences::Open(store);
    // The key carries the player's id in front of OfflineTime. The write has to come after
    // ShutdownGame, since the quit saves its own stamp and would overwrite an earlier one. For
    // 7500 seconds the stored value is now minus 7500, in the same long form the game uses.
    StateStorage::SaveData<std::int64_t>(fmt::format("{0}OfflineTime", id),
                                         GameCommon::ConvertDataTimeToLong(DateTime::Now()) - seconds);
    // The store is closed and the world reset before Boot, so the second session starts from what
    // was saved and not from objects of the first.
    engine::Preferences::Close();
    engine::World::Reset();
    // A failed ASSERT here leaves this helper and not the calling test, which goes on to its own
    // checks. That is why callers test the popup again before they rely on it.
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(StepUntil([&] { return InGame(); }));
    Step();
  }
  // True when the panel is registered and also active. The registry is asked first, so a panel
  // that was never opened gives false without being fetched, and one that is registered but hidden
  // gives false as well.
  static bool Shown(GameUIEnum which) {
    auto& registry = CGameUIManager::GetInstance();
    if (!registry.IsGameUIObject(which)) return false;
    CBaseUI* p = registry.GetGameUIObject(which);
    return p && p->IsActiveState();
  }
  static std::string TextAt(CBaseUI* panel, const std::string& path) {
    engine::Object* o = panel->GetRootMainUI().Find(path).Get();
    auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr;
    return t ? t->text.get() : "<none>";
  }
};

// 7500 seconds is 2 hours 5 minutes, which is over the 2 hour cap. The cap holds 12 periods of 10
// minutes, so the pay is 12 times the revenue and the last 5 minutes add nothing.
TEST_F(GrowthLoop, AwayTwoHoursIsPaidOnceThenTheLoginRewardFollows) {
  ComeBackAfter(7500);
  ASSERT_TRUE(Shown(GameUIEnum::OffLineRevenueUI));
  // The two popups come one after the other: the login reward must stay away until the offline
  // popup has been answered.
  EXPECT_FALSE(Shown(GameUIEnum::LoginRewardUI));
  auto* popup = PanelOf<COfflineRevenue>(GameUIEnum::OffLineRevenueUI);
  const std::int64_t revenue = Map().CalculationGameRevenue();
  // With a revenue of zero the checks on the amount would hold whatever the number of periods, so
  // the test stops here in that case.
  ASSERT_GT(revenue, 0);
  EXPECT_EQ(popup->Income().Amount, 12 * revenue);
  EXPECT_EQ(TextAt(popup, "BG_Money/Money/Text"), "+" + GameCommon::MoneyConvertUnitToText(12 * revenue));
  EXPECT_EQ(TextAt(popup, "Time/Text"), "离开了2小时5分钟，超过上限2小时0分钟");

  const std::int64_t coins = Player().PlayerCoin();
  // The root is fetched before the tap, because the tap removes the popup from the registry, as
  // the check further down shows.
  engine::ObjectHandle root = popup->GetRootMainUI();
  Click(root, "Button_continue");
  // Credited and saved at the tap, before any fly-in arrives.
  EXPECT_EQ(Player().PlayerCoin(), coins + 12 * revenue);
  // Reading the stored value as well as the player's own shows that the credit would survive a
  // quit right after the tap.
  EXPECT_EQ(StateStorage::LoadData<std::int64_t>(fmt::format("{0}PlayerCoin", Player().PlayerID())),
            coins + 12 * revenue);
  EXPECT_FALSE(CGameUIManager::GetInstance().IsGameUIObject(GameUIEnum::OffLineRevenueUI));
  EXPECT_TRUE(Shown(GameUIEnum::LoginRewardUI));
  StepSeconds(3);
  EXPECT_EQ(Player().PlayerCoin(), coins + 12 * revenue);  // the fly-in paid nothing more
}

// Two cards a draw gave: one lengthens the cap, one raises the rate. Away
// longer than the longer cap, the player is paid the capped periods at the
// raised rate.
TEST_F(GrowthLoop, TheOfflineCardsLengthenTheCapAndRaiseThePayout) {
  // Four hours is well over the longer cap too, so the result depends on the cap and not on the
  // exact time away. The cards are added before the quit and have to come back with the save.
  ComeBackAfter(4 * 3600, [&] {
    Player().AddCardData(RoleCardData(2, 0, 3, 5));  // offline time: level 2
    Player().AddCardData(RoleCardData(8, 0, 3, 5));  // offline revenue: level 2
    Player().SaveRoleCardData();
  });
  // The level 2 time card gives 12 more minutes, so the cap goes from 120 to 132 minutes. The
  // level 2 revenue card gives 0.06, so the payout is multiplied by 1.06.
  EXPECT_FLOAT_EQ(Player().GetAttributeValue(PropertyType_Enum::OfflineTimeType), 12.0f);
  EXPECT_FLOAT_EQ(Player().GetAttributeValue(PropertyType_Enum::OfflineRevenueType), 0.06f);
  ASSERT_TRUE(Shown(GameUIEnum::OffLineRevenueUI));
  auto* popup = PanelOf<COfflineRevenue>(GameUIEnum::OffLineRevenueUI);
  EXPECT_EQ(TextAt(popup, "Time/Text"), "离开了4小时0分钟，超过上限2小时12分钟");
  // Only whole periods count: 132 divided by 10 gives 13, and the 2 minutes left over are not
  // paid.
  EXPECT_EQ(popup->Income().Periods, 13);  // 132 minutes in 10-minute periods
  const std::int64_t revenue = Map().CalculationGameRevenue();
  ASSERT_GT(revenue, 0);
  const double expected = 13 * 1.06 * static_cast<double>(revenue);
  const std::int64_t coins = Player().PlayerCoin();
  Click(popup->GetRootMainUI(), "Button_continue");
  // The product is a fraction while coins are whole numbers, so a difference of up to one coin is
  // allowed for the rounding.
  EXPECT_NEAR(static_cast<double>(Player().PlayerCoin() - coins), expected, 1.0);
  // For a very small revenue the tolerance above could hide the missing 6 percent. Asking for more
  // than the plain 13 periods shows that the rate card took part.
  EXPECT_GT(Player().PlayerCoin() - coins, 13 * revenue);
}

// The ad is started and the popup is then closed with the continue button while the ad still
// plays. The tap pays the single amount, and the reward that arrives later must find nothing left
// to pay.
TEST_F(GrowthLoop, ALateAdAfterContinuePaysNothingMore) {
  ComeBackAfter(7200);
  auto* popup = PanelOf<COfflineRevenue>(GameUIEnum::OffLineRevenueUI);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(TextAt(popup, "Time/Text"), "离开了2小时0分钟");  // exactly the cap: not capped
  // The amount and the root are kept before the taps, since the popup may be gone by the time the
  // ad ends.
  const std::int64_t amount = popup->Income().Amount;
  engine::ObjectHandle root = popup->GetRootMainUI();
  const std::int64_t coins = Player().PlayerCoin();
  Click(root, "BG_Money/Btn_GetAdv");
  // This has to hold before the next tap. If no ad were playing, the test would pass without ever
  // having a late reward.
  ASSERT_TRUE(Host()->adPlaying());
  Click(root, "Button_continue");
  EXPECT_EQ(Player().PlayerCoin(), coins + amount);
  StepSeconds(4);  // the ad ends with its reward
  EXPECT_FALSE(Host()->adPlaying());
  EXPECT_EQ(Player().PlayerCoin(), coins + amount);
}

// 601 seconds is just over one period, so a single period is paid and the extra second is dropped.
// Watching the ad to its end pays that amount twice in total, not twice on top of the normal pay.
TEST_F(GrowthLoop, AnEarnedAdPaysTwiceAndOpensTheLoginReward) {
  ComeBackAfter(601);
  auto* popup = PanelOf<COfflineRevenue>(GameUIEnum::OffLineRevenueUI);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->Income().Periods, 1);
  const std::int64_t amount = popup->Income().Amount;
  const std::int64_t coins = Player().PlayerCoin();
  Click(popup->GetRootMainUI(), "BG_Money/Btn_GetAdv");
  // Four seconds are enough for the ad to finish and hand out its reward. No continue tap follows,
  // so it is the reward itself that closes this step and brings the login popup.
  StepSeconds(4);
  EXPECT_EQ(Player().PlayerCoin(), coins + 2 * amount);
  EXPECT_TRUE(Shown(GameUIEnum::LoginRewardUI));
}

// Covers a whole first login day: the state before the claim, the claim with a double tap, the
// popup closing by itself, and the same popup shown again later that day.
TEST_F(GrowthLoop, TheLoginRewardPaysDayOneOnceAndMarksItsCell) {
  ComeBackAfter(0);  // no offline popup: the login reward comes at once
  EXPECT_FALSE(Shown(GameUIEnum::OffLineRevenueUI));
  ASSERT_TRUE(Shown(GameUIEnum::LoginRewardUI));
  auto* login = PanelOf<CLoginRewardUI>(GameUIEnum::LoginRewardUI);
  engine::ObjectHandle root = login->GetRootMainUI();
  EXPECT_EQ(root.Get()->name(), "LoginReward8day");
  // ImageMask is the mark of a claimed day. It is off here and on after the claim, so the pair of
  // checks shows that the claim itself switched it.
  EXPECT_FALSE(root.Find("ImageBG/RewardGrid/1/ImageMask").Get()->activeSelf());
  // Today is marked, and only today.
  auto todayMarks = [](engine::ObjectHandle popup) {
    std::string marked;
    for (int day = 1; day <= 8; ++day)
      if (popup.Find("ImageBG/RewardGrid/" + std::to_string(day) + "/Image_Today").Get()->activeSelf())
        marked += std::to_string(day);
    return marked;
  };
  EXPECT_EQ(todayMarks(root), "1");
  const std::int64_t coins = Player().PlayerCoin();
  Click(root, "ImageBG/ButtonGroup/Button_NoAdv");
  // The popup is still open at this point, since it closes only after a moment, so the button can
  // really be hit twice. A second claim would show as 2000 coins and a count of 2.
  Click(root, "ImageBG/ButtonGroup/Button_NoAdv");  // a second tap claims nothing
  Step();
  EXPECT_EQ(Player().PlayerCoin(), coins + 1000);
  EXPECT_EQ(CPlayerController::GetInstance().LoginRewardTotalCount(), 1u);
  EXPECT_TRUE(root.Find("ImageBG/RewardGrid/1/ImageMask").Get()->activeSelf());
  // The popup stays up for a moment after the claim and then leaves the registry, so the check
  // needs this wait.
  StepSeconds(1.5f);
  EXPECT_FALSE(CGameUIManager::GetInstance().IsGameUIObject(GameUIEnum::LoginRewardUI));
  // The same day, the popup shows the finished state.
  login = PanelOf<CLoginRewardUI>(GameUIEnum::LoginRewardUI);
  // The first panel is gone, so PanelOf is asked again and the panel is shown by hand. Its state
  // must come from the player's saved claim and not from anything the first panel remembered.
  login->ShowUI(true);
  EXPECT_FALSE(login->GetRootMainUI().Find("ImageBG/ButtonGroup").Get()->activeSelf());
  EXPECT_TRUE(login->GetRootMainUI().Find("Text_Finished").Get()->activeSelf());
  EXPECT_EQ(todayMarks(login->GetRootMainUI()), "1");  // the day claimed today
}

}  // namespace

namespace {

// Opens the task list through the HUD button and reads its rows by path. OpenTaskList sets list_,
// so it has to run before Row or RowShows. Tests that need a finished task call SetSofaLevel
// first, so that the rows are already right when the list opens.
class TaskList : public GrowthLoop {
 protected:
  void OpenTaskList() {
    auto* hud = PanelOf<CBaseUI>(GameUIEnum::MainUI);
    Click(hud->GetRootMainUI(), "Right/Btn_Task");
    // The list slides in, and its buttons are tapped after that. The check below confirms that the
    // animation has ended before a test goes on.
    StepSeconds(0.6f);
    list_ = PanelOf<CTaskUI>(GameUIEnum::TaskUI);
    ASSERT_TRUE(list_->GameUIAnimationState());
  }
  // Rows are counted from 1, as in the object names Task1, Task2 and so on. The same numbering
  // holds for RowShows.
  std::string Row(int k, const char* part) {
    return TextAt(list_, std::string(CTaskUI::Content) + "/Task" + std::to_string(k) + "/" + part);
  }
  // The object found is used without a null check, so the path must exist. Row is the one that
  // tolerates a wrong path.
  bool RowShows(int k, const char* part) {
    return list_->GetRootMainUI()
        .Find(std::string(CTaskUI::Content) + "/Task" + std::to_string(k) + "/" + part)
        .Get()
        ->activeSelf();
  }
  // Every sofa of the rest room at that level.
  static void SetSofaLevel(int level) {
    for (auto& [id, item] : Building(104)->FurnitureDictionary)
      if (item->Kind() == 41) item->CurLevel = level;
    CPlayerController::GetInstance().CheckTaskState();
  }
  CTaskUI* list_ = nullptr;
};

// Task 1001 is finished and pays 300. Claiming it removes it from the front, the other two move
// up, and 1004 fills the free place, so there are again three tasks.
TEST_F(TaskList, RowsShowTheCurrentTasksAndAClaimPaysAndRefills) {
  BootIntoGame();
  SetSofaLevel(2);  // task 1001 done
  OpenTaskList();
  EXPECT_EQ(Row(1, "Text_Target"), "将沙发升到2级。");
  EXPECT_EQ(Row(1, "Image_Reward/Text_Num"), "奖励：300");
  EXPECT_EQ(Row(1, "Image_FinishRateBG/Text_FinsihNum"), "1/1");
  // A row offers either the reward button or the go button, depending on whether its task is done.
  // Row 1 is done and row 2 stands at 0 of 3, so the two rows show both cases.
  EXPECT_TRUE(RowShows(1, "Button_Reward"));
  EXPECT_FALSE(RowShows(1, "Button_Go"));
  EXPECT_EQ(Row(2, "Image_FinishRateBG/Text_FinsihNum"), "0/3");
  EXPECT_TRUE(RowShows(2, "Button_Go"));

  const std::int64_t coins = Player().PlayerCoin();
  Click(list_->GetRootMainUI(), std::string(CTaskUI::Content) + "/Task1/Button_Reward");
  EXPECT_EQ(Player().PlayerCoin(), coins + 300);  // at the tap
  const auto& ids = Player().TaskIdList();
  // The size is checked first, so a list of the wrong length stops the test before the rows are
  // compared.
  ASSERT_EQ(ids.size(), 3u);
  EXPECT_EQ(std::vector<std::uint16_t>(ids.begin(), ids.end()), (std::vector<std::uint16_t>{1002, 1003, 1004}));
  // The former second task now stands in row 1, and the new one in row 3. This shows that the rows
  // were redrawn at the tap and not just the player's list changed.
  EXPECT_EQ(Row(1, "Text_Target"), "累计出警3次。");
  EXPECT_EQ(Row(3, "Text_Target"), "将餐桌升到2级。");
  // Gives the reward animation time to finish, so that a second payment on its arrival would show
  // up in the next check.
  StepSeconds(3);
  EXPECT_EQ(Player().PlayerCoin(), coins + 300);
}

// The level is lowered without calling CheckTaskState, so the row keeps its old reward button. The
// claim must therefore test the task again at the tap and not trust what the row shows.
TEST_F(TaskList, AStaleClaimPaysNothing) {
  BootIntoGame();
  SetSofaLevel(2);
  OpenTaskList();
  // The row still offers the reward, but the sofa is no longer at level 2.
  for (auto& [id, item] : Building(104)->FurnitureDictionary)
    if (item->Kind() == 41) item->CurLevel = 1;
  const std::int64_t coins = Player().PlayerCoin();
  Click(list_->GetRootMainUI(), std::string(CTaskUI::Content) + "/Task1/Button_Reward");
  EXPECT_EQ(Player().PlayerCoin(), coins);
  // The task stays at the front of the list: a refused claim neither pays nor uses it up.
  EXPECT_EQ(Player().TaskIdList().front(), 1001);
  EXPECT_TRUE(RowShows(1, "Button_Go"));  // the row shows its true state
}

// A claim the store refuses: the player is told in the refusal dialog, the
// coins and the row stay, and the next tap claims it once.
TEST_F(TaskList, ARefusedClaimShowsTheDialogAndKeepsTheTask) {
  BootIntoGame();
  FinishTutorial();
  SetSofaLevel(2);
  OpenTaskList();
  const std::int64_t coins = Player().PlayerCoin();
  // With 0 the very first write fails. The failure covers just this one tap, so the claim at the
  // end of the test can save normally.
  WithWriteFailingAfter(0,
                        [&] { Click(list_->GetRootMainUI(), std::string(CTaskUI::Content) + "/Task1/Button_Reward"); });
  engine::ObjectHandle dialog = CCustomDialog::CustomConfirmObj();
  ASSERT_TRUE(dialog && dialog.Get()->activeInHierarchy());
  auto* content = dialog.Find("ImageBG/ImageBG_01/TextContent").GetComponent<engine::ui::Text>();
  EXPECT_EQ(content->text.get(), "这一步没能保存，请检查存储空间后再试");
  // Neither half of the claim may stay behind. Coins without the task removed would allow a second
  // payment, and a removed task without coins would lose the reward.
  EXPECT_EQ(Player().PlayerCoin(), coins);
  EXPECT_EQ(Player().TaskIdList().front(), 1001);
  EXPECT_TRUE(RowShows(1, "Button_Reward"));
  // The dialog is answered before the second tap, which then goes through the same path with a
  // working store.
  Click(dialog, "ImageBG/ButtonOk");

  Click(list_->GetRootMainUI(), std::string(CTaskUI::Content) + "/Task1/Button_Reward");
  EXPECT_EQ(Player().PlayerCoin(), coins + 300);
  EXPECT_EQ(Player().TaskIdList().front(), 1002);
}

// The sofa is left at its starting level here, so task 1001 is unfinished and row 1 has its go
// button. Tapping it closes the list and opens the building panel.
TEST_F(TaskList, GoOpensTheTasksRoomWithTheTaskPreselected) {
  BootIntoGame();
  OpenTaskList();
  Click(list_->GetRootMainUI(), std::string(CTaskUI::Content) + "/Task1/Button_Go");
  StepSeconds(0.5f);
  EXPECT_FALSE(CGameUIManager::GetInstance().IsGameUIObject(GameUIEnum::TaskUI));
  auto* panel = PanelOf<CBaseUI>(GameUIEnum::BuildingUI);
  EXPECT_TRUE(panel->IsActiveState());
}

}  // namespace

#include "activities/event_ui.h"
#include "core/game_constant.h"
#include "data/game_data_mgr.h"
#include "data/player_tuning.h"

namespace {

// Shows a chosen event row directly instead of waiting for a random one. Offer returns after the
// slide-in, so the buttons can be tapped at once.
class RandomEvents : public GrowthLoop {
 protected:
  CEventUI* Offer(std::uint32_t id) {
    CEventData* row = nullptr;
    // EXPECT is used because the ASSERT macros cannot return from a function that has a result. A
    // missing row is reported here, and the test goes on with a null row.
    EXPECT_TRUE(CGameDataMgr::Instance().EventDataMgr.GetEventData(id, row));
    auto* popup = PanelOf<CEventUI>(GameUIEnum::EventUI);
    popup->ShowUI(row, true);
    StepSeconds(0.6f);
    return popup;
  }
};

// The popup closes while the ad is still playing, so the reward has to be paid without it. The
// value is read while the popup exists, since it cannot be asked afterwards.
TEST_F(RandomEvents, AnAdRewardArrivesAfterThePopupIsGoneAndPaysOnce) {
  BootIntoGame();
  FinishTutorial();
  CEventUI* popup = Offer(101);  // a coin event
  EXPECT_FALSE(popup->GetRootMainUI().Find("View/Button_Free").Get()->activeSelf());  // tutorial done
  const std::int64_t value = popup->GetCurValue();
  ASSERT_GT(value, 0);
  const std::int64_t coins = Player().PlayerCoin();
  Click(popup->GetRootMainUI(), "View/Button_Adv");
  StepSeconds(0.5f);
  EXPECT_FALSE(CGameUIManager::GetInstance().IsGameUIObject(GameUIEnum::EventUI));
  // Checked with the popup gone and the ad unfinished: starting an ad must not pay by itself.
  EXPECT_EQ(Player().PlayerCoin(), coins);
  StepSeconds(4);  // the ad ends with its reward
  EXPECT_EQ(Player().PlayerCoin(), coins + value);
  // Waits through any fly-in that follows the reward, which must not add the value a second time.
  StepSeconds(3);
  EXPECT_EQ(Player().PlayerCoin(), coins + value);
}

// The tutorial is left unfinished on purpose, because the free button is offered only before its
// end. The same event is offered twice: the refusal changes nothing, and the free claim adds 10
// diamonds at the tap.
TEST_F(RandomEvents, RefusingPaysNothingAndAFreeClaimPaysAtOnce) {
  BootIntoGame();
  CEventUI* popup = Offer(201);  // diamonds
  const std::uint32_t diamonds = Player().PlayerDiamond();
  Click(popup->GetRootMainUI(), "View/Button_No");
  StepSeconds(0.5f);
  EXPECT_EQ(Player().PlayerDiamond(), diamonds);
  popup = Offer(201);
  ASSERT_TRUE(popup->GetRootMainUI().Find("View/Button_Free").Get()->activeSelf());  // before the tutorial's end
  Click(popup->GetRootMainUI(), "View/Button_Free");
  EXPECT_EQ(Player().PlayerDiamond(), diamonds + 10);
}

TEST_F(RandomEvents, ADoubleEventBoostsTheIncomeUntilItEnds) {
  BootIntoGame();
  // The normal income is measured before the event, so that both the doubling and the return to
  // normal can be compared with it.
  const std::int64_t revenue = Map().CalculationGameRevenue();
  CEventUI* popup = Offer(301);
  // The popup says how long the doubling lasts and that its amount is the
  // hourly income of that span: what the doubled rate pays in its game hours.
  engine::ObjectHandle estimate = popup->GetRootMainUI().Find("View/Text_estimate");
  ASSERT_TRUE(estimate.Get()->activeSelf());
  EXPECT_EQ(estimate.GetComponent<engine::ui::Text>()->text.get(), "收入翻倍15分钟，期间预计收入");
  const std::int64_t promised = popup->GetCurValue();
  Click(popup->GetRootMainUI(), "View/Button_Free");
  StepSeconds(1.5f);  // the buff icon flies in
  auto* hud = PanelOf<CMainUI>(GameUIEnum::MainUI);
  EXPECT_TRUE(hud->DoubleEventRunning());
  EXPECT_EQ(Player().PlayerCoinMagnification(), 2);
  const std::int64_t doubled = Map().CalculationGameRevenue();
  EXPECT_NEAR(static_cast<double>(doubled), 2.0 * static_cast<double>(revenue), 1.0);
  // Converts the 15 minutes into game hours. With a TimeInterval of 1 a game hour takes 60
  // seconds, so 900 seconds hold 15 game hours and the promise should be about 15 times the
  // doubled income. One hour's income is allowed as tolerance.
  const float secondsPerGameHour = 60.0f * playertuning::Value(&GameConstant::TimeInterval, 1.0f);
  EXPECT_NEAR(static_cast<double>(promised), static_cast<double>(doubled) * (15 * 60) / secondsPerGameHour,
              static_cast<double>(doubled));
  // About a second and a half has already passed since the claim, so the time left is slightly
  // under 900 seconds.
  EXPECT_NEAR(hud->GetDoubleEventIncomeTime(), 15 * 60, 2);
  // Cuts the remaining time to 2 seconds, so that 3 seconds of play reach the end without stepping
  // through 15 minutes.
  Map().Economy().DoubleEvent().SetSeconds(2);
  StepSeconds(3);
  EXPECT_FALSE(hud->DoubleEventRunning());
  // Without an event the multiplier is 0 and not 1, so code that reads it must not multiply by it
  // blindly.
  EXPECT_EQ(Player().PlayerCoinMagnification(), 0);
  EXPECT_EQ(Map().CalculationGameRevenue(), revenue);
}

// The second request arrives while the first popup is sliding out after a refusal. It must not be
// lost or revive the leaving popup, but open a new one with the requested row.
TEST_F(RandomEvents, AShowRequestDuringTheSlideOutWaitsForAFreshPopup) {
  BootIntoGame();
  CEventUI* popup = Offer(101);
  Click(popup->GetRootMainUI(), "View/Button_No");
  CEventData* row = nullptr;
  CGameDataMgr::Instance().EventDataMgr.GetEventData(201, row);
  popup->ShowUI(row, true);
  // One second covers the rest of the slide-out and the whole slide-in of the new popup.
  StepSeconds(1.0f);
  auto* fresh = PanelOf<CEventUI>(GameUIEnum::EventUI);
  EXPECT_NE(fresh, popup);
  EXPECT_EQ(fresh->GetCurEventData(), row);
  EXPECT_TRUE(fresh->GameUIAnimationState());
}

TEST_F(RandomEvents, TooFewCoinsForAStepOfferTheCoinEvent) {
  BootIntoGame();
  // ChangePlayerCoin takes a difference, so subtracting the current amount leaves exactly 0. The
  // tests below set other amounts in the same way, as target minus current.
  ASSERT_TRUE(Player().ChangePlayerCoin(-Player().PlayerCoin()));
  OfferCurrencyEvent(EventType_Enum::EventType_Coin);
  auto* popup = PanelOf<CEventUI>(GameUIEnum::EventUI);
  ASSERT_NE(popup->GetCurEventData(), nullptr);
  EXPECT_EQ(popup->GetCurEventData()->Type, EventType_Enum::EventType_Coin);
}

}  // namespace

#include "screens/build_confirm.h"
#include "simulation/room_build.h"

namespace {

// The price is the row price times one plus the rate, rounded up: 1001 at 0.25 is 1251.25 and
// becomes 1252. A rate of 0 keeps the price and a free room stays free. The last case is far too
// large and stops at 2147483647, the largest 32-bit signed value.
TEST(RoomBuildPrice, RoundsUpTheRateTimesTheRowPrice) {
  const struct {
    float rate;
    int money;
    std::int64_t price;
  } cases[] = {{0.25f, 1001, 1252}, {0, 2000, 2000}, {0.5f, 3000, 4500}, {1, 0, 0}, {1e9f, 2000000, 2147483647}};
  for (const auto& c : cases) EXPECT_EQ(RoomBuildPrice(c.rate, c.money), c.price) << c.rate << " x " << c.money;
}

// Opens the build card of a room and waits until it has arrived. The card gets its room before it
// is shown, and actions_ counts how often it runs the callback it was given.
class BuildConfirm : public GrowthLoop {
 protected:
  CBuildConfirm* Open(int id) {
    auto* card = PanelOf<CBuildConfirm>(GameUIEnum::BuildConfirmUI);
    card->SetBuildingID(id, [this] { ++actions_; });
    card->ShowUI(true);
    StepSeconds(0.3f);
    return card;
  }
  int actions_ = 0;
};

// Room 200 costs 2000, so having exactly the price must be enough and leave 0 coins. The tap has
// to pay, build the room, run the callback and start the guide.
TEST_F(BuildConfirm, ExactCoinsBuildTheRoomAndStartItsTutorial) {
  BootIntoGame();
  ASSERT_TRUE(Player().ChangePlayerCoin(2000 - Player().PlayerCoin()));
  CBuildConfirm* card = Open(200);
  EXPECT_EQ(card->GetCurBuildMoney(), 2000);
  EXPECT_EQ(TextAt(card, "ImageBG/Text_Title"), "训练场");
  Click(card->GetRootMainUI(), "ImageBG/BtnBuild");
  Click(card->GetRootMainUI(), "ImageBG/BtnBuild");  // during the close: nothing
  EXPECT_EQ(Player().PlayerCoin(), 0);
  ASSERT_NE(Building(200), nullptr);
  EXPECT_TRUE(Building(200)->GetBuindingObject().IsValid());
  // After the first tap the coins are gone, so the balance alone would not reveal that the second
  // tap was handled. The callback count does.
  EXPECT_EQ(actions_, 1);
  auto& registry = CGameUIManager::GetInstance();
  ASSERT_TRUE(registry.IsGameUIObject(GameUIEnum::GuideUI));
  StepSeconds(0.3f);
  EXPECT_FALSE(registry.IsGameUIObject(GameUIEnum::BuildConfirmUI));
}

// One coin short of the price. The tap must change nothing at all: the coins stay, the room is not
// built and the card remains open.
TEST_F(BuildConfirm, TooFewCoinsLeaveTheRoomLockedAndTheButtonDeaf) {
  BootIntoGame();
  ASSERT_TRUE(Player().ChangePlayerCoin(1999 - Player().PlayerCoin()));
  CBuildConfirm* card = Open(200);
  Click(card->GetRootMainUI(), "ImageBG/BtnBuild");
  EXPECT_EQ(Player().PlayerCoin(), 1999);
  // A locked room may be missing altogether or exist without a valid object, and both count as not
  // built.
  EXPECT_FALSE(Building(200) && Building(200)->GetBuindingObject().IsValid());
  EXPECT_TRUE(CGameUIManager::GetInstance().IsGameUIObject(GameUIEnum::BuildConfirmUI));
}

// The card opens with 5000 coins, so its button works, and 4000 are then spent behind its back.
// The tap must check the coins again: with 1000 left it builds nothing and offers the coin event.
TEST_F(BuildConfirm, CoinsSpentAfterTheCardArrivedOfferTheCoinEvent) {
  BootIntoGame();
  ASSERT_TRUE(Player().ChangePlayerCoin(5000 - Player().PlayerCoin()));
  CBuildConfirm* card = Open(200);
  ASSERT_TRUE(Player().ChangePlayerCoin(-4000));
  Click(card->GetRootMainUI(), "ImageBG/BtnBuild");
  EXPECT_EQ(Player().PlayerCoin(), 1000);
  auto* offer = PanelOf<CEventUI>(GameUIEnum::EventUI);
  ASSERT_NE(offer->GetCurEventData(), nullptr);
  EXPECT_EQ(offer->GetCurEventData()->Type, EventType_Enum::EventType_Coin);
}

// Task 1006 is made the player's one current task, so that following it must lead to room 200. As
// that room is not built yet, the build card opens instead of the building panel.
TEST_F(BuildConfirm, TheTaskGoToLeadsToTheLockedRoomsCard) {
  BootIntoGame();
  const CTaskData* task = nullptr;
  ASSERT_TRUE(CGameDataMgr::Instance().TaskDataMgr.GetTaskData(1006, task));  // build the training ground
  Player().SetTaskIdList({1006});
  CPlayerController::GetInstance().CheckTaskState();
  auto* hud = PanelOf<CMainUI>(GameUIEnum::MainUI);
  EXPECT_TRUE(hud->LookOverTask(task, {}));
  StepSeconds(0.3f);
  auto* card = PanelOf<CBuildConfirm>(GameUIEnum::BuildConfirmUI);
  EXPECT_EQ(card->GetCurSelectBuildingID(), 200);
  EXPECT_TRUE(card->GameUIAnimationState());
}

}  // namespace

#include "screens/scene_upgrade_ui.h"
#include "simulation/map_unlock.h"
#include "support/widget_reads.h"
#include "ui/roll_text_ui.h"

namespace {

// The rules without any screen. CanUnlockMap takes the map, the coins, the stars and the current
// level, and allows just the next map, with both amounts reached. A LockConditon of -1 means the
// map cannot be unlocked at all.
TEST(MapUnlock, RowStatesAndTheNextMapCondition) {
  CMapData one, two, three, later;
  one.Level = 1;
  two.Level = 2;
  two.LockConditon = 30000;
  two.StarConditon = 15;
  three.Level = 3;
  three.LockConditon = 300000;
  later.Level = 4;
  later.LockConditon = -1;
  EXPECT_EQ(MapRowStateOf(one, 1), MapRowState::Current);
  EXPECT_EQ(MapRowStateOf(two, 1), MapRowState::ToCome);
  EXPECT_EQ(MapRowStateOf(later, 1), MapRowState::NotAvailable);
  EXPECT_EQ(MapRowStateOf(one, 2), MapRowState::Passed);
  EXPECT_TRUE(CanUnlockMap(two, 30000, 15, 1));      // exactly enough
  EXPECT_FALSE(CanUnlockMap(two, 30000, 14, 1));     // one star short
  EXPECT_FALSE(CanUnlockMap(two, 29999, 15, 1));
  EXPECT_FALSE(CanUnlockMap(three, 1 << 30, 999, 1));  // not the next one
  // At level 3 this map would be the next one and the amounts are ample, so the -1 alone must
  // refuse it.
  EXPECT_FALSE(CanUnlockMap(later, 1 << 30, 999, 3));  // not available
}

// Opens the map list through the HUD and reaches its items by position. Positions start at 0, so
// item 0 is map 1 and item 1 is the next map for a new player.
class MapSelect : public GrowthLoop {
 protected:
  CSceneUpgradeUI* Open() {
    auto* hud = PanelOf<CBaseUI>(GameUIEnum::MainUI);
    Click(hud->GetRootMainUI(), "Top/Right/Map/Button");
    StepSeconds(0.4f);
    return PanelOf<CSceneUpgradeUI>(GameUIEnum::SceneUpgradeUI);
  }
  static engine::Object* List(CSceneUpgradeUI* s) { return s->GetRootMainUI().Find(CSceneUpgradeUI::List).Get(); }
  static engine::Object* Item(CSceneUpgradeUI* s, std::size_t k) { return List(s)->child(k); }
  static bool Interactable(engine::Object* item) { return WidgetInteractable(item->Find("Button_lock")); }
};

// The stars are enough and one coin is missing, so the next map's button waits for the coins
// alone. The list is open while the last coin arrives and has to follow without being opened
// again.
TEST_F(MapSelect, TheListShowsEachMapsStateAndFollowsTheCoins) {
  BootIntoGame();
  OpenTheHudFeatures(true);  // the stars paid below would play the track's pop-ups over the HUD
  FinishTutorial();
  ASSERT_TRUE(Player().ChangePlayerStar(15));
  ASSERT_TRUE(Player().ChangePlayerCoin(29999 - Player().PlayerCoin()));
  CSceneUpgradeUI* screen = Open();
  ASSERT_GE(List(screen)->childCount(), 3u);
  engine::Object* current = Item(screen, 0);
  EXPECT_TRUE(current->Find("Text_Status").Get()->activeSelf());
  EXPECT_EQ(current->Find("Text_Status").GetComponent<engine::ui::Text>()->text, "当前地图");
  EXPECT_FALSE(current->Find("Button_lock").Get()->activeSelf());
  engine::Object* next = Item(screen, 1);
  ASSERT_TRUE(next->Find("Button_lock").Get()->activeSelf());
  EXPECT_FALSE(Interactable(next));
  EXPECT_FALSE(Interactable(Item(screen, 2)));
  ASSERT_TRUE(Player().ChangePlayerCoin(1));  // the price exactly
  StepSeconds(0.5f);
  EXPECT_TRUE(Interactable(next));
  // The third map stays closed, because the second has to come first whatever the player owns.
  EXPECT_FALSE(Interactable(Item(screen, 2)));
  // Closing drops the coin listener.
  screen->CloseUI();
  StepSeconds(0.5f);
  EXPECT_FALSE(CGameUIManager::GetInstance().IsGameUIObject(GameUIEnum::SceneUpgradeUI));
  // A change with the screen gone: a listener left behind would now be called for a closed screen.
  ASSERT_TRUE(Player().ChangePlayerCoin(5));
  StepSeconds(0.5f);
}

// Each case lacks one thing. With 0 stars the message asks for 15 stars although the coins
// suffice, and with 15 stars and 29000 coins it names the missing 1000 of 30000.
TEST_F(MapSelect, ATapOnALockedMapSaysWhatIsMissing) {
  BootIntoGame();
  OpenTheHudFeatures(true);
  FinishTutorial();
  struct Case {
    std::int64_t stars, coins;
    const char* toast;
  };
  const Case cases[] = {{0, 50000, "需要15颗星星解锁"}, {15, 29000, "金币不足，还差1000金币"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toast);
    ASSERT_TRUE(Player().ChangePlayerStar(c.stars - Player().PlayerStar()));
    ASSERT_TRUE(Player().ChangePlayerCoin(c.coins - Player().PlayerCoin()));
    CSceneUpgradeUI* screen = Open();
    // The map the player is on asks for nothing any more.
    EXPECT_FALSE(Item(screen, 0)->Find("Unlock").Get()->activeSelf());
    EXPECT_TRUE(Item(screen, 1)->Find("Unlock").Get()->activeSelf());
    // The list may still hold messages from the earlier case, so the test looks for exactly one
    // more and reads the last.
    const auto before = CRollTextUI::Instance().VerticalRollTextObjList().size();
    Click(Item(screen, 1)->handle(), "Button_lock");
    const auto& toasts = CRollTextUI::Instance().VerticalRollTextObjList();
    ASSERT_EQ(toasts.size(), before + 1);
    EXPECT_EQ(TextOf(toasts.back().VerticalRollUIObj, "Text"), c.toast);
    EXPECT_EQ(CPlayerController::GetInstance().MapLevel(), 1);
    screen->CloseUI();
    StepSeconds(0.5f);
  }
}

// Follows an unlock from the question to the new station and through a restart. 30500 coins less
// the price of 30000 leave 500, a number that is checked again after the restart to show that the
// payment was saved.
TEST_F(MapSelect, UnlockingPaysRaisesTheLevelAndTheStationReloadsThere) {
  BootIntoGame();
  OpenTheHudFeatures(true);  // the stars paid below would play the track's pop-ups over the HUD
  FinishTutorial();
  ASSERT_TRUE(Player().ChangePlayerStar(15));
  ASSERT_TRUE(Player().ChangePlayerCoin(30500 - Player().PlayerCoin()));
  CSceneUpgradeUI* screen = Open();
  engine::Object* next = Item(screen, 1);
  // The price is asked first; a no keeps every coin.
  Click(next->handle(), "Button_lock");
  engine::ObjectHandle dialog = CCustomDialog::CustomDialogObj();
  ASSERT_TRUE(dialog && dialog.Get()->activeInHierarchy());
  EXPECT_EQ(TextOf(dialog, "ImageBG/ImageBG_01/TextContent"), "花费30000金币解锁城南消防中队吗？解锁后收入加成+10%");
  Click(dialog, "ImageBG/ButtonCancel");
  // The dialog is hidden and not destroyed, which is why the same handle can be used again for the
  // yes.
  EXPECT_FALSE(dialog.Get()->activeInHierarchy());
  EXPECT_EQ(CPlayerController::GetInstance().MapLevel(), 1);
  EXPECT_EQ(Player().PlayerCoin(), 30500);
  Click(next->handle(), "Button_lock");
  Click(dialog, "ImageBG/ButtonOk");
  EXPECT_EQ(CPlayerController::GetInstance().MapLevel(), 2);
  EXPECT_EQ(StateStorage::LoadData<std::int32_t>("__MapLevel__18888"), 2);
  EXPECT_EQ(Player().PlayerCoin(), 500);
  // Counted before the reload, so the message about the new plot can be recognised as the one that
  // was added on arrival.
  const auto toasts = CRollTextUI::Instance().VerticalRollTextObjList().size();
  ASSERT_TRUE(StepUntil([&] { return InGame() && CGameUIManager::GetInstance().IsRootMainUI(GameUIEnum::MainUI); }));
  // The new station is presented: its card with the bonus, then the plot
  // it opens named and its lock swelling.
  engine::ObjectHandle arrival = GameMain::PromptUIPointTransform().Find("MapArrival");
  ASSERT_TRUE(arrival);
  EXPECT_EQ(TextOf(arrival, "Card/Text_Name"), "城南消防中队");
  EXPECT_EQ(TextOf(arrival, "Card/Text_Rate"), "收入加成+10%");
  ASSERT_TRUE(StepUntil([] { return !GameMain::PromptUIPointTransform().Find("MapArrival"); }, 120))
      << "the card goes by itself";
  const auto& rolled = CRollTextUI::Instance().VerticalRollTextObjList();
  ASSERT_EQ(rolled.size(), toasts + 1);
  EXPECT_EQ(TextOf(rolled.back().VerticalRollUIObj, "Text"), "新地块开放：救援装备室，点锁建造");
  engine::ObjectHandle lock = BuildingRoot()->Find("107/EffectLock");
  ASSERT_TRUE(lock && !lock.Get()->children().empty());
  engine::ObjectHandle icon = lock.Get()->children().front();
  float swell = 0;
  // The icon grows and shrinks, so a single frame could catch it small. The largest size over 45
  // frames is kept and compared instead.
  for (int frame = 0; frame < 45; ++frame, Step()) swell = std::max(swell, icon.Get()->transform().localScale.x);
  EXPECT_GT(swell, 1.4f);
  // The swelling is a hint that ends by itself, and the icon has to return to exactly its normal
  // size.
  StepSeconds(8);
  EXPECT_FLOAT_EQ(icon.Get()->transform().localScale.x, 1.0f);
  ASSERT_NE(Map().CurMapData(), nullptr);
  EXPECT_EQ(Map().CurMapData()->Level, 2);
  EXPECT_TRUE(engine::World::Get().Find("DrillTower")) << "the squadron's station";
  EXPECT_TRUE(Building(104) && Building(104)->GetBuindingObject().IsValid()) << "the rooms came along";
  // The reload is not an absence, so it must not bring up the offline pay.
  EXPECT_FALSE(CGameUIManager::GetInstance().IsGameUIObject(GameUIEnum::OffLineRevenueUI));

  // A real restart reads everything from the store, so the level, the station and the coins must
  // all have been saved by the unlock.
  ASSERT_TRUE(Restart());
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  EXPECT_EQ(CPlayerController::GetInstance().MapLevel(), 2);
  EXPECT_EQ(Map().CurMapData()->Level, 2);
  EXPECT_EQ(Player().PlayerCoin(), 500);
  EXPECT_TRUE(engine::World::Get().Find("DrillTower"));
}

}  // namespace
