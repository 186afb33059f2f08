// A new player is led through the first-run tutorial by tapping where its
// overlay shows the hole, is shown the first call-out on the way, and the
// game saves from its end on.
#include <gtest/gtest.h>

#include <string>

#include <algorithm>
#include <functional>
#include <vector>

#include "activities/guide_base.h"
#include "core/game_function.h"
#include "core/game_main.h"
#include "data/building_data_mgr.h"
#include "data/game_data_mgr.h"
#include "engine/camera/camera.h"
#include "engine/physics/box_collider.h"
#include "simulation/building_base.h"
#include "simulation/furniture.h"
#include "simulation/game_map_manager.h"
#include "activities/guide_ui.h"
#include "core/state_storage.h"
#include "data/guide_data_mgr.h"
#include "engine/ui/text.h"
#include "engine/waypoint/waypoint_mover.h"
#include "simulation/garage.h"
#include "simulation/player_base.h"
#include "simulation/player_manager.h"
#include "support/log_capture.h"
#include "simulation/player_controller.h"
#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/ui/material.h"
#include "support/game_fixture.h"
#include "ui/game_ui_manager.h"

namespace {

class FirstRunTutorial : public GameFixture {
 protected:
  static CLocalPlayerData& Player() { return CPlayerController::GetInstance().PlayerData(); }
  static CGameUIManager& Reg() { return CGameUIManager::GetInstance(); }
  static CGuideUI* Guide() {
    if (!Reg().IsGameUIObject(GameUIEnum::GuideUI)) return nullptr;
    return dynamic_cast<CGuideUI*>(Reg().GetGameUIObject(GameUIEnum::GuideUI));
  }
  static bool PanelOpen(GameUIEnum which) {
    return Reg().IsGameUIObject(which) && Reg().GetGameUIObject(which)->IsActiveState();
  }
  // One moment of a player who reads for half a second, then taps the
  // dialog while one shows, or the hole once the step lets clicks through.
  void PlayAFrame() {
    CGuideUI* guide = Guide();
    GuideBase* hole = guide ? guide->GetCurGuide() : nullptr;
    if (!hole || !hole->material || ++patience_ < 15) return Step();
    const glm::vec2 centre = glm::vec2(hole->material->GetVector("_Center")) + glm::vec2(375, 667);
    const bool dialog = guide->GetOverlay().Find("TextDialog").Get()->activeSelf();
    const bool clickable = !hole->bRaycastEnable && !hole->isMoving && hole->target.IsValid();
    if (!dialog && !clickable) return Step();
    patience_ = 0;
    Tap(centre);
    if (dialog) ++dialogTaps;
    else ++holeTaps;
  }

  static constexpr int kRoom = 104;
  static int FirstItemOf(int room) {
    const CBuildingData* data = nullptr;
    if (!CGameDataMgr::Instance().BuildingDataMgr.GetBuidingData(room, data) || data->DefaultObjectIDList.empty()) return 0;
    return data->DefaultObjectIDList.front().ID;
  }
  // Level and sub-level of the room's item as one number that grows with
  // every purchase step.
  static int Progress(int item) {
    CFurniture* f = nullptr;
    if (!CGameMapManager::GetInstance().GetFurniture(kRoom, item, f)) return -1;
    return f->CurLevel * 100 + f->CurSubLevel;
  }
  // A tap where the room's box shows on screen.
  void TapRoom(int room) {
    CBuildingBase* b = nullptr;
    ASSERT_TRUE(CGameMapManager::GetInstance().GetBuilding(room, b));
    engine::Object* o = b->GetBuindingObject().Get();
    ASSERT_NE(o, nullptr);
    engine::BoxCollider* box = nullptr;
    std::function<void(engine::Object*)> find = [&](engine::Object* x) {
      if (box) return;
      if ((box = x->GetComponent<engine::BoxCollider>())) return;
      for (std::size_t i = 0; i < x->childCount(); ++i) find(x->child(i));
    };
    find(o);
    ASSERT_NE(box, nullptr);
    const glm::vec3 centre = glm::vec3(box->object().WorldMatrix() * glm::vec4(box->center, 1.0f));
    auto* cam = GameMain::MainCamera().GetComponent<engine::Camera>();
    Tap(GameFunction::WorldToLocalPointInRectangle(centre, *cam, *CBaseUI::UICanvas(), nullptr) + glm::vec2(375, 667));
  }

  // Where the overlay's hole is, in canvas-local units.
  static glm::vec2 HoleCentre() { return glm::vec2(Guide()->GetCurGuide()->material->GetVector("_Center")); }
  // The prompt the overlay shows, empty when none.
  static std::string Prompt() {
    CGuideUI* guide = Guide();
    engine::Object* box = guide ? guide->GetOverlay().Find("PromptDialog").Get() : nullptr;
    if (!box || !box->activeSelf()) return {};
    return guide->GetOverlay().Find("PromptDialog/Text").GetComponent<engine::ui::Text>()->text.get();
  }
  // Where a world point shows on the canvas (origin at its centre).
  static glm::vec2 OnScreen(glm::vec3 world) {
    auto* cam = GameMain::MainCamera().GetComponent<engine::Camera>();
    return GameFunction::WorldToLocalPointInRectangle(world, *cam, *CBaseUI::UICanvas(), nullptr);
  }
  static CGarage* FirstGarage() {
    std::vector<CBuildingBase*> garages;
    if (!CGameMapManager::GetInstance().GetBuilding(BuildingType_Enum::GarageType, garages)) return nullptr;
    return dynamic_cast<CGarage*>(garages.front());
  }
  // The first tutorial's rows, in order.
  static std::vector<const CGuideData*> FirstTutorial() {
    std::vector<const CGuideData*> steps;
    CGameDataMgr::Instance().GuideDataMgr.GetGuideData(1000, steps);
    return steps;
  }
  // Plays until the overlay shows `prompt`; false when it never did.
  bool PlayUntilPrompt(const std::string& prompt, int maxFrames) {
    for (int i = 0; i < maxFrames && Prompt() != prompt; ++i) PlayAFrame();
    return Prompt() == prompt;
  }

  int patience_ = 0;
  int dialogTaps = 0, holeTaps = 0;
};

TEST_F(FirstRunTutorial, ANewPlayerFollowsTheHolesToTheEndAndTheGameSavesFromThen) {
  ASSERT_TRUE(Boot());
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  ASSERT_NE(Guide(), nullptr) << "a new player with an empty map gets the tutorial";
  EXPECT_FALSE(StateStorage::HasKey(Player().GuideKey()));
  const int item = FirstItemOf(kRoom);
  ASSERT_NE(item, 0);
  const int startProgress = Progress(item);

  bool panelSeen = false;
  for (int i = 0; i < 30 * 300 && !Player().IsGuideID(1000); ++i) {
    PlayAFrame();
    panelSeen = panelSeen || PanelOpen(GameUIEnum::BuildingUI);
  }
  ASSERT_TRUE(Player().IsGuideID(1000)) << "the tutorial did not end";
  EXPECT_EQ(dialogTaps, 4) << "four dialogs, each ended by a tap";
  EXPECT_EQ(holeTaps, 4) << "the room, two purchase steps and the task shortcut";
  EXPECT_TRUE(panelSeen) << "the tap in the room's hole opened the building panel";
  EXPECT_FALSE(Logged("skipped after")) << "no step of the tutorial timed out";
  EXPECT_EQ(Progress(item), startProgress + 2) << "two purchase steps bought during the tutorial";
  EXPECT_FALSE(Reg().IsGameUIObject(GameUIEnum::GuideUI));
  EXPECT_TRUE(StateStorage::HasKey(Player().GuideKey()));
  const int afterTutorial = Progress(item);

  // The tutorial's last step opened the room the task names; the day's
  // login reward does not cover it, and follows once the player closes it.
  ASSERT_TRUE(PanelOpen(GameUIEnum::BuildingUI)) << "the task shortcut opens its room";
  Step(60);
  EXPECT_FALSE(Reg().IsGameUIObject(GameUIEnum::LoginRewardUI) && PanelOpen(GameUIEnum::LoginRewardUI));
  Click(Reg().GetGameUIObject(GameUIEnum::BuildingUI)->GetRootMainUI(), "Bg_Close");
  ASSERT_TRUE(StepUntil([&] { return PanelOpen(GameUIEnum::LoginRewardUI); }));
  Click(Reg().GetGameUIObject(GameUIEnum::LoginRewardUI)->GetRootMainUI(), "ImageBG/ButtonGroup/Button_NoAdv");
  ASSERT_TRUE(StepUntil([&] { return !Reg().IsGameUIObject(GameUIEnum::LoginRewardUI); }));

  // After the tutorial the player buys one more step in the same room.
  if (!PanelOpen(GameUIEnum::BuildingUI)) TapRoom(kRoom);
  ASSERT_TRUE(StepUntil([&] { return PanelOpen(GameUIEnum::BuildingUI) && Reg().GetGameUIObject(GameUIEnum::BuildingUI)->GameUIAnimationState(); }));
  const std::int64_t before = Player().PlayerCoin();
  Click(Reg().GetGameUIObject(GameUIEnum::BuildingUI)->GetRootMainUI(), "Bg/BuildingContent/ObjInfo/btn_build/Button_build");
  Step(10);
  EXPECT_LT(Player().PlayerCoin(), before);
  const int progress = Progress(item);
  EXPECT_GT(progress, afterTutorial) << "one more purchase step";
  const std::int64_t coins = Player().PlayerCoin();

  ASSERT_TRUE(Restart());
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  EXPECT_EQ(Guide(), nullptr) << "no tutorial after it was done";
  EXPECT_EQ(Player().PlayerCoin(), coins);
  EXPECT_EQ(Progress(item), progress);
}

// A player who taps the room as soon as its hole shows, while the hole still
// shrinks onto it, is not ignored: the room's panel opens and the tutorial
// goes on in step.
TEST_F(FirstRunTutorial, ATapOnTheRoomWhileItsHoleShrinksOpensItsPanel) {
  ASSERT_TRUE(Boot());
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  ASSERT_NE(Guide(), nullptr);
  // Through the dialogs up to the room's hole.
  for (int i = 0; i < 30 * 60; ++i) {
    CGuideUI* guide = Guide();
    GuideBase* hole = guide ? guide->GetCurGuide() : nullptr;
    if (hole && hole->target.IsValid() && hole->isScaling) break;
    PlayAFrame();
  }
  GuideBase* hole = Guide()->GetCurGuide();
  ASSERT_TRUE(hole->isScaling) << "the room's hole never shrank";
  ASSERT_TRUE(hole->bRaycastEnable) << "the step does not take clicks yet";
  TapRoom(kRoom);
  EXPECT_FALSE(PanelOpen(GameUIEnum::BuildingUI));
  ASSERT_TRUE(StepUntil([&] { return PanelOpen(GameUIEnum::BuildingUI); }, 30 * 3)) << "the tap was lost";
  for (int i = 0; i < 30 * 300 && !Player().IsGuideID(1000); ++i) PlayAFrame();
  EXPECT_TRUE(Player().IsGuideID(1000));
  EXPECT_FALSE(Logged("skipped after")) << "no step of the tutorial timed out";
}

// The first call-out comes in while the welcome shows: the next rows follow
// the fireman who answers it to the truck and the truck out and home, with
// the camera on them and a prompt that says what happens.
TEST_F(FirstRunTutorial, TheFirstCallOutIsFollowedFromTheFiremansRunToTheTrucksReturn) {
  ASSERT_TRUE(Boot());
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  ASSERT_NE(Guide(), nullptr);
  const auto steps = FirstTutorial();
  const auto crewAt = std::find_if(steps.begin(), steps.end(), [](const CGuideData* s) { return s->UIEnum == -5; });
  ASSERT_NE(crewAt, steps.end()) << "the first tutorial follows the crew";
  ASSERT_NE(crewAt + 1, steps.end());
  const CGuideData& crewRow = **crewAt;
  const CGuideData& truckRow = **(crewAt + 1);
  ASSERT_EQ(truckRow.UIEnum, -6) << "the truck is followed as soon as its crew is aboard";
  ASSERT_FALSE(crewRow.PromptText.empty());
  ASSERT_FALSE(truckRow.PromptText.empty());
  ASSERT_NE(crewRow.PromptText, truckRow.PromptText);
  const int watched = std::stoi(truckRow.UIPath);
  engine::Object* door = engine::World::Get().Find(crewRow.UIPath).Get();
  ASSERT_NE(door, nullptr) << "the scene object the fireman runs to";
  CGarage* garage = FirstGarage();
  ASSERT_NE(garage, nullptr);
  ASSERT_TRUE(PlayUntilPrompt(crewRow.PromptText, 30 * 15)) << "the crew row comes right after the welcome";

  // The camera glides to him, then keeps him where it framed him while he
  // walks to his gear and to the truck; the hole stays on him, and every
  // tap is taken by the overlay.
  int framedFrames = 0;
  glm::vec2 framed{0.0f};
  glm::vec3 last{0.0f};
  float walked = 0.0f, drift = 0.0f, holeOff = 0.0f;
  bool tapsTaken = true;
  CPlayerBase* fireman = nullptr;
  for (int i = 0; i < 30 * 90 && Prompt() == crewRow.PromptText; ++i) {
    PlayAFrame();
    if (Prompt() != crewRow.PromptText || !(fireman = garage->GuidePlayer())) continue;
    const glm::vec3 at = fireman->GetPlayerPostion();
    if (++framedFrames == 30) framed = OnScreen(at);
    if (framedFrames > 30 && fireman->IsPlayerActiveState()) {
      walked += glm::length(at - last);
      drift = std::max(drift, glm::length(OnScreen(at) - framed));
      holeOff = std::max(holeOff, glm::length(HoleCentre() - OnScreen(at)));
    }
    tapsTaken = tapsTaken && Guide()->GetCurGuide()->bRaycastEnable;
    last = at;
  }
  ASSERT_EQ(Prompt(), truckRow.PromptText) << "the crew row ended and the truck row followed";
  ASSERT_NE(fireman, nullptr);
  EXPECT_GT(walked, 10.0f) << "he ran a good way while followed";
  // It keeps after him with the glide's lag (he walks, and jumps onto the
  // seats he uses); left behind he would drift off by several hundred.
  EXPECT_LT(drift, 150.0f) << "the camera kept him in view where it framed him";
  EXPECT_LT(holeOff, 40.0f) << "the hole followed him";
  EXPECT_TRUE(tapsTaken);
  const glm::vec3 d = fireman->GetPlayerPostion() - door->position();
  EXPECT_LT(glm::dot(d, d), 0.1f) << "the row ended with him at the truck";

  // The truck drives out with the camera on it up to the watched waypoint,
  // and again from there on the way home.
  bool out = false, letGo = false, home = false;
  glm::vec2 truckFramed{0.0f};
  int placed = 0;  // frames in a row with the truck watched
  for (int i = 0; i < 30 * 90 && Prompt() == truckRow.PromptText; ++i) {
    PlayAFrame();
    engine::WaypointMover* truck = garage->GuideVehicleMover();
    if (!truck) continue;
    out = true;
    home = truck->reversed() && truck->currentIndex() == 0;
    if (Prompt() != truckRow.PromptText) break;
    const glm::vec2 shown = OnScreen(truck->object().position());
    const int watch = truck->reversed() ? watched + 1 : watched;
    if (truck->currentIndex() <= watch) {
      // From the frame after it set off (or turned for home) the camera is
      // placed on it before it moves on: a frame's drive off at most.
      if (++placed == 2 && truckFramed == glm::vec2(0.0f)) truckFramed = shown;
      if (placed >= 2) {
        EXPECT_LT(glm::length(shown - truckFramed), 12.0f) << "waypoint " << truck->currentIndex();
        EXPECT_LT(glm::length(HoleCentre() - shown), 40.0f) << "the hole is on the truck";
      }
    } else {
      placed = 0;
      letGo = letGo || glm::length(shown - truckFramed) > 100.0f;
    }
  }
  EXPECT_TRUE(out) << "the truck drove out while its row showed";
  EXPECT_TRUE(letGo) << "the camera let the truck go past the watched waypoint";
  EXPECT_TRUE(home) << "the row ended as the truck came back in";
  EXPECT_NE(Prompt(), truckRow.PromptText);

  for (int i = 0; i < 30 * 300 && !Player().IsGuideID(1000); ++i) PlayAFrame();
  EXPECT_TRUE(Player().IsGuideID(1000));
  EXPECT_FALSE(Logged("skipped after")) << "no step of the tutorial timed out";
}

// A follow row whose fireman or truck never comes gives up in time, with an
// info line, and the rest of the tutorial runs as usual.
struct MissingCrew {
  const char* name;
  bool onHisWay;  // taken off once the crew row has framed him, else before any call
};

class FirstRunTutorialWithoutCrew : public FirstRunTutorial, public ::testing::WithParamInterface<MissingCrew> {};

TEST_P(FirstRunTutorialWithoutCrew, TheFollowRowsGiveUpAndTheTutorialEnds) {
  LogCapture log;
  ASSERT_TRUE(Boot());
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  ASSERT_NE(Guide(), nullptr);
  CGarage* garage = FirstGarage();
  ASSERT_NE(garage, nullptr);
  if (!GetParam().onHisWay) {
    CPlayerManager::GetInstance().DestoryPalyerManager();
  } else {
    const auto steps = FirstTutorial();
    const auto crewRow = std::find_if(steps.begin(), steps.end(), [](const CGuideData* s) { return s->UIEnum == -5; });
    ASSERT_NE(crewRow, steps.end());
    ASSERT_TRUE(PlayUntilPrompt((*crewRow)->PromptText, 30 * 15));
    for (int i = 0; i < 30 * 30 && !garage->GuidePlayer(); ++i) PlayAFrame();
    ASSERT_NE(garage->GuidePlayer(), nullptr) << "the first call was answered";
    for (int i = 0; i < 30; ++i) PlayAFrame();
    CPlayerManager::GetInstance().DestoryPalyerManager();
  }
  for (int i = 0; i < 30 * 300 && !Player().IsGuideID(1000); ++i) PlayAFrame();
  ASSERT_TRUE(Player().IsGuideID(1000)) << "the tutorial did not end";
  EXPECT_TRUE(log.Has(engine::LogType::Info, "no tutorial crew member on his way"));
  EXPECT_TRUE(log.Has(engine::LogType::Info, "no tutorial vehicle on its way"));
  EXPECT_FALSE(log.Has(engine::LogType::Error, "tutorial step")) << log.text();
  EXPECT_EQ(holeTaps, 4) << "the steps after the follow rows ran as usual";
  EXPECT_TRUE(StateStorage::HasKey(Player().GuideKey()));
}

INSTANTIATE_TEST_SUITE_P(, FirstRunTutorialWithoutCrew,
                         ::testing::Values(MissingCrew{"NoFiremanEverComes", false}, MissingCrew{"TheFiremanIsTakenOffOnHisWay", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
