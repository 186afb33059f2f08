// A new player is led through the first-run tutorial by tapping where its
// overlay shows the hole, and the game saves from its end on.
#include <gtest/gtest.h>

#include <string>

#include "activities/guide_base.h"
#include "activities/guide_ui.h"
#include "core/state_storage.h"
#include "data/player_controller.h"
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
  void Tap(glm::vec2 canvasPoint) {
    engine::Input::QueuePointerDown(canvasPoint);
    engine::Input::QueuePointerUp(canvasPoint);
    Step();
  }
  // One moment of a player who reads for half a second, then taps the
  // dialog while one shows, or the hole once the step lets clicks through.
  void PlayAFrame() {
    CGuideUI* guide = Guide();
    GuideBase* hole = guide ? guide->GetCurGuide() : nullptr;
    if (!hole || !hole->material || ++patience_ < 15) return Step();
    const glm::vec2 centre = glm::vec2(hole->material->GetVector("_Center")) + glm::vec2(375, 667);
    const bool dialog = guide->GetOverlay()->Find("TextDialog")->activeSelf();
    const bool clickable = !hole->bRaycastEnable && !hole->isMoving && hole->target.IsValid();
    if (!dialog && !clickable) return Step();
    patience_ = 0;
    Tap(centre);
    if (dialog) ++dialogTaps;
    else ++holeTaps;
  }

  int patience_ = 0;
  int dialogTaps = 0, holeTaps = 0;
};

TEST_F(FirstRunTutorial, ANewPlayerFollowsTheHolesToTheEndAndTheGameSavesFromThen) {
  ASSERT_TRUE(Boot());
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  ASSERT_NE(Guide(), nullptr) << "a new player with an empty map gets the tutorial";
  EXPECT_FALSE(StateStorage::HasKey(Player().GuideKey()));

  bool panelSeen = false;
  for (int i = 0; i < 30 * 300 && !Player().IsGuideID(1000); ++i) {
    PlayAFrame();
    panelSeen = panelSeen || PanelOpen(GameUIEnum::BuildingUI);
  }
  ASSERT_TRUE(Player().IsGuideID(1000)) << "the tutorial did not end";
  EXPECT_GE(dialogTaps, 3) << "three dialogs, each ended by a tap";
  EXPECT_GE(holeTaps, 2) << "the room and the task shortcut at least";
  EXPECT_FALSE(Reg().IsGameUIObject(GameUIEnum::GuideUI));
  EXPECT_TRUE(StateStorage::HasKey(Player().GuideKey()));
  const std::int64_t coins = Player().PlayerCoin();
  (void)panelSeen;

  // From now on the game saves: a change after the tutorial survives a restart too.
  ASSERT_TRUE(Player().ChangePlayerCoin(321));
  Step(30);
  ASSERT_TRUE(Restart());
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  EXPECT_EQ(Guide(), nullptr) << "no tutorial after it was done";
  EXPECT_EQ(Player().PlayerCoin(), coins + 321);
}

}  // namespace
