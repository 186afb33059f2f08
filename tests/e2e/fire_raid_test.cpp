// The fire raid end to end: the level list's states, the squad popup, a
// battle won through the real staging and clock, kept across a restart right
// after the fire went out, and a lost battle that uses no fights.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "activities/fire_raid_ui.h"
#include "activities/raid_operation_ui.h"
#include "core/state_storage.h"
#include "data/game_data_mgr.h"
#include "engine/camera/render_targets.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "simulation/raid_daily_reset.h"
#include "support/booted_station_fixture.h"
#include "support/widget_reads.h"

namespace {

// These tests lead a squad from the level list through the popup and the battle to the result
// dialog. The player data holds cards, passed levels, coins and medals; the controller holds the
// running battle and its fire HP; the screens show both. Cards must be given before the raid
// screen is opened, because the list's locks and the popup's cards depend on them. PickSquad opens
// the popup and selects, Go starts the battle, and from there the tests step the clock until the
// HP or the dialog tells the outcome.
class FireRaid : public StationFixture {
 protected:
  CFireRaidUI* Raid() { return PanelOf<CFireRaidUI>(GameUIEnum::FireRaidUI); }
  CFireRaidUI* OpenRaid() {
    CFireRaidUI* raid = Raid();
    raid->ShowUI(true);
    StepSeconds(0.5f);
    return raid;
  }
  // Entries are added or overwritten by card id and the others stay, so a second call adds to the
  // collection: {1,1} and later {2,1} make two kinds. The last value, 5, is the fights left today.
  // The save makes the cards outlast a restart.
  void OwnCards(std::initializer_list<std::pair<int, int>> cards) {
    for (auto [id, level] : cards)
      Player().GetCardDic()[static_cast<std::uint8_t>(id)] =
          RoleCardData(static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(level), 0, 5);
    Player().SaveRoleCardData();
  }
  // Opens level 1's popup and picks the cards.
  CFireRaidUI* PickSquad(std::initializer_list<int> ids) {
    // Clicks toggle a card, so an id given twice would leave the squad again, and an empty list
    // only opens the popup. The check inside is an EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    CFireRaidUI* raid = OpenRaid();
    Click(raid->GetLevelItems()[0], "");
    EXPECT_TRUE(raid->GetRaidHeroSelectUI());
    // The card's id is the name of its entry: id 11 gives
    // FireFightContent/Viewport/Content/11/Image_IconBG.
    for (int id : ids) Click(raid->GetRaidHeroSelectUI(), fmt::format("FireFightContent/Viewport/Content/{0}/Image_IconBG", id));
    return raid;
  }
  void Go(CFireRaidUI* raid) { Click(raid->GetRaidHeroSelectUI(), "Button_Go"); }
  // The pointer stays null unless the lookup fills it, and the tests read through it at once, so
  // ask only for cards the test has given.
  const RoleCardData* Card(int id) {
    const RoleCardData* c = nullptr;
    Player().GetRoleCardData(static_cast<std::uint8_t>(id), c);
    return c;
  }
};

TEST_F(FireRaid, TheListLocksLevelOneUntilTwoCardKindsAndMarksTheFinishedLevels) {
  BootIntoGame();
  ComputeRaidResetTime();
  OwnCards({{1, 1}});
  CFireRaidUI* raid = OpenRaid();
  ASSERT_EQ(raid->GetLevelItems().size(), 9u);
  EXPECT_TRUE(Shown(raid->GetLevelItems()[0], "Image_lock"));
  EXPECT_EQ(TextOf(raid->GetLevelItems()[0], "Image_lock/Text"), "拥有两种卡牌后解锁");
  EXPECT_EQ(TextOf(raid->GetLevelItems()[0], "Text_Level"), "Level:1-1");
  // A locked level must ignore the click: no popup may come up.
  Click(raid->GetLevelItems()[0], "");
  EXPECT_FALSE(raid->GetRaidHeroSelectUI());
  // Closed and opened again further down, so the list is drawn from the changed player data.
  raid->CloseUI();
  StepSeconds(0.5f);

  // Card 1 is still owned, so this makes the second kind and lifts the lock of level 1.
  OwnCards({{2, 1}});
  Player().SetPassRaidLv(3);
  Player().AddMedalCount(12);
  raid = OpenRaid();
  // With 3 levels passed, indexes 0 to 2 are finished and hide their rewards, index 3 is the open
  // one, and index 4 is still locked.
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(Shown(raid->GetLevelItems()[static_cast<std::size_t>(i)], "Image_Finish")) << i;
    EXPECT_FALSE(Shown(raid->GetLevelItems()[static_cast<std::size_t>(i)], "Reward/1")) << i;
  }
  EXPECT_FALSE(Shown(raid->GetLevelItems()[3], "Image_lock"));
  EXPECT_TRUE(Shown(raid->GetLevelItems()[3], "Reward/1"));
  EXPECT_TRUE(Shown(raid->GetLevelItems()[4], "Image_lock"));
  // The second number runs on across the groups: the fourth level reads 2-4, not 2-1.
  EXPECT_EQ(TextOf(raid->GetLevelItems()[3], "Text_Level"), "Level:2-4");
  EXPECT_EQ(TextOf(raid->GetRootMainUI(), "Bg/BuildingContent/ObjInfo/Image/Medal/Medal_Text"), "12");
}

TEST_F(FireRaid, TheSquadKeepsItsNewestPicksAndGoWaitsForOne) {
  BootIntoGame();
  ComputeRaidResetTime();
  OwnCards({{1, 1}, {2, 1}, {3, 1}});
  // Written directly, since OwnCards gives 5 fights to whatever it adds.
  Player().GetCardDic()[4] = RoleCardData(4, 1, 0, 0);  // no fights left today
  CFireRaidUI* raid = PickSquad({});
  engine::ObjectHandle popup = raid->GetRaidHeroSelectUI();
  auto* go = popup.Find("Button_Go").GetComponent<engine::ui::Button>();
  EXPECT_FALSE(go->interactable);
  // Nothing of the level list shows through; the free places stand clear
  // of the cards; the empty stage asks for cards.
  EXPECT_FLOAT_EQ(popup.GetComponent<engine::ui::Image>()->color.a, 1.0f);
  EXPECT_FALSE(RectsOverlap(CanvasRectOf(popup.Find("TeamSelectEmpty")), CanvasRectOf(popup.Find("FireFightContent"))));
  EXPECT_TRUE(Shown(popup, "Stage/Text_Hint"));
  EXPECT_EQ(TextOf(popup, "Stage/Text_Hint"), "点击下方卡牌，选出出警队员");
  EXPECT_TRUE(Shown(popup, "TeamSelectEmpty/2"));
  EXPECT_FALSE(Shown(popup, "TeamSelectEmpty/3")) << "level 1 takes two";
  EXPECT_TRUE(Shown(popup, "FireFightContent/Viewport/Content/4/Image_NoPower"));
  // The result is 1 when the card joins and 2 when it leaves. Traced: 1 and 2 join, 3 pushes out
  // the oldest and leaves {2, 3}, 2 again leaves {3}, 3 again leaves none.
  EXPECT_EQ(raid->AddCardToGoList(1), 1);
  EXPECT_EQ(raid->AddCardToGoList(2), 1);
  EXPECT_EQ(raid->AddCardToGoList(3), 1);  // level 1 takes two: card 1 leaves
  EXPECT_EQ(raid->GetGoToFireRaidCardList(), (std::vector<std::uint8_t>{2, 3}));
  EXPECT_EQ(raid->AddCardToGoList(2), 2);
  EXPECT_EQ(raid->GetGoToFireRaidCardList(), (std::vector<std::uint8_t>{3}));
  EXPECT_EQ(raid->AddCardToGoList(3), 2);
  EXPECT_TRUE(raid->GetGoToFireRaidCardList().empty());

  // The same rules once more, now through clicks, to see the widgets follow: place 1 is taken and
  // hidden, place 2 stays free.
  Click(popup, "FireFightContent/Viewport/Content/1/Image_IconBG");
  EXPECT_TRUE(go->interactable);
  EXPECT_FALSE(Shown(popup, "Stage/Text_Hint"));
  EXPECT_TRUE(Shown(popup, "FireFightContent/Viewport/Content/1/Image_Select"));
  EXPECT_EQ(TextOf(popup, "Top/PlayerPower/Text_PlayerPower"), fmt::format("{0}", ComputeCardFightPower(1, 0)));
  EXPECT_FALSE(Shown(popup, "TeamSelectEmpty/1"));
  EXPECT_TRUE(Shown(popup, "TeamSelectEmpty/2"));
  // Card 4 has no fights left, so the click changes nothing and the squad still has one card.
  Click(popup, "FireFightContent/Viewport/Content/4/Image_IconBG");
  EXPECT_EQ(raid->GetGoToFireRaidCardList().size(), 1u);
  Click(popup, "FireFightContent/Viewport/Content/1/Image_IconBG");
  EXPECT_FALSE(go->interactable);
  EXPECT_TRUE(Shown(popup, "Stage/Text_Hint"));
  // The models stand on the stage while picked.
  engine::ObjectHandle stage = engine::World::Get().Find("CameraRoleShow");
  ASSERT_TRUE(stage);
}

TEST_F(FireRaid, AWonBattleIsRecordedWithItsRewardsWhenTheFireGoesOutAndSurvivesAQuit) {
  BootIntoGame();
  FinishTutorial();
  ComputeRaidResetTime();
  OwnCards({{11, 20}, {12, 20}});
  // Taken before the battle, so the 2000 coins of the reward can be told apart from what the
  // player had.
  const std::int64_t coins = Player().PlayerCoin();
  CFireRaidUI* raid = PickSquad({11, 12});
  Go(raid);
  ASSERT_TRUE(CPlayerController::GetInstance().RaidBattleRunning());
  auto* battle = PanelOf<CRaidOperationUI>(GameUIEnum::RaidOperationUI);
  ASSERT_TRUE(battle->IsActiveState());
  EXPECT_EQ(TextOf(battle->GetRootMainUI(), "Top/Time/Text_Time"), "30s");
  {
    // The HP bar shortens from the left.
    auto* mask = battle->GetRootMainUI().Find("Top/Fire_Hp_BG/HpMask").GetComponent<engine::ui::RectTransform>();
    const float width = battle->GetCurMaxHpWidth();
    ASSERT_GT(width, 0.0f);
    const std::int64_t max = battle->GetCurMaxRaidHp();
    // This moves only the bar, not the battle's own HP. At a quarter of the HP the mask starts at
    // three quarters of the width and is a quarter wide: with a width of 400, x is 300 and the
    // size 100.
    battle->RefreshRaidHp(max / 4);
    EXPECT_NEAR(mask->anchoredPosition->x, width * 0.75f, 0.5f);
    EXPECT_NEAR(mask->sizeDelta->x, width * 0.25f, 0.5f);
    // HP below zero must read as 0, as a last hit may take more than is left.
    battle->RefreshRaidHp(-5);
    EXPECT_EQ(TextOf(battle->GetRootMainUI(), "Top/Fire_Hp_BG/Text_Fire_hp"), "0/" + std::to_string(max));
    // The display is put back to full before the battle goes on.
    battle->RefreshRaidHp(max);
  }
  // Each hit shows its number on the indicator layer's raid root.
  engine::ObjectHandle top = PanelOf<CBaseUI>(GameUIEnum::PlayerTopUI)->GetRootMainUI();
  ASSERT_TRUE(top);
  // The numbers come and go, so the flag is gathered on every check and stays true once one was
  // seen.
  bool numbers = false;
  ASSERT_TRUE(StepUntil(
      [&] {
        if (engine::Object* raidRoot = top.Find("PromptRaidRootPoint").Get())
          numbers = numbers || (raidRoot->childCount() > 0 && raidRoot->activeInHierarchy());
        return CPlayerController::GetInstance().CurRaidHp() == 0;
      },
      30 * 40));
  EXPECT_TRUE(numbers) << "no damage number was shown";
  StepSeconds(0.1f);
  // Recorded the moment the fire went out, before any dialog.
  EXPECT_EQ(Player().PassFireRaidLv(), 1u);
  EXPECT_EQ(Player().PlayerCoin(), coins + 2000);
  EXPECT_EQ(Player().MedalCount(), 1u);
  EXPECT_EQ(Card(11)->nCanFightTimes, 4);

  // Restarted before any dialog is answered, so what is found afterwards was saved by the win
  // itself. Card 12 is checked here and card 11 above, which covers both members of the squad.
  ASSERT_TRUE(Restart());
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  EXPECT_EQ(Player().PassFireRaidLv(), 1u);
  EXPECT_EQ(Player().PlayerCoin(), coins + 2000);
  EXPECT_EQ(Player().MedalCount(), 1u);
  EXPECT_EQ(Card(12)->nCanFightTimes, 4);
}

TEST_F(FireRaid, AWinShowsItsRewardsAndTheWayBackWithoutPayingTwice) {
  BootIntoGame();
  ComputeRaidResetTime();
  OwnCards({{11, 20}, {12, 20}});
  CFireRaidUI* raid = PickSquad({11, 12});
  // The squad stage shows through its camera while the popup is open.
  const std::uint64_t stage = engine::RenderTargets::DrawCount("CameraRoleShow");
  Step(3);
  EXPECT_EQ(engine::RenderTargets::DrawCount("CameraRoleShow"), stage + 3);
  Go(raid);
  const std::uint64_t view = engine::RenderTargets::DrawCount("RaidCamera");
  StepSeconds(2.0f);
  EXPECT_GT(engine::RenderTargets::DrawCount("RaidCamera"), view) << "the raid view is drawn during the battle";
  // Read while the battle still runs; the reward is paid before the dialog is looked at.
  const std::int64_t coins = Player().PlayerCoin();
  auto* battle = PanelOf<CRaidOperationUI>(GameUIEnum::RaidOperationUI);
  ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(battle->GetDialogObject()); }, 30 * 60));
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(TextOf(battle->GetDialogObject(), "ImageBG/TextTop"), "灭火成功！");
  // The title stands inside the box's frame.
  const engine::Rect box = CanvasRectOf(battle->GetDialogObject().Find("ImageBG"));
  // The title's upper edge must lie at least 40 units below that of the box: for a box that ends
  // at 900, at 860 or lower.
  EXPECT_LE(CanvasRectOf(battle->GetDialogObject().Find("ImageBG/TextTop")).yMax(), box.yMax() - 40.0f);
  engine::ObjectHandle rewards = battle->GetDialogObject().Find("ImageBG/ImageRewardBG");
  ASSERT_EQ(rewards.Get()->childCount(), 2u);
  EXPECT_EQ(TextOf(rewards.Get()->child(0)->handle(), "Text_Num"), "X2000");
  // Already paid when the dialog shows. The button only leads back, so the balance must be the
  // same after it.
  const std::int64_t paid = Player().PlayerCoin();
  EXPECT_EQ(paid, coins + 2000);
  Click(battle->GetDialogObject(), "ImageBG/ButtonOk");
  StepSeconds(3.0f);
  EXPECT_EQ(Player().PlayerCoin(), paid);
  EXPECT_FALSE(CGameUIManager::GetInstance().IsGameUIObject(GameUIEnum::RaidOperationUI));
  EXPECT_FALSE(CPlayerController::GetInstance().DuplicateTruck());
  // An unchanged count over three frames shows that the camera has stopped drawing, not merely
  // that its picture is hidden.
  const std::uint64_t after = engine::RenderTargets::DrawCount("RaidCamera");
  Step(3);
  EXPECT_EQ(engine::RenderTargets::DrawCount("RaidCamera"), after) << "no raid view once the raid scene ended";
  EXPECT_TRUE(PanelOf<CBaseUI>(GameUIEnum::MainUI)->IsActiveState());
}

TEST_F(FireRaid, ALostBattleUsesNoFightsAndAgainReopensTheSquad) {
  BootIntoGame();
  ComputeRaidResetTime();
  OwnCards({{1, 1}, {2, 1}});
  // Weak cards: the fire of level 1 outlasts them when every hit is the least.
  CPlayerController::GetInstance().SetRaidRandomSource([](float lo, float) { return lo == 0.0f ? 1.0f : 0.9f; });
  Player().AddMedalCount(200);  // a fire of grade 20: three times the HP
  Go(PickSquad({1, 2}));
  int hits = 0;
  // The action only counts. It has to be in place before the first damage step, or the total below
  // would come out short.
  CPlayerController::GetInstance().SetRaidDamageAction([&](std::int64_t, glm::vec3, bool) { ++hits; });
  auto* battle = PanelOf<CRaidOperationUI>(GameUIEnum::RaidOperationUI);
  // Holding the fire button doubles the game's speed; letting go restores it.
  ASSERT_TRUE(StepUntil([&] { return battle->GetRootMainUI().Find("Button_Fire").Get()->activeInHierarchy(); }, 30 * 20));
  const glm::vec2 button =
      battle->GetRootMainUI().Find("Button_Fire").GetComponent<engine::ui::RectTransform>()->CanvasRect().center();
  engine::Input::QueuePointerMove(button);  // the finger comes over the button first
  Step();
  engine::Input::QueuePointerDown(button);
  Step();
  EXPECT_EQ(engine::Time::timeScale(), 2.0f);
  StepSeconds(1.0f);
  EXPECT_EQ(engine::Time::timeScale(), 2.0f) << "the long press keeps it";
  engine::Input::QueuePointerUp(button);
  Step();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(battle->GetDialogObject()); }, 30 * 60));
  // 29 steps with one hit from each of the two cards make 58. The stretch at double speed does not
  // change this, as the steps follow the battle's 30 s and not the number of frames.
  EXPECT_EQ(hits, 29 * 2) << "30 s give 29 damage steps: the last tick deals none";
  EXPECT_EQ(TextOf(battle->GetRootMainUI(), "Top/Time/Text_Time"), "0s");
  EXPECT_GT(CPlayerController::GetInstance().CurRaidHp(), 0);
  EXPECT_EQ(Player().PassFireRaidLv(), 0u);
  EXPECT_EQ(Card(1)->nCanFightTimes, 5);
  EXPECT_TRUE(battle->GetDialogObject().Find("ImageBG/ButtonOk (1)"));
  // After a loss this button means another try: the squad popup returns for the same level with no
  // cards picked. After a win the same button leads back to the HUD.
  Click(battle->GetDialogObject(), "ImageBG/ButtonOk");
  Step();
  CFireRaidUI* raid = Raid();
  ASSERT_TRUE(raid->GetRaidHeroSelectUI());
  EXPECT_TRUE(raid->GetRaidHeroSelectUI().Get()->activeInHierarchy());
  EXPECT_EQ(raid->GetCurFireRaidId(), 1);
  EXPECT_TRUE(raid->GetGoToFireRaidCardList().empty());
}

}  // namespace
