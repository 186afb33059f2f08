/*
 * Builds small UI trees under the fixture's canvas, lets a frame or a forced rebuild lay them out,
 * and compares the rectangles with sizes worked out by hand. The first tests take groups, fitters,
 * toggles and scrolling one at a time. The parameterised suite at the end settles a tree, applies
 * a single change and reads the rebuilder's visit counter to tell whether the next frame did
 * layout work. It then compares that frame's result with a forced rebuild, so a missed change
 * shows up in the count or in the rectangles.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

namespace {

using enginetest::CanvasWorld;
using engine::ui::RectTransform;

// Canvas y grows upwards, so the top edge is yMax and anything placed lower has a smaller y. The
// object must already have a RectTransform.
glm::vec2 TopLeft(engine::ObjectHandle h) {
  const auto r = h.GetComponent<RectTransform>()->CanvasRect();
  return {r.xMin(), r.yMax()};
}

TEST_F(CanvasWorld, VerticalGroupWithFitterStacksAndSizes) {
  auto list = Box("List", canvas, {0, 0}, {300, 10});
  auto* v = list.Get()->AddComponent<engine::ui::VerticalLayoutGroup>();
  v->spacing = 10;
  // The first two values are the sides and the last two the top and bottom: 5 off each side leaves
  // 290 of the 300 width for the children.
  v->padding = {5, 5, 20, 20};
  v->childAlignment = engine::ui::TextAnchor::UpperCenter;
  list.Get()->AddComponent<engine::ui::ContentSizeFitter>()->verticalFit =
      engine::ui::ContentSizeFitter::FitMode::PreferredSize;
  auto a = Box("A", list, {0, 0}, {100, 50});
  auto hidden = Box("Hidden", list, {0, 0}, {100, 500});
  // An inactive child must take no room: were it counted, the list would grow by its 500 and by
  // one more gap of 10.
  hidden.SetActive(false);
  auto b = Box("B", list, {0, 0}, {200, 30});
  b.Get()->transform().localPosition = {40, 40, 0};  // layout owns the placement
  Step();
  auto* rt = list.GetComponent<RectTransform>();
  // Only the vertical fit is set, so the width stays 300 while the starting height of 10 becomes
  // 130.
  EXPECT_FLOAT_EQ(rt->rect().height, 20 + 50 + 10 + 30 + 20);
  const glm::vec2 top = TopLeft(list);
  EXPECT_FLOAT_EQ(TopLeft(a).y, top.y - 20);
  // Centred in the inner width: A starts 5 + 95 = 100 from the list's left edge, and the wider B 5
  // + 45 = 50.
  EXPECT_FLOAT_EQ(TopLeft(a).x, top.x + 5 + (290 - 100) / 2.0f);
  EXPECT_FLOAT_EQ(TopLeft(b).y, top.y - 20 - 50 - 10);
  EXPECT_FLOAT_EQ(TopLeft(b).x, top.x + 5 + (290 - 200) / 2.0f);
}

TEST_F(CanvasWorld, HorizontalAndGridGroupsPlaceTheirChildren) {
  auto row = Box("Row", canvas, {0, 300}, {400, 100});
  row.Get()->AddComponent<engine::ui::HorizontalLayoutGroup>()->spacing = 20;
  auto r1 = Box("R1", row, {0, 0}, {50, 50});
  auto r2 = Box("R2", row, {0, 0}, {50, 80});
  auto grid = Box("Grid", canvas, {0, -200}, {330, 10});
  auto* g = grid.Get()->AddComponent<engine::ui::GridLayoutGroup>();
  // No column count is given, so it follows from the width: three cells need 3 * 100 + 2 * 10 =
  // 320 of the 330, a fourth would need 430. Five cells then make two rows, 100 + 10 + 100 = 210
  // high.
  g->cellSize = {100, 100};
  g->spacing = {10, 10};
  grid.Get()->AddComponent<engine::ui::ContentSizeFitter>()->verticalFit =
      engine::ui::ContentSizeFitter::FitMode::PreferredSize;
  std::vector<engine::ObjectHandle> cells;
  // The cells start at 1 by 1, so the width check at the end passes only if the grid sizes its
  // children.
  for (int i = 0; i < 5; ++i) cells.push_back(Box("C" + std::to_string(i), grid, {0, 0}, {1, 1}));
  Step();
  EXPECT_FLOAT_EQ(TopLeft(r2).x - TopLeft(r1).x, 70);
  // No alignment is set, and the default puts children at the top edge: R1 is 50 high in a row of
  // 100 and is not centred.
  EXPECT_FLOAT_EQ(TopLeft(r1).y, TopLeft(row).y);
  EXPECT_FLOAT_EQ(grid.GetComponent<RectTransform>()->rect().height, 210);  // 3 columns, 2 rows
  // Index 3 opens the second row, back at the left edge; index 4 shares that row, one cell and one
  // gap down.
  EXPECT_FLOAT_EQ(TopLeft(cells[3]).x, TopLeft(grid).x);
  EXPECT_FLOAT_EQ(TopLeft(cells[4]).y, TopLeft(grid).y - 110);
  EXPECT_FLOAT_EQ(cells[4].GetComponent<RectTransform>()->rect().width, 100);
}

TEST_F(CanvasWorld, TextFitterMeasuresFullAndHalfWidthCharacters) {
  auto label = Box("Label", canvas, {0, 0}, {0, 0});
  auto* text = label.Get()->AddComponent<engine::ui::Text>();
  text->fontSize = 20;
  text->text = "金币x2";  // 2 full-width, 2 half-width
  auto* fit = label.Get()->AddComponent<engine::ui::ContentSizeFitter>();
  fit->horizontalFit = fit->verticalFit = engine::ui::ContentSizeFitter::FitMode::PreferredSize;
  // Rebuilds at once, so the sizes can be read without stepping a frame.
  engine::ui::LayoutRebuilder::ForceRebuild(*label.Get());
  EXPECT_FLOAT_EQ(label.GetComponent<RectTransform>()->rect().width, 60);
  EXPECT_FLOAT_EQ(label.GetComponent<RectTransform>()->rect().height, 20);
}

TEST_F(CanvasWorld, ToggleGroupKeepsOneOn) {
  auto groupObj = Box("Tiles", canvas, {0, 0}, {600, 100});
  groupObj.Get()->AddComponent<engine::ui::ToggleGroup>();
  std::vector<engine::ui::Toggle*> toggles;
  std::vector<bool> changes;
  // A listener lasts only as long as its token, so the tokens must be kept for the clicks to be
  // recorded.
  std::vector<ListenerToken> tokens;
  for (int i = 0; i < 3; ++i) {
    auto t = Graphic("T" + std::to_string(i), groupObj, {-200.0f + 200.0f * i, 0}, {100, 100});
    auto* toggle = t.Get()->AddComponent<engine::ui::Toggle>();
    toggle->SetGroup(groupObj);
    tokens.push_back(toggle->onValueChanged.AddListener([&changes](bool on) { changes.push_back(on); }));
    toggles.push_back(toggle);
  }
  // Press and release are queued together and followed by one Step, so each click is complete
  // before the next begins.
  auto click = [&](int i) {
    const auto p = toggles[i]->object().GetComponent<RectTransform>()->CanvasRect().center();
    engine::Input::QueuePointerDown(p);
    engine::Input::QueuePointerUp(p);
    Step();
  };
  click(0);
  click(2);
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_TRUE(toggles[2]->isOn());
  click(2);  // the one that is on stays on
  EXPECT_TRUE(toggles[2]->isOn());
  // The first click gives true. The click on 2 gives false from toggle 0, then true from toggle 2.
  // The repeated click gives nothing.
  EXPECT_EQ(changes, std::vector<bool>({true, false, true}));
  tokens.clear();  // listeners gone with their tokens
  // Switching from code obeys the group too: toggle 2 goes off, yet the count stays at 3 because
  // nobody listens any more.
  toggles[1]->SetIsOn(true);
  EXPECT_EQ(changes.size(), 3u);
  EXPECT_FALSE(toggles[2]->isOn());
}

TEST_F(CanvasWorld, ScrollViewNormalizedPosition) {
  auto view = Graphic("View", canvas, {0, 0}, {300, 300});
  auto* scroll = view.Get()->AddComponent<engine::ui::ScrollRect>();
  scroll->content = "Content";
  scroll->horizontal = false;
  auto content = Box("Content", view, {0, 0}, {300, 900});
  auto* crt = content.GetComponent<RectTransform>();
  // With anchors and pivot on the top edge, anchoredPosition.y is 0 at the top and grows as the
  // content moves up.
  crt->anchorMin = crt->anchorMax = crt->pivot = {0.5f, 1.0f};
  EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1.0f);  // at the top
  std::vector<float> seen;
  auto token = scroll->onValueChanged.AddListener([&](glm::vec2 p) { seen.push_back(p.y); });
  scroll->SetNormalizedPosition({0, 0});
  // Content of 900 in a view of 300 leaves 600 to scroll. Position 0 is the bottom, so y is (1 -
  // 0) * 600, and 0.5 gives 300; both apply without a frame being stepped.
  EXPECT_FLOAT_EQ(crt->anchoredPosition->y, 600);
  scroll->SetNormalizedPosition({0, 0.5f});
  EXPECT_FLOAT_EQ(crt->anchoredPosition->y, 300);
  EXPECT_EQ(seen, std::vector<float>({0.0f, 0.5f}));
}

// A row sized to its children (a label sized to its text, an icon), a box
// beside it, and a box outside any canvas: each kind of change either makes
// the next frame lay the tree out, ending where a full rebuild puts it, or
// costs no layout work at all.
struct RowTree {
  engine::ObjectHandle canvas, row, label, icon, other, loose;
  // Plain pointers into the tree's components: a change may remove or destroy what they point to,
  // so they are not for use after it.
  engine::ui::HorizontalLayoutGroup* group = nullptr;
  engine::ui::ContentSizeFitter* rowFit = nullptr;
  engine::ui::ContentSizeFitter* labelFit = nullptr;
  engine::ui::Text* text = nullptr;
};

// One row of the suite: the label names the test, apply makes the change on a settled tree, and
// laysOut says whether the next frame must do layout work.
struct LayoutChange {
  std::string what;
  std::function<void(RowTree&)> apply;
  bool laysOut;
};

// GoogleTest finds this by argument-dependent lookup and prints the label instead of the struct's
// bytes.
void PrintTo(const LayoutChange& c, std::ostream* os) { *os << c.what; }

class LayoutMarks : public CanvasWorld, public ::testing::WithParamInterface<LayoutChange> {
 protected:
  RowTree Make() {
    using Fit = engine::ui::ContentSizeFitter::FitMode;
    RowTree t;
    t.canvas = canvas;
    t.row = Box("Row", canvas, {0, 0}, {10, 10});
    t.group = t.row.Get()->AddComponent<engine::ui::HorizontalLayoutGroup>();
    t.group->spacing = 10;
    t.rowFit = t.row.Get()->AddComponent<engine::ui::ContentSizeFitter>();
    t.rowFit->horizontalFit = t.rowFit->verticalFit = Fit::PreferredSize;
    t.label = Box("Label", t.row, {0, 0}, {0, 0});
    t.text = t.label.Get()->AddComponent<engine::ui::Text>();
    t.text->text = "金币";
    t.labelFit = t.label.Get()->AddComponent<engine::ui::ContentSizeFitter>();
    t.labelFit->horizontalFit = t.labelFit->verticalFit = Fit::PreferredSize;
    t.icon = Box("Icon", t.row, {0, 0}, {40, 40});
    t.other = Box("Other", canvas, {0, 300}, {80, 80});
    // With an empty parent this box is outside the canvas, so Rects does not reach it unless a
    // change moves it in.
    t.loose = Box("Loose", {}, {0, 0}, {50, 50});
    return t;
  }

  // Collects names and rectangles depth first, a parent before its children, so two walks over the
  // same tree line up entry by entry. An inactive child is left out with everything below it; an
  // object without a RectTransform adds no entry, but its children are still visited.
  static void Rects(engine::Object& o, std::vector<std::pair<std::string, engine::Rect>>& out) {
    if (auto* rt = o.GetComponent<RectTransform>()) out.emplace_back(o.name(), rt->CanvasRect());
    for (std::size_t i = 0; i < o.childCount(); ++i)
      if (engine::Object* c = o.child(i); c && c->activeInHierarchy()) Rects(*c, out);
  }
};

TEST_P(LayoutMarks, AChangeLaysOutItsTreeOnceOrNotAtAll) {
  RowTree t = Make();
  // Building the tree is itself a change to lay out, so it settles before the counter is read.
  Step(0.125f, 2);
  const std::uint64_t before = engine::ui::LayoutRebuilder::PassVisits();
  Step(0.125f, 3);
  ASSERT_EQ(engine::ui::LayoutRebuilder::PassVisits(), before) << "a settled tree lays out nothing";

  GetParam().apply(t);
  Step();
  // Only a difference counts, not its amount: this tells that layout ran, not how much it did.
  EXPECT_EQ(engine::ui::LayoutRebuilder::PassVisits() != before, GetParam().laysOut);

  std::vector<std::pair<std::string, engine::Rect>> passed, full;
  // From here on only the canvas is used, not t, whose objects the change may have destroyed.
  Rects(*canvas.Get(), passed);
  engine::ui::LayoutRebuilder::ForceRebuild(*canvas.Get());
  Rects(*canvas.Get(), full);
  EXPECT_EQ(passed, full);

  // Read anew, as the counter may have moved since the first reading. Layout writes sizes and
  // positions itself; if those writes counted as changes, the tree would be laid out again in
  // every frame.
  const std::uint64_t settled = engine::ui::LayoutRebuilder::PassVisits();
  Step(0.125f, 3);
  EXPECT_EQ(engine::ui::LayoutRebuilder::PassVisits(), settled) << "its own results leave the tree clean";
}

using Fit = engine::ui::ContentSizeFitter::FitMode;
// Each row runs on a tree of its own, so changes never add up. The rows ending in false guard
// against needless work, the others against a change that goes unnoticed.
INSTANTIATE_TEST_SUITE_P(
    Changes, LayoutMarks,
    ::testing::Values(
        LayoutChange{"a size",
                     [](RowTree& t) {
                       t.icon.GetComponent<RectTransform>()->sizeDelta = {50, 60};
                     },
                     true},
        LayoutChange{"anchors",
                     [](RowTree& t) {
                       t.row.GetComponent<RectTransform>()->anchorMin = {0, 1};
                     },
                     true},
        LayoutChange{"a pivot",
                     [](RowTree& t) {
                       t.row.GetComponent<RectTransform>()->pivot = {0, 1};
                     },
                     true},
        LayoutChange{"a placed child's position",
                     [](RowTree& t) {
                       // The group decides this position, so moving the icon by hand must bring
                       // the layout back to place it again.
                       t.icon.GetComponent<RectTransform>()->anchoredPosition = {5, 5};
                     },
                     true},
        LayoutChange{"a text", [](RowTree& t) { t.text->text = "金币x2"; }, true},
        LayoutChange{"a font size", [](RowTree& t) { t.text->fontSize = 40; }, true},
        LayoutChange{"a line spacing", [](RowTree& t) { t.text->lineSpacing = 2.0f; }, true},
        LayoutChange{"a group's spacing", [](RowTree& t) { t.group->spacing = 30; }, true},
        LayoutChange{"a group's padding",
                     [](RowTree& t) {
                       t.group->padding = {10, 10, 4, 4};
                     },
                     true},
        LayoutChange{"a group's alignment",
                     [](RowTree& t) { t.group->childAlignment = engine::ui::TextAnchor::LowerRight; }, true},
        LayoutChange{"a fitter's mode", [](RowTree& t) { t.rowFit->verticalFit = Fit::Unconstrained; }, true},
        LayoutChange{
            "a child added",
            [](RowTree& t) {
              // The row has to widen by the child's 20 and by one more gap of 10.
              engine::World::Get().CreateObject("New", t.row).Get()->AddComponent<RectTransform>()->sizeDelta = {20,
                                                                                                                 70};
            },
            true},
        LayoutChange{"a child moved in", [](RowTree& t) { t.other.Get()->SetParent(t.row, false); }, true},
        LayoutChange{"a child moved out", [](RowTree& t) { t.label.Get()->SetParent(t.canvas, false); }, true},
        LayoutChange{"a tree moved under the canvas", [](RowTree& t) { t.loose.Get()->SetParent(t.row, false); }, true},
        LayoutChange{"the order of children", [](RowTree& t) { t.icon.Get()->SetAsFirstSibling(); }, true},
        LayoutChange{"a child switched off", [](RowTree& t) { t.icon.SetActive(false); }, true},
        LayoutChange{"a child destroyed", [](RowTree& t) { engine::World::Get().Destroy(t.label); }, true},
        LayoutChange{"the group switched off", [](RowTree& t) { t.group->SetEnabled(false); }, true},
        LayoutChange{"a fitter removed", [](RowTree& t) { t.label.Get()->RemoveComponent(t.labelFit); }, true},
        LayoutChange{"a group added",
                     [](RowTree& t) { t.other.Get()->AddComponent<engine::ui::VerticalLayoutGroup>(); }, true},
        LayoutChange{"the canvas resolution",
                     [](RowTree& t) {
                       t.canvas.GetComponent<engine::ui::Canvas>()->referenceResolution = {1080, 1920};
                     },
                     true},
        LayoutChange{"the same size again",
                     [](RowTree& t) {
                       // Make already gave the icon this size: writing an equal value must not
                       // count as a change.
                       t.icon.GetComponent<RectTransform>()->sizeDelta = {40, 40};
                     },
                     false},
        LayoutChange{"the same text again", [](RowTree& t) { t.text->text = "金币"; }, false},
        LayoutChange{"a position outside any group",
                     [](RowTree& t) {
                       // This box sits straight under the canvas with no group to place it, so
                       // nothing else depends on where it is.
                       t.other.GetComponent<RectTransform>()->anchoredPosition = {30, 30};
                     },
                     false},
        LayoutChange{"a size outside any canvas",
                     [](RowTree& t) {
                       t.loose.GetComponent<RectTransform>()->sizeDelta = {70, 70};
                     },
                     false},
        LayoutChange{"a colour and a scale",
                     [](RowTree& t) {
                       t.text->color = {1, 0, 0, 1};
                       // Scale belongs to the transform and leaves sizeDelta alone, so the row
                       // keeps its measure.
                       t.icon.Get()->transform().localScale = {2, 2, 1};
                     },
                     false}),
    [](const ::testing::TestParamInfo<LayoutChange>& info) {
      std::string name;
      // GoogleTest allows only letters, digits and underscores in a test name: "a group's padding"
      // becomes a_group_s_padding. Labels must still differ after this. The cast is needed because
      // isalnum is undefined for negative values.
      for (char c : info.param.what) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

}  // namespace
