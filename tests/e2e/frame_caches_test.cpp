// The frame's caches must not change what is drawn or hit: the cached
// active-in-hierarchy flag says what a walk up the parents says, and the
// layout pass (which visits only groups and fitters, and only in trees that
// changed) leaves every rect where a full rebuild of the tree puts it,
// whatever the HUD and the building panel do: open, close, pick and buy,
// texts, (de)activate children, reparent, destroy, resize by code or tween.
// A frame in which nothing changed lays out nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "screens/building_ui.h"
#include "screens/game_event_controller.h"
#include "support/booted_station_fixture.h"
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

using engine::ui::ContentSizeFitter;
using engine::ui::LayoutRebuilder;
using engine::ui::RectTransform;

class FrameCaches : public StationFixture {
 protected:
  // One frame, so the frame's own layout pass has run, then the checks.
  void ExpectCacheMatchesWalk(const char* after) {
    Step();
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
  hidden.SetActive(false);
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

// Parts made in the running HUD's canvas, laid out by the game's own frames.
engine::ObjectHandle Box(const std::string& name, engine::ObjectHandle parent, glm::vec2 size) {
  engine::ObjectHandle h = engine::World::Get().CreateObject(name, parent);
  h.Get()->AddComponent<RectTransform>()->sizeDelta = size;
  return h;
}

void FitBoth(engine::ObjectHandle o) {
  auto* fit = o.Get()->AddComponent<ContentSizeFitter>();
  fit->horizontalFit = fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
}

engine::Rect RectOf(engine::ObjectHandle o) { return o.GetComponent<RectTransform>()->CanvasRect(); }

TEST_F(FrameCaches, AFittedRowFollowsItsTextAndASteadyFrameLaysOutNothing) {
  BootIntoGame();
  engine::ObjectHandle hud = PanelOf<CMainUI>(GameUIEnum::MainUI)->GetRootMainUI();
  StepSeconds(1.0f);
  std::uint64_t visits = LayoutRebuilder::PassVisits();
  StepSeconds(1.0f);
  EXPECT_EQ(LayoutRebuilder::PassVisits(), visits) << "the station's steady frames";

  // A row sized to a label sized to its text and an icon; under the label a
  // strip stretched to it keeps a dot at its right end, so a new text must
  // resize the label, then the strip, then place the dot, in one frame.
  engine::ObjectHandle row = Box("FittedRow", hud, {10, 10});
  auto* group = row.Get()->AddComponent<engine::ui::HorizontalLayoutGroup>();
  group->spacing = 10;
  group->padding = {4, 4, 2, 2};
  FitBoth(row);
  engine::ObjectHandle label = Box("Label", row, {0, 0});
  auto* text = label.Get()->AddComponent<engine::ui::Text>();
  text->fontSize = 20;
  text->text = "金币";
  FitBoth(label);
  engine::ObjectHandle strip = Box("Strip", label, {0, 0});
  strip.GetComponent<RectTransform>()->anchorMin = glm::vec2(0, 0);
  strip.GetComponent<RectTransform>()->anchorMax = glm::vec2(1, 1);
  strip.Get()->AddComponent<engine::ui::HorizontalLayoutGroup>()->childAlignment = engine::ui::TextAnchor::MiddleRight;
  engine::ObjectHandle dot = Box("Dot", strip, {8, 8});
  Box("Icon", row, {30, 30});
  ExpectCacheMatchesWalk("a fitted row made");
  EXPECT_FLOAT_EQ(RectOf(row).width, 4 + 40 + 10 + 30 + 4);
  EXPECT_FLOAT_EQ(RectOf(row).height, 2 + 30 + 2);

  Step();
  visits = LayoutRebuilder::PassVisits();
  text->text = "金币x2";
  Step();
  EXPECT_GT(LayoutRebuilder::PassVisits(), visits);
  EXPECT_FLOAT_EQ(RectOf(label).width, 60);
  EXPECT_FLOAT_EQ(RectOf(row).width, 4 + 60 + 10 + 30 + 4);
  EXPECT_FLOAT_EQ(RectOf(dot).xMax(), RectOf(label).xMax());
  ExpectCacheMatchesWalk("a text changed inside the fitted row");

  text->text = "金币x2";
  Step();
  visits = LayoutRebuilder::PassVisits();
  StepSeconds(1.0f);
  EXPECT_EQ(LayoutRebuilder::PassVisits(), visits) << "the same text again, then steady frames";
}

TEST_F(FrameCaches, AColumnFollowsChildrenMovedInAndResized) {
  BootIntoGame();
  engine::ObjectHandle hud = PanelOf<CMainUI>(GameUIEnum::MainUI)->GetRootMainUI();
  // A column sized to its cards; each card holds a strip stretched to it
  // that centres its icon.
  engine::ObjectHandle column = Box("FittedColumn", hud, {300, 10});
  column.Get()->AddComponent<engine::ui::VerticalLayoutGroup>()->spacing = 6;
  column.Get()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  auto card = [](const std::string& name, engine::ObjectHandle parent, float height) {
    engine::ObjectHandle c = Box(name, parent, {300, height});
    engine::ObjectHandle strip = Box("Strip", c, {0, 0});
    strip.GetComponent<RectTransform>()->anchorMin = glm::vec2(0, 0);
    strip.GetComponent<RectTransform>()->anchorMax = glm::vec2(1, 1);
    strip.Get()->AddComponent<engine::ui::HorizontalLayoutGroup>()->childAlignment =
        engine::ui::TextAnchor::MiddleCenter;
    Box("Icon", strip, {20, 20});
    return c;
  };
  engine::ObjectHandle first = card("First", column, 100);
  ExpectCacheMatchesWalk("a fitted column made");
  EXPECT_FLOAT_EQ(RectOf(column).height, 100);

  // Made under a hidden object and settled there by hand, then moved in.
  engine::ObjectHandle hidden = Box("Hidden", hud, {300, 300});
  hidden.SetActive(false);
  engine::ObjectHandle moved = card("Moved", hidden, 40);
  LayoutRebuilder::ForceRebuild(*hidden.Get());
  ExpectCacheMatchesWalk("a card settled while hidden");
  moved.Get()->SetParent(column, false);
  ExpectCacheMatchesWalk("the card moved into the column");
  EXPECT_FLOAT_EQ(RectOf(column).height, 100 + 6 + 40);
  EXPECT_FLOAT_EQ(RectOf(moved).yMax(), RectOf(first).yMin() - 6);
  moved.Get()->SetAsFirstSibling();
  ExpectCacheMatchesWalk("the card moved to the top");
  EXPECT_FLOAT_EQ(RectOf(moved).yMax(), RectOf(column).yMax());

  // Code, then a tween, resize the first card: the column refits and the
  // strip stretched to the card keeps the icon in its middle.
  first.GetComponent<RectTransform>()->sizeDelta = glm::vec2(300, 160);
  ExpectCacheMatchesWalk("a card resized by code");
  EXPECT_FLOAT_EQ(RectOf(column).height, 40 + 6 + 160);
  auto* firstRect = first.GetComponent<RectTransform>();
  engine::Tweens::Value(160.0f, 60.0f, 0.5f, [firstRect](float h) { firstRect->sizeDelta = glm::vec2(300, h); },
                        first);
  ExpectCacheMatchesWalk("a card in the middle of a tween");
  StepSeconds(0.25f);
  ExpectCacheMatchesWalk("later in the tween");
  StepSeconds(0.5f);
  ExpectCacheMatchesWalk("the tween over");
  EXPECT_FLOAT_EQ(RectOf(column).height, 40 + 6 + 60);
  const engine::Rect icon = RectOf(first.Find("Strip/Icon"));
  EXPECT_FLOAT_EQ(icon.center().y, RectOf(first).center().y);

  moved.SetActive(false);
  ExpectCacheMatchesWalk("a card switched off");
  EXPECT_FLOAT_EQ(RectOf(column).height, 60);
  engine::World::Get().Destroy(first);
  moved.SetActive(true);
  ExpectCacheMatchesWalk("one card destroyed, the other back on");
  EXPECT_FLOAT_EQ(RectOf(column).height, 40);
  Step();
  const std::uint64_t visits = LayoutRebuilder::PassVisits();
  StepSeconds(1.0f);
  EXPECT_EQ(LayoutRebuilder::PassVisits(), visits) << "steady again";
}

}  // namespace
