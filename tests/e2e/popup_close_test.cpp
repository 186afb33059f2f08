// Every popup a player opens from the station shows a close mark, and a tap
// on it closes the popup (not the card under it, not the station).
#include <gtest/gtest.h>

#include <string>

#include <glm/glm.hpp>

#include "core/game_main.h"
#include "screens/building_ui.h"
#include "screens/game_event_controller.h"
#include "support/booted_station_fixture.h"
#include "ui/base_ui.h"

namespace {

class PopupClose : public StationFixture {
 protected:
  static bool Closed(GameUIEnum which) {
    auto& ui = CGameUIManager::GetInstance();
    if (!ui.IsGameUIObject(which)) return true;
    engine::Object* root = ui.GetGameUIObject(which)->GetRootMainUI().Get();
    return !root || !root->activeInHierarchy();
  }
};

TEST_F(PopupClose, EveryPopupClosesOnItsCloseMark) {
  BootIntoGame();
  FinishTutorial();
  OpenTheHudFeatures(true);
  struct Popup {
    GameUIEnum which;
    const char* mark;
  };
  const Popup popups[] = {
      {GameUIEnum::BuildingUI, "Bg_Close/CloseMark"},      {GameUIEnum::SettingUI, "BG/CloseMark"},
      {GameUIEnum::TaskUI, "TaskBG/CloseMark"},            {GameUIEnum::EmailUI, "MailBG/CloseMark"},
      {GameUIEnum::LoginRewardUI, "UiRootBG/CloseMark"},   {GameUIEnum::DoubleIncomeUI, "Bg/CloseMark"},
      {GameUIEnum::FastChargeUI, "Bg/CloseMark"},          {GameUIEnum::DogUI, "BG/CloseMark"},
      {GameUIEnum::MedalUI, "BG/CloseMark"},
  };
  for (const Popup& p : popups) {
    SCOPED_TRACE(static_cast<int>(p.which));
    if (p.which == GameUIEnum::BuildingUI) {
      CBaseUI::CurGameEventController->OnBuildingClickEvent(104, 0, {});
    } else {
      CGameUIManager::GetInstance().GetGameUIObject(p.which)->ShowUI(true);
    }
    StepSeconds(1.0f);  // the slide in, after which the backdrop listens
    ASSERT_FALSE(Closed(p.which));
    engine::ObjectHandle root = CGameUIManager::GetInstance().GetGameUIObject(p.which)->GetRootMainUI();
    ASSERT_TRUE(root.Find(p.mark)) << p.mark;
    Click(root, p.mark);
    EXPECT_TRUE(StepUntil([&] { return Closed(p.which); }, 60)) << p.mark;
    StepSeconds(0.5f);
  }
}

TEST_F(PopupClose, TheCameraIsBackWhereItWasWhenTheRoomPanelCloses) {
  BootIntoGame();
  FinishTutorial();
  OpenTheHudFeatures(true);
  const glm::vec3 home = GameMain::MainCamera().Get()->position();
  CBaseUI::CurGameEventController->OnBuildingClickEvent(104, 0, {});
  StepSeconds(1.0f);
  auto* panel = PanelOf<CBuildingUI>(GameUIEnum::BuildingUI);
  Click(panel->TileOf(4200), "");  // the focus pans to the item
  StepSeconds(0.5f);
  ASSERT_GT(glm::distance(GameMain::MainCamera().Get()->position(), home), 0.5f);
  Click(panel->GetRootMainUI(), "Bg_Close/CloseMark");
  StepSeconds(1.0f);
  EXPECT_LT(glm::distance(GameMain::MainCamera().Get()->position(), home), 1e-3f);
}

}  // namespace
