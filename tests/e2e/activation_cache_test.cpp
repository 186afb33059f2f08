// The cached active-in-hierarchy flag must say what a walk up the parents
// says, whatever the HUD and the building panel do: open, close, pick and
// buy, (de)activate children, reparent, destroy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

void Collect(engine::Object& o, std::vector<std::string>& wrong, int& count) {
  ++count;
  if (o.activeInHierarchy() != WalkedActive(o)) wrong.push_back(o.name());
  for (std::size_t i = 0; i < o.childCount(); ++i)
    if (engine::Object* c = o.child(i)) Collect(*c, wrong, count);
}

class ActivationCache : public StationFixture {
 protected:
  void ExpectCacheMatchesWalk(const char* after) {
    std::vector<std::string> wrong;
    int count = 0;
    for (engine::ObjectHandle h : engine::World::Get().Roots())
      if (engine::Object* o = h.Get()) Collect(*o, wrong, count);
    EXPECT_GT(count, 100) << after;
    EXPECT_TRUE(wrong.empty()) << after << ": " << ::testing::PrintToString(wrong);
  }
};

TEST_F(ActivationCache, MatchesAFullWalkThroughTheUsualChanges) {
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
