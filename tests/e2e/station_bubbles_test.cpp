// The station's bubbles step back while a popup lies over the station, and
// come back when it closes; the building panel (a sheet over the station)
// leaves them alone.
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "screens/game_event_controller.h"
#include "support/booted_station_fixture.h"
#include "ui/base_ui.h"
#include "ui/player_top_ui.h"

namespace {

class StationBubbles : public StationFixture {
 protected:
  static float BubbleAlpha() {
    engine::Object* bubble = PanelOf<CPlayerTopUI>(GameUIEnum::PlayerTopUI)->FireChiefBubble().Get();
    return bubble && bubble->activeInHierarchy() ? engine::ui::CanvasGroup::EffectiveAlpha(*bubble) : 0.0f;
  }
};

TEST_F(StationBubbles, ABubbleIsHiddenUnderAPopupAndBackAfterIt) {
  BootIntoGame();
  FinishTutorial();
  OpenTheHudFeatures(true);
  auto* top = PanelOf<CPlayerTopUI>(GameUIEnum::PlayerTopUI);
  top->AddPlayerTalkUI(BuildingRoot()->handle(), 2110);
  Step();
  ASSERT_FLOAT_EQ(BubbleAlpha(), 1.0f);
  struct Popup {
    GameUIEnum which;
    bool hides;
  };
  for (const Popup& p : {Popup{GameUIEnum::SettingUI, true}, Popup{GameUIEnum::TurntableUI, true},
                         Popup{GameUIEnum::BuildingUI, false}}) {
    SCOPED_TRACE(static_cast<int>(p.which));
    if (p.which == GameUIEnum::BuildingUI) CBaseUI::CurGameEventController->OnBuildingClickEvent(104, 0, {});
    else CGameUIManager::GetInstance().GetGameUIObject(p.which)->ShowUI(true);
    Step();
    EXPECT_FLOAT_EQ(BubbleAlpha(), p.hides ? 0.0f : 1.0f);
    CGameUIManager::GetInstance().GetGameUIObject(p.which)->CloseUI();
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(BubbleAlpha(), 1.0f);
  }
}

}  // namespace
