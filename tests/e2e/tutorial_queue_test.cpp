// Two tutorials due at once: the top-level tutorial leads the player to the
// map button while the card unlock's tutorial waits its turn. The tap on the
// map button opens the map; the card tutorial follows once the player has
// closed it.
#include <gtest/gtest.h>

#include <algorithm>

#include "activities/guide_base.h"
#include "activities/guide_ui.h"
#include "engine/ui/material.h"
#include "support/booted_station_fixture.h"
#include "ui/guide_panel.h"
#include "ui/main_ui.h"
#include "ui/main_ui_paths.h"

namespace {

constexpr int kTopLevelTutorial = 2000;
constexpr int kCardTutorial = 6000;
constexpr std::int64_t kCardStars = 8;

class TutorialQueue : public StationFixture {
 protected:
  static CGameUIManager& Reg() { return CGameUIManager::GetInstance(); }
  static CGuideUI* Guide() {
    return Reg().IsGameUIObject(GameUIEnum::GuideUI) ? Reg().Get<CGuideUI>() : nullptr;
  }
  static int Running() {
    CGuideUI* g = Guide();
    return g && g->IsRunning() ? g->GetCurGuideID() : 0;
  }
  static bool Waits(int group) {
    CGuideUI* g = Guide();
    return g && std::count(g->PendingGuideIDs().begin(), g->PendingGuideIDs().end(), group) == 1;
  }
  static bool Open(GameUIEnum which) {
    return Reg().IsGameUIObject(which) && Reg().GetGameUIObject(which)->IsActiveState();
  }
  static bool DialogShown() {
    CGuideUI* g = Guide();
    engine::Object* d = g ? g->GetOverlay().Find("TextDialog").Get() : nullptr;
    return d && d->activeSelf();
  }
  // The hole sits still on a target and lets its clicks through.
  static bool HoleOpen() {
    CGuideUI* g = Guide();
    GuideBase* hole = g ? g->GetCurGuide() : nullptr;
    return hole && !hole->bRaycastEnable && !hole->isMoving && hole->target.IsValid();
  }
  static CMainUI* Hud() { return Reg().Get<CMainUI>(); }
};

TEST_F(TutorialQueue, TheMapTapOpensTheMapAndTheCardTutorialFollowsItsClose) {
  BootIntoGame();
  FinishTutorial();
  CPlayerController::GetInstance().SaveLoginRewardData();  // no login popup in between
  // The quiz and wheel tutorials were seen: the stars open the cards next.
  Player().AddCompleteGuideID(3000);
  Player().AddCompleteGuideID(4000);
  ASSERT_TRUE(Player().ChangePlayerStar(kCardStars - Player().PlayerStar()));
  ASSERT_TRUE(Hud()->CheckStarUnlockUI(true));
  // The same purchase brought an item to the map's top level.
  ASSERT_TRUE(ShowGuideGroup(kTopLevelTutorial));
  ASSERT_EQ(Running(), kTopLevelTutorial);

  // The card unlock's pop-up lands while the dialog is read.
  ASSERT_TRUE(StepUntil([] { return Waits(kCardTutorial); }, 30 * 6));
  EXPECT_EQ(Running(), kTopLevelTutorial);
  ASSERT_TRUE(DialogShown());
  Tap(glm::vec2(375, 667));

  ASSERT_TRUE(StepUntil([] { return !DialogShown() && HoleOpen(); }, 30 * 5));
  EXPECT_EQ(Running(), kTopLevelTutorial);
  Click(Hud()->GetRootMainUI(), mainui::MapButton);
  StepSeconds(3.0f);
  EXPECT_TRUE(Player().IsGuideID(kTopLevelTutorial));
  EXPECT_TRUE(Open(GameUIEnum::SceneUpgradeUI)) << "the map tap did not leave the map open";
  EXPECT_EQ(Running(), 0) << "a tutorial runs over the map";

  // Closing the map is when the card tutorial's turn comes.
  Reg().GetGameUIObject(GameUIEnum::SceneUpgradeUI)->CloseUI();
  ASSERT_TRUE(StepUntil([] { return Running() == kCardTutorial; }, 30 * 3));
  EXPECT_FALSE(Open(GameUIEnum::SceneUpgradeUI));
}

}  // namespace
