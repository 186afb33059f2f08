// A new player is led through the first-run tutorial by tapping where its
// overlay shows the hole, and the game saves from its end on.
#include <gtest/gtest.h>

#include <string>

#include <functional>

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
  EXPECT_EQ(dialogTaps, 3) << "three dialogs, each ended by a tap";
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

}  // namespace
