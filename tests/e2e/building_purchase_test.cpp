// The heart of the game, end to end: the player taps a room of the
// station, its building panel opens, a tile is picked and a furniture step
// bought; the coins fall by the card's price, the room rises and so does
// the station's revenue; once the tutorial is done the purchase survives a
// restart.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "core/game_common.h"
#include "core/game_main.h"
#include "core/game_time_manger.h"
#include "core/state_storage.h"
#include "simulation/player_controller.h"
#include "engine/camera/camera.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "activities/guide_ui.h"
#include "screens/building_ui.h"
#include "simulation/furniture_purchase.h"
#include "screens/game_event_controller.h"
#include "ui/game_ui_manager.h"
#include "support/booted_station_fixture.h"
#include "ui/main_ui.h"

namespace {

class BuildingPurchase : public StationFixture {
 protected:
  // Taps the room where the player sees it: its model through the main camera.
  void TapRoom(int id) {
    CBuildingBase* room = Building(id);
    ASSERT_NE(room, nullptr);
    engine::Object* model = room->GetBuindingObject().Get();
    ASSERT_NE(model, nullptr);
    auto* cam = GameMain::MainCamera().GetComponent<engine::Camera>();
    const glm::vec3 s = cam->WorldToScreenPoint(model->position());
    const glm::vec2 p(s.x, s.y);
    ASSERT_EQ(engine::ui::EventSystem::RaycastAll(p).size(), 1u) << "a control covers room " << id;
    engine::Input::QueuePointerDown(p);
    engine::Input::QueuePointerUp(p);
    Step();
  }
  CBuildingUI* Panel() { return PanelOf<CBuildingUI>(GameUIEnum::BuildingUI); }
  void ClickCard(const std::string& path) {
    Click(Panel()->GetRootMainUI(), "Bg/BuildingContent/ObjInfo/" + path);
  }
  void ClickTile(int item) {
    engine::ObjectHandle tile = Panel()->TileOf(item);
    ASSERT_TRUE(tile) << item;
    Click(tile, "");
  }
  std::string CardPrice() {
    auto price = Panel()->GetRootMainUI().Find("Bg/BuildingContent/ObjInfo/btn_build/Button_build/Image/NeedMoney");
    return price.GetComponent<engine::ui::Text>()->text;
  }
};

TEST_F(BuildingPurchase, TapARoomBuyAStepAndKeepItAfterARestart) {
  BootIntoGame();
  OpenTheHudFeatures();
  ASSERT_NE(CBaseUI::CurGameEventController, nullptr);
  TapRoom(104);
  CBuildingUI* panel = Panel();
  ASSERT_TRUE(panel->IsActiveState());
  EXPECT_EQ(panel->CurBuildingID(), 104);
  StepSeconds(0.5f);
  EXPECT_TRUE(panel->GameUIAnimationState());

  // Build the pool table: one step at the card's price.
  ClickTile(4200);
  ASSERT_EQ(panel->SelectedFurnitureID(), 4200);
  // The camera brings the picked item into view above the sheet.
  StepSeconds(0.5f);
  {
    auto* cam = GameMain::MainCamera().GetComponent<engine::Camera>();
    const glm::vec3 at = cam->WorldToScreenPoint(Item(104, 4200)->ParentRootTransform.Get()->position());
    const float sheetTop = panel->GetRootMainUI().Find("Bg").GetComponent<engine::ui::RectTransform>()->CanvasRect().yMax();
    EXPECT_GT(at.y, sheetTop + 50.0f);
    EXPECT_LT(at.y, 1334.0f - 100.0f);
    EXPECT_GT(at.x, 50.0f);
    EXPECT_LT(at.x, 700.0f);
  }
  const std::int64_t price = panel->GetCurBuildMoney();
  EXPECT_EQ(CardPrice(), GameCommon::MoneyConvertUnitToText(price));
  const std::int64_t coins = Player().PlayerCoin();
  const float level = Building(104)->fCurBuildingLevel;
  auto* hud = PanelOf<CMainUI>(GameUIEnum::MainUI);
  const std::int64_t revenue = hud->GetCurOnlineEarnings();
  ClickCard("btn_build/Button_build");
  EXPECT_EQ(Player().PlayerCoin(), coins - price);
  EXPECT_EQ(Item(104, 4200)->CurLevel, 1);
  EXPECT_FALSE(Item(104, 4200)->IsExistState());
  EXPECT_FLOAT_EQ(Building(104)->fCurBuildingLevel, level + 1);
  EXPECT_GT(hud->GetCurOnlineEarnings(), revenue);
  // The coin counter tells the tiles; the card now offers the next step.
  StepSeconds(0.5f);
  EXPECT_EQ(panel->GetCurBuildMoney(), CFurniturePurchase::StepPrice(*Building(104), *Item(104, 4200), [&] {
              const CObjectData* row = nullptr;
              CFurniturePurchase::GetStepRow(*Item(104, 4200), row);
              return *row;
            }()).Amount);

  // From the tutorial's end on, every step is saved at once.
  FinishTutorial();
  ClickTile(4100);
  ClickCard("btn_build/Button_build");
  EXPECT_EQ(Item(104, 4100)->CurSubLevel, 1);
  const std::int64_t left = Player().PlayerCoin();
  // Closing by the catcher beside the sheet.
  Click(panel->GetRootMainUI(), "Bg_Close");
  StepSeconds(0.5f);
  EXPECT_FALSE(panel->IsActiveState());

  ASSERT_TRUE(Restart());
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  OpenTheHudFeatures();
  EXPECT_EQ(Player().PlayerCoin(), left);
  EXPECT_EQ(Item(104, 4200)->CurLevel, 1);
  EXPECT_EQ(Item(104, 4100)->CurLevel, 1);
  EXPECT_EQ(Item(104, 4100)->CurSubLevel, 1);
}

// On the first map, the step that brings an item to the map's top level
// closes the panel and starts the top-level tutorial, once.
TEST_F(BuildingPurchase, TheFirstItemAtTheTopLevelStartsItsTutorialOnce) {
  BootIntoGame();
  OpenTheHudFeatures();
  FinishTutorial();
  Player().ChangePlayerCoin(1000000);
  const int top = Map().CurMapData()->ObjMaxLevel;
  CBaseUI::CurGameEventController->OnBuildingClickEvent(104, 0, {});
  StepSeconds(0.5f);
  CBuildingUI* panel = Panel();
  ClickTile(4100);
  auto guideRuns = [] {
    auto& reg = CGameUIManager::GetInstance();
    auto* g = reg.IsGameUIObject(GameUIEnum::GuideUI) ? dynamic_cast<CGuideUI*>(reg.GetGameUIObject(GameUIEnum::GuideUI))
                                                       : nullptr;
    return g && g->IsRunning() ? g->GetCurGuideID() : 0;
  };
  for (int guard = 0; Item(104, 4100)->CurLevel < top && guard < 100; ++guard) {
    ASSERT_EQ(guideRuns(), 0) << "before the top level, at level " << Item(104, 4100)->CurLevel;
    ClickCard("btn_build/Button_build");
  }
  ASSERT_EQ(Item(104, 4100)->CurLevel, top);
  EXPECT_EQ(guideRuns(), 2000);
  StepSeconds(0.5f);
  EXPECT_FALSE(panel->IsActiveState());
  ASSERT_TRUE(StepUntil([&] { return Player().IsGuideID(2000); }, 30 * 120));

  // A second item at the top starts nothing more.
  CBaseUI::CurGameEventController->OnBuildingClickEvent(104, 0, {});
  StepSeconds(0.5f);
  panel = Panel();
  ClickTile(4200);
  for (int guard = 0; Item(104, 4200)->CurLevel < top && guard < 100; ++guard) ClickCard("btn_build/Button_build");
  ASSERT_EQ(Item(104, 4200)->CurLevel, top);
  EXPECT_EQ(guideRuns(), 0);
  EXPECT_TRUE(panel->IsActiveState());
}

// The stars that furniture levels earn open the first locked feature: the
// panel steps aside, the unlock icon flies onto the quiz button's lock, its
// guide starts and the button then opens the quiz.
TEST_F(BuildingPurchase, FurnitureLevelsEarnTheStarsThatOpenTheQuiz) {
  BootIntoGame();
  FinishTutorial();
  Player().AddCompleteGuideID(2000);  // the top-level tutorial would close the panel first
  Player().ChangePlayerCoin(100000000);
  CMainUI* hud = PanelOf<CMainUI>(GameUIEnum::MainUI);
  engine::ObjectHandle lock = hud->GetRootMainUI().Find("Button_Answer/Image_Lock");
  ASSERT_TRUE(lock && lock.Get()->activeSelf());
  TapRoom(104);
  CBuildingUI* panel = Panel();
  ASSERT_TRUE(panel->IsActiveState());
  const int top = Map().CurMapData()->ObjMaxLevel;
  for (int item : panel->TileFurnitureIDs()) {
    if (!panel->IsActiveState()) break;
    ClickTile(item);
    for (int guard = 0; panel->IsActiveState() && Item(104, item)->CurLevel < top && guard < 200; ++guard) {
      ClickCard("btn_build/Button_build");
      StepSeconds(1.0f);  // the star flies in before it counts
    }
  }
  const std::set<std::int32_t> unlocked = CPlayerController::GetInstance().StarLockIDSet();
  ASSERT_EQ(unlocked, (std::set<std::int32_t>{1}));
  StepSeconds(1.0f);
  EXPECT_FALSE(panel->IsActiveState());
  StepSeconds(3.0f);
  EXPECT_FALSE(lock.Get()->activeSelf());
  auto& registry = CGameUIManager::GetInstance();
  ASSERT_TRUE(registry.IsGameUIObject(GameUIEnum::GuideUI));
  EXPECT_EQ(dynamic_cast<CGuideUI*>(registry.GetGameUIObject(GameUIEnum::GuideUI))->GetCurGuideID(), 3000);
  registry.DestoryGameUIOjbect(GameUIEnum::GuideUI);
  Step();
  Click(hud->GetRootMainUI(), "Button_Answer/Btn_Image");
  EXPECT_TRUE(registry.IsGameUIObject(GameUIEnum::AnswerUI));
}

// The star of a level bought through the panel is in the store at the tap;
// its fly-in only shows it and pays nothing more.
TEST_F(BuildingPurchase, ALevelsStarIsPaidAtTheTapAndTheFlyInOnlyShowsIt) {
  BootIntoGame();
  FinishTutorial();
  Player().ChangePlayerCoin(1000000);
  ASSERT_TRUE(StateStorage::HasKey(fmt::format("StarLockState==={0}", Player().PlayerID())));
  TapRoom(104);
  ASSERT_TRUE(Panel()->IsActiveState());
  const std::int64_t stars = Player().PlayerStar();
  ClickTile(4200);
  ClickCard("btn_build/Button_build");  // the pool table's level 1: one step
  ASSERT_EQ(Item(104, 4200)->CurLevel, 1);
  EXPECT_EQ(Player().PlayerStar(), stars + 1);
  EXPECT_EQ(StateStorage::LoadData<std::int64_t>(fmt::format("{0}PlayerStar", Player().PlayerID())), stars + 1);
  StepSeconds(2.0f);
  EXPECT_EQ(Player().PlayerStar(), stars + 1);
}

// Every furniture step of map 101 can be bought in the game, room after
// room, up to the top level each map level allows.
class EveryStep : public BuildingPurchase, public ::testing::WithParamInterface<int> {};

TEST_P(EveryStep, OfMap101CanBeBoughtInTheGame) {
  BootIntoGame();
  OpenTheHudFeatures(true);
  FinishTutorial();
  if (GetParam() != 1) {
    CPlayerController::GetInstance().SetMapLevel(GetParam());
    ASSERT_TRUE(Restart());
    ASSERT_TRUE(StepUntil([&] { return InGame(); }));
    OpenTheHudFeatures(true);
  }
  ASSERT_EQ(Map().CurMapData()->Level, GetParam());
  // The top-level tutorial would close the panel at the first item's top.
  Player().AddCompleteGuideID(2000);
  // No hourly credit in between: every coin that goes is a step's price.
  CGameTimeManger::GetInstance().SetFixedIncomeUpdateAction({});
  TakeCharactersOff();
  for (int id : Map().CurMapData()->LockBuildIDList) Map().LoadGameBuilding(id, true);
  Player().ChangePlayerCoin(4000000000000LL);
  const int top = Map().CurMapData()->ObjMaxLevel;
  int steps = 0;
  for (const auto& [id, room] : Map().BuildingDictionary) {
    SCOPED_TRACE(id);
    CBaseUI::CurGameEventController->OnBuildingClickEvent(id, 0, {});
    StepSeconds(0.5f);
    CBuildingUI* panel = Panel();
    ASSERT_TRUE(panel->IsActiveState());
    for (int item : panel->TileFurnitureIDs()) {
      SCOPED_TRACE(item);
      ClickTile(item);
      ASSERT_EQ(panel->SelectedFurnitureID(), item);
      for (int guard = 0; Item(id, item)->CurLevel < top && guard < 200; ++guard) {
        const std::int64_t coins = Player().PlayerCoin();
        const std::int64_t price = panel->GetCurBuildMoney();
        ClickCard("btn_build/Button_build");
        ASSERT_EQ(Player().PlayerCoin(), coins - price);
        ++steps;
      }
      EXPECT_EQ(Item(id, item)->CurLevel, top);
      EXPECT_FALSE(Item(id, item)->IsUpgradeState());
      // At the top the card says so, and the button is gone.
      EXPECT_TRUE(panel->GetRootMainUI().Find("Bg/BuildingContent/ObjInfo/btn_build/GameObject").Get()->activeSelf());
      const std::int64_t coins = Player().PlayerCoin();
      ClickCard("btn_build/Button_build");
      EXPECT_EQ(Player().PlayerCoin(), coins);
    }
    EXPECT_FLOAT_EQ(room->fCurBuildingLevel, static_cast<float>(top) * static_cast<float>(panel->TileFurnitureIDs().size()));
    panel->CloseUI();
    StepSeconds(0.5f);
  }
  EXPECT_GT(steps, 100);
  EXPECT_FALSE(Logged("数据表查找不到"));
  EXPECT_FALSE(Logged("needs tips text"));
}

INSTANTIATE_TEST_SUITE_P(MapLevels, EveryStep, ::testing::Values(1, 3));

}  // namespace
