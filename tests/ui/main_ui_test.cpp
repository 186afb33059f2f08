// The HUD on the booted game: the task shortcut and its claim, red dots,
// star-locked buttons, the hourly credit with its prompts, money bubbles
// and the random-event slots.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "core/game_time_manger.h"
#include "core/timer_manager.h"
#include "data/game_data_mgr.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "simulation/garage.h"
#include "simulation/hourly_income.h"
#include "simulation/station_economy.h"
#include "support/booted_station_fixture.h"
#include "simulation/x_house.h"
#include "ui/information_ui.h"
#include "ui/main_ui.h"
#include "ui/pending_reward_credits.h"
#include "ui/x_point_event.h"

namespace {

// The helpers look the HUD up on each call and keep no pointer to it, so they still work after a
// restart has rebuilt the panels.
class Hud : public StationFixture {
 protected:
  static CMainUI* Main() { return PanelOf<CMainUI>(GameUIEnum::MainUI); }
  static engine::ObjectHandle At(const std::string& path) { return Main()->GetRootMainUI().Find(path); }
  // False for a missing object as well as for a hidden one. It reads the object's own flag, so a
  // hidden parent does not count.
  static bool Shown(const std::string& path) {
    auto h = At(path);
    return h && h.Get()->activeSelf();
  }
  // The placeholder makes a wrong path show up as a readable mismatch. An object that exists must
  // have a Text.
  static std::string TextOf(engine::ObjectHandle h) {
    return h ? h.GetComponent<engine::ui::Text>()->text.get() : "<missing>";
  }
  static std::vector<std::uint16_t> Tasks() { return Player().TaskIdList(); }
  // The tests write levels and counters directly, so the task check has to be run by hand
  // afterwards.
  static void Refresh() { CPlayerController::GetInstance().CheckTaskState(); }
};

TEST_F(Hud, TheShortcutShowsTheFirstFinishedTaskElseTheFirstOne) {
  BootIntoGame();
  ASSERT_EQ(Tasks(), (std::vector<std::uint16_t>{1001, 1002, 1003}));
  // No task is finished yet, so the first in the list, 1001, is shown with its progress.
  ASSERT_TRUE(Shown("Task_Shortcut"));
  EXPECT_EQ(TextOf(At("Task_Shortcut/TaskTarget")), "将沙发升到2级");
  EXPECT_EQ(TextOf(At("Task_Shortcut/TaskTargetNum")), "进度：0/1");
  EXPECT_EQ(TextOf(At("Task_Shortcut/TaskReward/Text_Reward")), "300");
  EXPECT_EQ(At("Task_Shortcut/TaskReward").GetComponent<engine::ui::Image>()->sprite, "Money_2");
  EXPECT_FALSE(Shown("Task_Shortcut/TaskTargetFinsih"));
  EXPECT_FALSE(Shown("Right/Btn_Task/Image_tanhao"));

  // The third task (build the pool table) is finished: it is the one shown.
  Item(104, 4200)->CurLevel = 1;
  // The level was set without going through an upgrade; this makes the finished state visible.
  Refresh();
  EXPECT_EQ(TextOf(At("Task_Shortcut/TaskTarget")), "建造台球桌");
  EXPECT_TRUE(Shown("Task_Shortcut/TaskTargetFinsih"));
  EXPECT_FALSE(Shown("Task_Shortcut/TaskTargetNum"));
  EXPECT_TRUE(Shown("Right/Btn_Task/Image_tanhao"));

  // Claiming it flies in its coins from the shortcut and draws the next task.
  const std::int64_t coins = Player().PlayerCoin();
  // Claims 1003: it leaves the list, and 1004 is appended at the end.
  Click(Main()->GetRootMainUI(), "Task_Shortcut");
  EXPECT_EQ(Tasks(), (std::vector<std::uint16_t>{1001, 1002, 1004}));
  // The number of flying coins is not fixed, so a range from 10 to 19 is accepted.
  int icons = 0;
  for (engine::ObjectHandle c : engine::World::Get().Find("AlwaysGameObject").Find("Canvas_AlwaysUI").Get()->children())
    if (c.Get()->name() == "Money") ++icons;
  EXPECT_GE(icons, 10);
  EXPECT_LE(icons, 19);
  EXPECT_EQ(TextOf(At("Task_Shortcut/TaskTarget")), "将沙发升到2级");
  EXPECT_FALSE(Shown("Right/Btn_Task/Image_tanhao"));
  // A second click goes to the shown (unfinished) task: nothing more is paid.
  Click(Main()->GetRootMainUI(), "Task_Shortcut");
  StepSeconds(2.1f);
  // Checked after the flight time. The total has grown by one reward of 400 although the shortcut
  // was clicked twice.
  EXPECT_EQ(Player().PlayerCoin(), coins + 400);
}

TEST_F(Hud, ClaimingATripTaskStopsTheGaragesCount) {
  BootIntoGame();
  // Writes three trips straight into the save, which finishes task 1002 without sending a truck
  // out.
  StateStorage::SaveData<int>("-AttendanceCount-18888", 3);
  Refresh();
  EXPECT_EQ(TextOf(At("Task_Shortcut/TaskTarget")), "累计出警3次");
  Click(Main()->GetRootMainUI(), "Task_Shortcut");
  // -1 marks a garage that no longer counts, as opposed to 0 trips.
  EXPECT_EQ(dynamic_cast<CGarage*>(Building(101))->GarageAttendanceCount(), -1);
  EXPECT_EQ(Tasks(), (std::vector<std::uint16_t>{1001, 1003, 1004}));
}

TEST_F(Hud, RedDotsFollowTheirRules) {
  BootIntoGame();
  OpenTheHudFeatures();
  CMainUI* hud = Main();
  auto& progress = CPlayerController::GetInstance();
  // Map: the next level's coins and stars.
  EXPECT_FALSE(Shown("Top/Right/Map/Image_Tanhao"));
  // The call takes a difference, so 30000 minus the current balance lands on exactly 30000.
  Player().ChangePlayerCoin(30000 - Player().PlayerCoin());
  // The dot is not updated by the balance change itself, so some time has to pass first.
  StepSeconds(0.5f);
  EXPECT_FALSE(Shown("Top/Right/Map/Image_Tanhao"));  // 15 stars are still missing
  Player().ChangePlayerStar(15);
  StepSeconds(0.5f);
  EXPECT_TRUE(Shown("Top/Right/Map/Image_Tanhao"));
  // One coin short, 29999, is enough to put the dot out again, so the limit is inclusive.
  Player().ChangePlayerCoin(-1);
  StepSeconds(0.5f);
  EXPECT_FALSE(Shown("Top/Right/Map/Image_Tanhao"));
  // Sign-in: a new player has a claim open.
  EXPECT_TRUE(Shown("Top/Right/Login/Image_Tanhao"));
  // Letters: no letter waits.
  EXPECT_FALSE(Shown("Right/Btn_Mail/Image_tanhao"));
  // Wheel: enough coupons.
  progress.SetPlayerTurntableCouponsCount(4);
  // No step is needed here: setting the coupons updates the dot by itself.
  EXPECT_TRUE(Shown("Button_turntable/Image_tanhao"));
  // With 3 coupons the coupon rule no longer lights the dot. What remains is a finished countdown
  // with spins left, so the expectation is computed from the player's state.
  progress.SetPlayerTurntableCouponsCount(3);
  hud->RefeshTurntableMark();
  EXPECT_EQ(Shown("Button_turntable/Image_tanhao"),
            progress.PlayerTurntableCountdown() <= 0 && progress.PlayerTurntableCount() > 0);

  struct Flag {
    const char* dot;
    // nullptr for a feature without a star lock; the locked half of the loop is then skipped.
    const char* lock;
    std::function<void(bool)> show;
  };
  const Flag flags[] = {
      {"Right/Btn_Raid/Image_tanhao", "Right/Btn_Raid/Image_Lock", [&](bool s) { hud->ShowRaidRedDianTips(s); }},
      {"Right/Btn_Card/Image_tanhao", "Right/Btn_Card/Image_Lock", [&](bool s) { hud->ShowFreeBoxReceiveRedTips(s); }},
      {"Button_Answer/Image_tanhao", "Button_Answer/Image_Lock", [&](bool s) { hud->ShowAnswerRedDianTips(false, s); }},
      {"Right/Btn_Task/Image_tanhao", nullptr, [&](bool s) { hud->ShowTaskRedDotObjectActive(s); }},
  };
  for (const Flag& f : flags) {
    SCOPED_TRACE(f.dot);
    f.show(true);
    EXPECT_TRUE(Shown(f.dot));
    f.show(false);
    EXPECT_FALSE(Shown(f.dot));
    if (!f.lock) continue;
    At(f.lock).SetActive(true);  // the feature is star-locked: never a dot
    f.show(true);
    EXPECT_FALSE(Shown(f.dot));
    // Unlocked again so that the forced lock does not leak into the checks that follow.
    At(f.lock).SetActive(false);
  }
  // The wheel's countdown text.
  hud->RefreshTurntableCountText(65);
  EXPECT_EQ(TextOf(At("Button_turntable/Text_Time")), progress.PlayerTurntableCount() > 0 ? "01:05" : "");
  hud->RefreshTurntableCountText(-1);
  EXPECT_EQ(TextOf(At("Button_turntable/Text_Time")), "");
  // The dog offer's button follows its countdown.
  hud->RefreshDogIconTime(90);
  // 90 s reads "01:30" and shows the button, and 0 hides it.
  EXPECT_TRUE(Shown("Button_Gift"));
  EXPECT_EQ(TextOf(At("Button_Gift/Text_Time")), "01:30");
  hud->RefreshDogIconTime(0);
  EXPECT_FALSE(Shown("Button_Gift"));
}

TEST_F(Hud, StarLockedButtonsShowThePromptAndOthersOpenTheirScreen) {
  BootIntoGame();
  OpenTheHudFeatures();
  auto& registry = CGameUIManager::GetInstance();
  CInformationUI* bar = PanelOf<CInformationUI>(GameUIEnum::InformationUI);
  // The lock picture is switched on by hand, and the click obeys it: the prompt appears and no
  // card screen is created.
  At("Right/Btn_Card/Image_Lock").SetActive(true);
  Click(Main()->GetRootMainUI(), "Right/Btn_Card");
  EXPECT_FALSE(registry.IsGameUIObject(GameUIEnum::CardUI));
  ASSERT_TRUE(bar->GetStarPromptObject().Get()->activeSelf());
  const CStarUnlockData* row = nullptr;
  // The number of stars is read from the game's table, so the test keeps passing when that table
  // is rebalanced.
  ASSERT_TRUE(CGameDataMgr::Instance().StarUnlockMgr.GetStarUnlockData(3, row));
  EXPECT_EQ(TextOf(bar->GetStarPromptObject().Find("Text")), fmt::format("需要{0}颗星星解锁", row->Number));

  struct Opener {
    const char* path;
    GameUIEnum panel;
  };
  const Opener openers[] = {
      {"Right/Btn_Raid", GameUIEnum::FireRaidUI},          {"Right/Btn_Mail", GameUIEnum::EmailUI},
      {"Button_turntable", GameUIEnum::TurntableUI},       {"Button_Answer/Btn_Image", GameUIEnum::AnswerUI},
      {"Right/Btn_Task", GameUIEnum::TaskUI},              {"Top/Right/Setting/Button", GameUIEnum::SettingUI},
      {"Top/Right/Map/Button", GameUIEnum::SceneUpgradeUI}, {"Top/Right/Login/Button", GameUIEnum::LoginRewardUI},
  };
  for (const Opener& o : openers) {
    Click(Main()->GetRootMainUI(), o.path);
    EXPECT_TRUE(registry.IsGameUIObject(o.panel)) << o.path;
    // A real screen covers the HUD: gone before the next button.
    registry.DestoryGameUIOjbect(o.panel);
    // Lets the destroyed screen's root go before the next click.
    Step();
  }
  // The medal counter of the currency bar opens the medal popup.
  Click(bar->GetRootMainUI(), "Medal");
  EXPECT_TRUE(registry.IsGameUIObject(GameUIEnum::MedalUI));
}

TEST_F(Hud, TheLoginButtonIsGoneOnceEightRewardsWereClaimed) {
  BootIntoGame();
  EXPECT_TRUE(Shown("Top/Right/Login"));
  FinishTutorial();
  // The part after the bar is the count of claimed rewards, here 8. It is written before the
  // restart so that the rebooted game loads it.
  StateStorage::SaveData<std::string>("__LogineReward__18888", "2021-7-12 0:0:0|8");
  ASSERT_TRUE(Restart());
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  EXPECT_FALSE(Shown("Top/Right/Login"));
}

TEST_F(Hud, EachGameHourCreditsTheLastRevenueWithAPrompt) {
  BootIntoGame();
  CMainUI* hud = Main();
  // The expected hourly revenue of a freshly started station; the credit and the prompt below must
  // both show it.
  EXPECT_EQ(hud->GetCurOnlineEarnings(), 89);
  const std::int64_t coins = Player().PlayerCoin();
  hud->AddMoneyPrompt();
  EXPECT_EQ(Player().PlayerCoin(), coins + 89);
  engine::Object* area = At("IncomePrompt").Get();
  // What the player sees: the prompts showing, oldest first.
  auto shown = [&] {
    std::vector<engine::Object*> out;
    for (engine::ObjectHandle h : area->children())
      if (h.Get()->activeSelf()) out.push_back(h.Get());
    return out;
  };
  ASSERT_EQ(shown().size(), 1u);
  engine::Object* first = shown()[0];
  EXPECT_EQ(TextOf(first->Find("Image/Text")), "+ 89");
  EXPECT_EQ(first->Find("Image (1)").GetComponent<engine::ui::Image>()->sprite, "perhour");
  // Kept for the end of the test, where a later prompt must start from the same place.
  const glm::vec3 firstStart = first->transform().localPosition;
  StepSeconds(0.6f);
  // The resting height of the first slot, read once the 0.6 s slide is over.
  const float firstSettled = first->transform().localPosition.y;
  // A truck's pay within the first prompt's time stacks below it.
  hud->AddGameIncomePrompt(30, CurrencyType::Diamond, CurrencyPromptType::FireTruck);
  ASSERT_EQ(shown().size(), 2u);
  engine::Object* second = shown()[1];
  EXPECT_EQ(second->Find("Image").GetComponent<engine::ui::Image>()->sprite, "zs 1");
  EXPECT_EQ(second->Find("Image (1)").GetComponent<engine::ui::Image>()->sprite, "165_firetruck");
  StepSeconds(0.6f);
  // Slots are evenly spaced from the area's origin: if the first rests at y, the second rests at
  // 2y.
  EXPECT_FLOAT_EQ(second->transform().localPosition.y, 2 * first->transform().localPosition.y);
  // 3 s after the first prompt and 2.4 s after the second, both have gone.
  StepSeconds(1.8f);
  EXPECT_TRUE(shown().empty());

  // A credit the save model refuses shows a prompt of 0, alone at the top
  // and from where the first one started (what slid out before is gone).
  CGameMapManager::GetInstance().Economy().HourlyIncome().SetRevenue(-Player().PlayerCoin() - 1);
  // The revenue was set one below minus the balance: with 1000 coins it is -1001, which would
  // leave -1, so the credit is refused and the balance must not move.
  const std::int64_t now = Player().PlayerCoin();
  hud->AddMoneyPrompt();
  EXPECT_EQ(Player().PlayerCoin(), now);
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(TextOf(shown()[0]->Find("Image/Text")), "+ 0");
  EXPECT_EQ(shown()[0]->Find("Image (1)").GetComponent<engine::ui::Image>()->sprite, "perhour");
  EXPECT_EQ(shown()[0]->transform().localPosition, firstStart);
  StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(shown()[0]->transform().localPosition.y, firstSettled) << "the first slot";
}

TEST_F(Hud, AVisitorHouseGetsOneMoneyBubbleOverIt) {
  BootIntoGame();
  Map().LoadGameBuilding(108, true);
  // The cast gives nullptr if building 108 is of another class, and the next line then ends the
  // test.
  auto* house = dynamic_cast<CXHouse*>(Building(108));
  ASSERT_NE(house, nullptr);
  EXPECT_EQ(house->GetBuindingObject().Get()->tag(), "XBuilding");
  // Called twice on purpose: a second bubble would turn up as child 1, which is checked below.
  house->AddHoueIconUI();
  house->AddHoueIconUI();
  engine::Object* root = Main()->GetRootMainUI().Get();
  ASSERT_EQ(root->child(0)->name(), "HouseMoney");  // under every other control
  EXPECT_NE(root->child(1)->name(), "HouseMoney");
  engine::Object* bubble = root->child(0);
  // One frame is needed before the bubble has its place over the house and its reduced scale.
  Step();
  EXPECT_LT(bubble->transform().localScale.x, 1.0f);
  EXPECT_NE(bubble->transform().localPosition, glm::vec3(0.0f));
  CMainUI* hud = Main();
  hud->RefreshBuildingUI(108, 50, 200);
  // 50 of 200 fills a quarter. With 0 the money picture is hidden altogether.
  EXPECT_FLOAT_EQ(bubble->Find("BG/ImageRate").GetComponent<engine::ui::Image>()->fillAmount, 0.25f);
  EXPECT_TRUE(bubble->Find("BG/Image").Get()->activeSelf());
  EXPECT_EQ(TextOf(bubble->Find("BG/Image/Text")), "50");
  hud->RefreshBuildingUI(108, 0, 200);
  EXPECT_FALSE(bubble->Find("BG/Image").Get()->activeSelf());
  hud->RefreshBuildingUI(999, 10, 20);  // no bubble: ignored
  int taps = 0;
  // The new bubble is also put in as child 0, so the click below reaches this one and not the
  // bubble of house 108.
  hud->AddBuildingUI(300, [&] { ++taps; });
  Click(root->child(0)->handle(), "BG/Happy");
  EXPECT_EQ(taps, 1);
}

TEST_F(Hud, RandomEventsPopIntoFreeSlotsAndAreOfferedAgainAfterATap) {
  BootIntoGame();
  engine::Object* slots = At("EventRight").Get();
  // Counts the slots that are switched on; the slot objects themselves are always there.
  auto shownSlots = [&] {
    int n = 0;
    for (engine::ObjectHandle s : slots->children()) n += s.Get()->activeSelf() ? 1 : 0;
    return n;
  };
  EXPECT_EQ(shownSlots(), 0);
  // The double event comes after 10 s, a random one after 30 s.
  StepSeconds(12);
  // 12 s is past the 10 s of the double event but short of the 30 s of the random one, which
  // arrives within the next 20 s.
  EXPECT_EQ(shownSlots(), 1);
  StepSeconds(20);
  ASSERT_EQ(shownSlots(), 2);
  engine::ObjectHandle slot = slots->child(0)->handle();
  EXPECT_FLOAT_EQ(slot.Get()->transform().localPosition.x, 0.0f);
  // A slot carries the icon of its event as the one child of Effect.
  ASSERT_EQ(slot.Find("Effect").Get()->childCount(), 1u);
  EXPECT_EQ(slot.Find("Effect").Get()->child(0)->name(), "EventIcon_Double");

  // Every slot is busy: a new offer takes none and is armed again.
  const std::size_t timers = CTimerManager::Instance().ActiveTimers().size();
  // Clears the types on offer, so that it is the busy slots and not this list that turn the offer
  // away. The list is restored below, because the tap checks read it.
  Main()->SetCurEventTypeList({});
  Main()->RandomEventTimerCallBack(EventType_Enum::EventType_Random);
  EXPECT_EQ(slots->child(1)->Find("Effect").Get()->childCount(), 1u);
  Step();
  // Exactly one timer more: the offer that found no slot waits for another try.
  EXPECT_EQ(CTimerManager::Instance().ActiveTimers().size(), timers + 1);
  Main()->SetCurEventTypeList({EventType_Enum::EventType_Double, EventType_Enum::EventType_Random});

  // A tap opens the event and slides the slot out; a second tap meanwhile
  // opens nothing.
  Click(slots->handle(), "EventBtn");
  EXPECT_TRUE(CGameUIManager::GetInstance().IsGameUIObject(GameUIEnum::EventUI));
  // Removed so that the next check can tell whether the second tap opened the screen again.
  CGameUIManager::GetInstance().DestoryGameUIOjbect(GameUIEnum::EventUI);
  Click(slots->handle(), "EventBtn");
  EXPECT_FALSE(CGameUIManager::GetInstance().IsGameUIObject(GameUIEnum::EventUI)) << "one tap per offer";
  Step();
  // The icon goes within a frame, while the slot itself is still sliding and is switched off
  // later.
  EXPECT_EQ(slot.Find("Effect").Get()->childCount(), 0u);
  StepSeconds(0.6f);
  EXPECT_FALSE(slot.Get()->activeSelf());
  // The tap took the double event off the list, which leaves the random one.
  EXPECT_EQ(Main()->GetCurEventTypeList(), std::vector<EventType_Enum>{EventType_Enum::EventType_Random});
  // The double event is offered again 10 s later.
  StepSeconds(11);
  // 11 s more passes the 10 s delay, and the event returns to the slot it had left.
  EXPECT_TRUE(slot.Get()->activeSelf());
}

}  // namespace
