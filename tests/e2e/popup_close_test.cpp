// Every popup a player opens from the station shows a close mark, and a tap
// on it closes the popup (not the card under it, not the station).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "activities/email_ui.h"
#include "core/game_main.h"
#include "screens/building_ui.h"
#include "screens/game_event_controller.h"
#include "engine/ui/event_system.h"
#include "support/booted_station_fixture.h"
#include "support/widget_reads.h"
#include "ui/base_ui.h"

namespace {

// Opens the station's popups one at a time and taps their close marks as a player would, checking
// that each popup goes away. ShownCloseMarks walks the visible canvas to count the marks,
// Uncovered asks the event system what a tap on one would reach, and Closed reads the result from
// the panel registry. A test boots, finishes the tutorial and opens the HUD features before it
// opens a popup, then steps past the slide-in, because the backdrop listens only after it.
class PopupClose : public StationFixture {
 protected:
  // A popup counts as closed when it is unregistered, has no root, or has an inactive root. The
  // registry is asked first because looking a panel up would make it.
  static bool Closed(GameUIEnum which) {
    auto& ui = CGameUIManager::GetInstance();
    if (!ui.IsGameUIObject(which)) return true;
    engine::Object* root = ui.GetGameUIObject(which)->GetRootMainUI().Get();
    return !root || !root->activeInHierarchy();
  }
  // Every close mark a player can see on the canvas, popups over popups included.
  static std::vector<engine::ObjectHandle> ShownCloseMarks() {
    std::vector<engine::ObjectHandle> out;
    // A std::function, so that the lambda can call itself. An inactive object ends its branch, so
    // a mark under a hidden parent is not counted even when the mark itself is active.
    std::function<void(engine::Object*)> walk = [&](engine::Object* o) {
      if (!o || !o->activeSelf()) return;
      if (o->name() == "CloseMark") out.push_back(o->handle());
      for (engine::ObjectHandle c : o->children()) walk(c.Get());
    };
    for (const char* point : {"UI", "PromptUI"}) walk(CBaseUI::GetUIRootTransform(point).Get());
    return out;
  }
  // Nothing else (the currency bar, another popup) takes a tap on it.
  static bool Uncovered(engine::ObjectHandle mark) {
    // The first hit is the one that takes the tap. It may be a child of the mark, hence Under and
    // not equality; no hit at all counts as covered.
    const auto hits = engine::ui::EventSystem::RaycastAll(CanvasRectOf(mark).center());
    return !hits.empty() && Under(hits.front().gameObject, mark);
  }
  static bool Under(engine::ObjectHandle child, engine::ObjectHandle root) {
    // The climb starts at the child itself, so an object is under itself.
    for (engine::Object* o = child.Get(); o; o = o->parent().Get())
      if (o->handle() == root) return true;
    return false;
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
      {GameUIEnum::BuildingUI, "Bg_Close/CloseMark"},
      {GameUIEnum::SettingUI, "BG/CloseMark"},
      {GameUIEnum::TaskUI, "TaskBG/CloseMark"},
      {GameUIEnum::EmailUI, "View/CloseMark"},
      {GameUIEnum::LoginRewardUI, "UiRootBG/CloseMark"},
      {GameUIEnum::DoubleIncomeUI, "Bg/CloseMark"},
      {GameUIEnum::FastChargeUI, "Bg/CloseMark"},
      {GameUIEnum::DogUI, "BG/CloseMark"},
      {GameUIEnum::MedalUI, "BG/CloseMark"},           {GameUIEnum::BuildConfirmUI, "BG/CloseMark"},
  };
  // The popups share one boot, so each must be gone before the next opens, or its mark would spoil
  // the count of one.
  for (const Popup& p : popups) {
    SCOPED_TRACE(static_cast<int>(p.which));
    if (p.which == GameUIEnum::BuildingUI) {
      // The room panel needs a building to show, so it is opened by a click event for building
      // 104, not by ShowUI alone.
      CBaseUI::CurGameEventController->OnBuildingClickEvent(104, 0, {});
    } else {
      CGameUIManager::GetInstance().GetGameUIObject(p.which)->ShowUI(true);
    }
    StepSeconds(1.0f);  // the slide in, after which the backdrop listens
    ASSERT_FALSE(Closed(p.which));
    engine::ObjectHandle root = CGameUIManager::GetInstance().GetGameUIObject(p.which)->GetRootMainUI();
    ASSERT_TRUE(root.Find(p.mark)) << p.mark;
    const auto marks = ShownCloseMarks();
    // Fatal, because front() on an empty vector is undefined.
    ASSERT_EQ(marks.size(), 1u) << "one close control per popup";
    EXPECT_EQ(marks.front(), root.Find(p.mark));
    EXPECT_TRUE(Uncovered(marks.front()));
    Click(root, p.mark);
    EXPECT_TRUE(StepUntil([&] { return Closed(p.which); }, 60)) << p.mark;
    StepSeconds(0.5f);
  }
}

// A letter opened over the list shows its own close mark alone; closing it
// brings back the list's, which closes the list.
TEST_F(PopupClose, AnOpenLetterShowsOnlyItsOwnCloseMark) {
  BootIntoGame();
  FinishTutorial();
  OpenTheHudFeatures(true);
  auto& progress = CPlayerController::GetInstance();
  if (progress.PlayerEmailDataList().empty()) progress.AddPlayerMailData(1);
  ASSERT_FALSE(progress.PlayerEmailDataList().empty());
  auto* letters = PanelOf<CEmailUI>(GameUIEnum::EmailUI);
  letters->ShowUI(true);
  StepSeconds(1.0f);
  engine::ObjectHandle list = letters->GetRootMainUI();
  Click(letters->ListItem(*progress.PlayerEmailDataList().front()), "");
  StepSeconds(0.5f);
  ASSERT_TRUE(letters->HasLetterView());
  const engine::ObjectHandle letter = letters->LetterView();
  auto marks = ShownCloseMarks();
  // The list is still open beneath, so a count of one means that its own mark is hidden while the
  // letter is up.
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_TRUE(Under(marks.front(), letter));
  EXPECT_TRUE(Uncovered(marks.front()));

  // The letter and the list use the same path for their marks; the root passed to Click decides
  // which one is tapped.
  Click(letter, "View/CloseMark");
  StepSeconds(0.5f);
  EXPECT_FALSE(letters->HasLetterView());
  EXPECT_FALSE(Closed(GameUIEnum::EmailUI));
  marks = ShownCloseMarks();
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks.front(), list.Find("View/CloseMark"));
  Click(list, "View/CloseMark");
  EXPECT_TRUE(StepUntil([&] { return Closed(GameUIEnum::EmailUI); }, 60));
}

TEST_F(PopupClose, TheCameraIsBackWhereItWasWhenTheRoomPanelCloses) {
  BootIntoGame();
  FinishTutorial();
  OpenTheHudFeatures(true);
  // Read before the panel opens, so that movement caused by opening it is measured too.
  const glm::vec3 home = GameMain::MainCamera().Get()->position();
  CBaseUI::CurGameEventController->OnBuildingClickEvent(104, 0, {});
  StepSeconds(1.0f);
  auto* panel = PanelOf<CBuildingUI>(GameUIEnum::BuildingUI);
  Click(panel->TileOf(4200), "");  // the focus pans to the item
  StepSeconds(0.5f);
  // Proves that the camera left home; without it the last check would also pass for a camera that
  // never moved.
  ASSERT_GT(glm::distance(GameMain::MainCamera().Get()->position(), home), 0.5f);
  Click(panel->GetRootMainUI(), "Bg_Close/CloseMark");
  StepSeconds(1.0f);
  EXPECT_LT(glm::distance(GameMain::MainCamera().Get()->position(), home), 1e-3f);
}

}  // namespace
