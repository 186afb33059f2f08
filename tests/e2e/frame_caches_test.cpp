// The frame's caches must not change what is drawn or hit: the cached
// active-in-hierarchy flag says what a walk up the parents says, and the
// layout pass (which visits only groups and fitters) leaves every rect where
// a full rebuild of the tree puts it, whatever the HUD and the building
// panel do: open, close, pick and buy, texts, (de)activate children,
// reparent, destroy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "screens/building_ui.h"
#include "screens/game_event_controller.h"
#include "simulation/station_fixture.h"
#include "ui/main_ui.h"

namespace {

bool WalkedActive(const engine::Object& o) {
  for (const engine::Object* p = &o; p; p = p->parentObject())
    if (!p->activeSelf()) return false;
  return true;
}

void Rects(engine::Object& o, std::vector<std::pair<std::string, engine::Rect>>& out) {
  if (!o.activeInHierarchy()) return;
  if (auto* rt = o.GetComponent<engine::ui::RectTransform>()) out.emplace_back(o.name(), rt->CanvasRect());
  for (std::size_t i = 0; i < o.childCount(); ++i)
    if (engine::Object* c = o.child(i)) Rects(*c, out);
}

void Collect(engine::Object& o, std::vector<std::string>& wrong, int& count) {
  ++count;
  if (o.activeInHierarchy() != WalkedActive(o)) wrong.push_back(o.name());
  for (std::size_t i = 0; i < o.childCount(); ++i)
    if (engine::Object* c = o.child(i)) Collect(*c, wrong, count);
}

class FrameCaches : public StationFixture {
 protected:
  void ExpectCacheMatchesWalk(const char* after) {
    std::vector<std::string> wrong;
    int count = 0;
    for (engine::ObjectHandle h : engine::World::Get().Roots())
      if (engine::Object* o = h.Get()) Collect(*o, wrong, count);
    EXPECT_GT(count, 100) << after;
    EXPECT_TRUE(wrong.empty()) << after << ": " << ::testing::PrintToString(wrong);

    std::vector<std::pair<std::string, engine::Rect>> passed, full;
    for (engine::ui::Canvas* c : engine::ui::Canvas::RootCanvases()) Rects(c->object(), passed);
    for (engine::ui::Canvas* c : engine::ui::Canvas::RootCanvases()) engine::ui::LayoutRebuilder::ForceRebuild(c->object());
    for (engine::ui::Canvas* c : engine::ui::Canvas::RootCanvases()) Rects(c->object(), full);
    ASSERT_EQ(passed.size(), full.size()) << after;
    EXPECT_GT(passed.size(), 50u) << after;
    for (std::size_t i = 0; i < passed.size(); ++i)
      EXPECT_EQ(passed[i].second, full[i].second) << after << ": " << passed[i].first;
  }
};

TEST_F(FrameCaches, MatchesAFullWalkThroughTheUsualChanges) {
  BootIntoGame();
  ExpectCacheMatchesWalk("the start");
  auto* hud = PanelOf<CMainUI>(GameUIEnum::MainUI);
  engine::Object* hudRoot = hud->GetRootMainUI().Get();
  ASSERT_NE(hudRoot, nullptr);

  CBaseUI::CurGameEventController->OnBuildingClickEvent(104, 0, {});
  StepSeconds(0.5f);
  ExpectCacheMatchesWalk("the building panel opened");
  CBuildingUI* panel = PanelOf<CBuildingUI>(GameUIEnum::BuildingUI);
  ASSERT_TRUE(panel->IsActiveState());
  Player().ChangePlayerCoin(1000000);
  Click(panel->TileOf(4200), "");
  Click(panel->GetRootMainUI(), "Bg/BuildingContent/ObjInfo/btn_build/Button_build");
  StepSeconds(0.5f);
  ExpectCacheMatchesWalk("a step bought");
  Click(panel->TileOf(4100), "");
  StepSeconds(0.5f);
  ExpectCacheMatchesWalk("another tile picked: the card's texts changed");

  // A whole subtree off and on again, with a child switched off inside it.
  hudRoot->SetActive(false);
  ExpectCacheMatchesWalk("the HUD off");
  engine::Object* first = hudRoot->child(0);
  ASSERT_NE(first, nullptr);
  first->SetActive(false);
  hudRoot->SetActive(true);
  ExpectCacheMatchesWalk("the HUD on, its first child off");
  first->SetActive(true);

  // Reparenting under an inactive object and back.
  engine::ObjectHandle hidden = engine::World::Get().CreateObject("Hidden");
  hidden->SetActive(false);
  first->SetParent(hidden, false);
  ExpectCacheMatchesWalk("a HUD part moved under a hidden object");
  first->SetParent(hud->GetRootMainUI(), false);
  ExpectCacheMatchesWalk("and back");

  panel->CloseUI();
  StepSeconds(0.5f);
  ExpectCacheMatchesWalk("the building panel closed");
  engine::World::Get().Destroy(hidden);
  Step();
  ExpectCacheMatchesWalk("an object destroyed");
}

}  // namespace
