/*
 * Sizes and positions the children of rows, columns and grids, and resizes objects to fit their
 * content. Groups and fitters enrol in one shared list; each frame RebuildAll picks those under
 * marked canvases, sorts them deepest first and runs LayOut on their objects. Assigning a changed
 * layout value marks the tree again, so rounds repeat until nothing changes or the cap is reached.
 * ForceRebuild uses neither list nor marks and walks one subtree directly.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/properties/property_parse.h"
#include "engine/scene/object.h"
#include "engine/scene/object_internal.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_state.h"

namespace engine::ui {
namespace {

glm::vec2 ChildSize(const Object& c) { return LocalRectOf(c).size(); }

// Empty or unknown text gives the fallback, so Configure can pass the current mode and keep it
// when the property is absent.
ContentSizeFitter::FitMode ParseFit(const std::string& t, ContentSizeFitter::FitMode fallback) {
  if (t == "PreferredSize") return ContentSizeFitter::FitMode::PreferredSize;
  if (t == "Unconstrained") return ContentSizeFitter::FitMode::Unconstrained;
  return fallback;
}

void LayOut(Object& o) {
  // The fitter goes first because Arrange reads the object's own rect, which Fit may have just
  // resized.
  if (auto* f = o.GetComponent<ContentSizeFitter>(); f && f->enabled()) f->Fit();
  if (auto* g = o.GetComponent<LayoutGroup>(); g && g->enabled()) g->Arrange();
}

void RebuildTree(Object& o, bool evenIfHidden) {
  if (!evenIfHidden && !o.activeInHierarchy()) return;
  // Children are finished before their parent, whose preferred size is summed from theirs.
  for (auto h : o.children())
    if (Object* c = h.Get()) RebuildTree(*c, evenIfHidden);
  LayOut(o);
}

// The enrolled groups and fitters, and the frame pass's list, kept between
// frames so a pass allocates nothing once it has run.
struct PassNode {
  Object* object;
  int depth;
  // Index in the enrolled list; it breaks ties in depth, since std::sort alone does not keep equal
  // elements in order.
  std::size_t order;
};
struct LayoutState {
  // Not owned: a component must leave before it dies, or the next pass would follow a dangling
  // pointer.
  std::vector<Component*> enrolled;
  std::vector<PassNode> pass;
  std::uint64_t visits = 0;
};
LayoutState& State() {
  static LayoutState s;
  return s;
}

// An object with a fitter and a group is laid out once, for its fitter.
bool LeadsItsObject(const Component& node) {
  const Object& o = node.object();
  // A disabled fitter still leads its object; LayOut checks each component's enabled state itself,
  // so the group is arranged all the same.
  const Component* lead = o.GetComponent<ContentSizeFitter>();
  if (!lead) lead = o.GetComponent<LayoutGroup>();
  return lead == &node;
}

// The outermost object carrying a canvas above `o` (itself included), where
// marks land; `depth` counts the levels up to the root.
Object* MarkedTreeOf(Object& o, int& depth) {
  Object* top = nullptr;
  depth = 0;
  for (Object* p = &o; p; p = p->parentObject()) {
    // Overwritten on the way up, so the last canvas found, the outermost, wins. With no canvas the
    // result is null and the frame pass skips the object.
    if (p->GetComponent<Canvas>()) top = p;
    ++depth;
  }
  return top;
}

// A layout whose results keep changing its own inputs (a fitter fed by a
// child stretched to it) settles over frames instead of stalling one.
constexpr int kMaxPassesPerFrame = 4;

}  // namespace

void LayoutNode::Enrol(Component& c) {
  if (component_) return;
  component_ = &c;
  State().enrolled.push_back(&c);
}

void LayoutNode::Leave() {
  // A second call does nothing, so both OnDestroy and the LayoutNode destructor can call this.
  if (!component_) return;
  std::erase(State().enrolled, component_);
  component_ = nullptr;
}

void LayoutGroup::Awake() {
  Enrol(*this);
  MarkLayoutOf(*this);
}

void LayoutGroup::OnDestroy() {
  Leave();
  MarkLayoutOf(*this);
}

void ContentSizeFitter::Awake() {
  Enrol(*this);
  MarkLayoutOf(*this);
}

void ContentSizeFitter::OnDestroy() {
  Leave();
  MarkLayoutOf(*this);
}

// Defined here and not in the header, so only code in this source file can instantiate it; a group
// type written elsewhere could not link against it.
template <class F>
std::size_t LayoutGroup::ForEachLayoutChild(F&& f) const {
  std::size_t n = 0;
  for (auto h : object().children()) {
    Object* c = h.Get();
    // Tests the child's own active flag, not the whole hierarchy, so a group under a hidden parent
    // can still be measured by ForceRebuild.
    if (c && c->activeSelf() && !c->destroyed() && c->GetComponent<RectTransform>()) {
      f(*c);
      ++n;
    }
  }
  return n;
}

std::size_t LayoutGroup::LayoutChildCount() const {
  return ForEachLayoutChild([](Object&) {});
}

void LayoutGroup::ConfigureGroup(const ComponentDesc& spec) {
  const auto& p = spec.properties;
  const glm::vec4 pad = props::Vec4(p, "padding", glm::vec4(padding->left, padding->right, padding->top, padding->bottom));
  padding = {pad.x, pad.y, pad.z, pad.w};
  childAlignment = ParseTextAnchor(props::String(p, "childAlignment", ""), childAlignment);
}

glm::vec2 LayoutGroup::AlignmentFraction() const {
  // The anchor value counts row by row, three to a row: 7 gives column 1 and row 2, so (0.5, 1.0),
  // bottom centre.
  const int a = static_cast<int>(childAlignment.get());
  return {static_cast<float>(a % 3) * 0.5f, static_cast<float>(a / 3) * 0.5f};
}

void LayoutGroup::PlaceChild(Object& child, float x, float down) const {
  auto* rt = child.GetComponent<RectTransform>();
  // Read before the anchors change: a stretched child's size depends on them, and it must keep the
  // size it has now.
  const glm::vec2 size = ChildSize(child);
  const glm::vec2 pivot = rt->pivot;
  rt->anchorMin = rt->anchorMax = glm::vec2(0.0f, 1.0f);
  rt->sizeDelta = size;
  // Anchored positions are measured to the pivot with y pointing up. A 100 by 40 child with a
  // centred pivot, placed at x 10 and down 20, gets (60, -40).
  rt->anchoredPosition = glm::vec2(x + pivot.x * size.x, -(down + (1.0f - pivot.y) * size.y));
  child.transform().localPosition.x = 0.0f;
  child.transform().localPosition.y = 0.0f;
}

void LinearLayoutGroup::Configure(const ComponentDesc& spec) {
  ConfigureGroup(spec);
  spacing = props::Float(spec.properties, "spacing", spacing);
}

glm::vec2 LinearLayoutGroup::PreferredSize() const {
  float along = 0.0f, across = 0.0f;
  // Axis 0 is x and 1 is y, so `1 - axis_` is the other one. Lengths add up along the main axis,
  // while the largest child decides the cross axis.
  const std::size_t count = ForEachLayoutChild([&](Object& c) {
    const glm::vec2 s = ChildSize(c);
    along += s[axis_];
    across = std::max(across, s[1 - axis_]);
  });
  // Gaps lie only between children: three of 50 with spacing 10 need 170. The check also keeps
  // `count - 1` from wrapping round when there are none.
  if (count > 0) along += spacing * static_cast<float>(count - 1);
  glm::vec2 out;
  out[axis_] = along;
  out[1 - axis_] = across;
  return out + glm::vec2(padding->left + padding->right, padding->top + padding->bottom);
}

void LinearLayoutGroup::Arrange() {
  const RectOffset pad = padding;
  const glm::vec2 own = LocalRectOf(object()).size();
  const glm::vec2 inner = own - glm::vec2(pad.left + pad.right, pad.top + pad.bottom);
  // Padding is taken off both sizes, so only the room left over is shared out by the alignment.
  // With 200 inside, 170 needed and a fraction of 0.5, the block starts 15 past the padding.
  // Children that need more than there is start at the padding and run over the far edge.
  const glm::vec2 need = PreferredSize() - glm::vec2(pad.left + pad.right, pad.top + pad.bottom);
  const glm::vec2 align = AlignmentFraction();
  // Position along the main axis, from the left or the top.
  float pos = (axis_ == 0 ? pad.left : pad.top) + std::max(0.0f, inner[axis_] - need[axis_]) * align[axis_];
  ForEachLayoutChild([&](Object& c) {
    const glm::vec2 s = ChildSize(c);
    // Each child is aligned on the cross axis by its own size, so children of different sizes can
    // start at different offsets.
    const float free = std::max(0.0f, inner[1 - axis_] - s[1 - axis_]);
    const float cross = (axis_ == 0 ? pad.top : pad.left) + free * align[1 - axis_];
    if (axis_ == 0) PlaceChild(c, pos, cross);
    else PlaceChild(c, cross, pos);
    pos += s[axis_] + spacing;
  });
}

void GridLayoutGroup::Configure(const ComponentDesc& spec) {
  const auto& p = spec.properties;
  ConfigureGroup(spec);
  cellSize = props::Vec2(p, "cellSize", cellSize);
  spacing = props::Vec2(p, "spacing", spacing);
  const std::string c = props::String(p, "constraint", "");
  if (c == "FixedColumnCount") constraint = Constraint::FixedColumnCount;
  else if (c == "FixedRowCount") constraint = Constraint::FixedRowCount;
  else if (c == "Flexible") constraint = Constraint::Flexible;
  // Kept at 1 or more because Grid divides by it for a fixed row count.
  constraintCount = std::max(1, static_cast<int>(props::Int(p, "constraintCount", constraintCount)));
}

glm::ivec2 GridLayoutGroup::Grid(std::size_t count, float width) const {
  const int n = static_cast<int>(count);
  if (n == 0) return {0, 0};
  int cols = 1;
  const int per = constraintCount;
  if (constraint == Constraint::FixedColumnCount) {
    cols = per;
  } else if (constraint == Constraint::FixedRowCount) {
    // Rounds up: 7 children in 3 rows need 3 columns.
    cols = (n + per - 1) / per;
  } else {
    const float inner = width - padding->left - padding->right;
    // A row of k cells has k - 1 gaps, so one gap is added to the width before dividing: 320 wide
    // with cells of 100 and gaps of 10 gives 330 / 110 = 3. The small extra keeps an exact fit
    // from losing a column to float rounding.
    cols = std::max(1, static_cast<int>(std::floor((inner + spacing->x + 0.001f) / (cellSize->x + spacing->x))));
  }
  // Never more columns than children, so two children under a fixed count of five measure two
  // cells wide.
  cols = std::clamp(cols, 1, n);
  return {cols, (n + cols - 1) / cols};
}

glm::vec2 GridLayoutGroup::PreferredSize() const {
  // For a flexible grid the answer depends on the current width, so a change of width can change
  // the preferred height.
  const glm::ivec2 g = Grid(LayoutChildCount(), LocalRectOf(object()).width);
  auto span = [](int k, float cell, float gap) { return k == 0 ? 0.0f : k * cell + (k - 1) * gap; };
  const RectOffset pad = padding;
  const glm::vec2 cell = cellSize, gap = spacing;
  return {pad.left + pad.right + span(g.x, cell.x, gap.x), pad.top + pad.bottom + span(g.y, cell.y, gap.y)};
}

void GridLayoutGroup::Arrange() {
  const RectOffset pad = padding;
  const glm::vec2 cell = cellSize, gap = spacing;
  const glm::vec2 own = LocalRectOf(object()).size();
  const glm::ivec2 g = Grid(LayoutChildCount(), own.x);
  const glm::vec2 need = PreferredSize() - glm::vec2(pad.left + pad.right, pad.top + pad.bottom);
  const glm::vec2 inner = own - glm::vec2(pad.left + pad.right, pad.top + pad.bottom);
  const glm::vec2 align = AlignmentFraction();
  const float x0 = pad.left + std::max(0.0f, inner.x - need.x) * align.x;
  const float y0 = pad.top + std::max(0.0f, inner.y - need.y) * align.y;
  int i = 0;
  ForEachLayoutChild([&](Object& c) {
    // Cells fill row by row: with 3 columns, child 4 lands in column 1, row 1.
    const int col = i % std::max(1, g.x);
    const int row = i / std::max(1, g.x);
    ++i;
    auto* rt = c.GetComponent<RectTransform>();
    // The anchors are joined before the size is set, so `sizeDelta` is the full cell size, which
    // PlaceChild then reads back from the rect.
    rt->anchorMin = rt->anchorMax = glm::vec2(0.0f, 1.0f);
    rt->sizeDelta = cell;
    PlaceChild(c, x0 + col * (cell.x + gap.x), y0 + row * (cell.y + gap.y));
  });
}

void ContentSizeFitter::Configure(const ComponentDesc& spec) {
  horizontalFit = ParseFit(props::String(spec.properties, "horizontalFit", ""), horizontalFit);
  verticalFit = ParseFit(props::String(spec.properties, "verticalFit", ""), verticalFit);
}

void ContentSizeFitter::Fit() {
  auto* rt = object().GetComponent<RectTransform>();
  if (!rt) return;
  glm::vec2 preferred;
  // A layout group takes precedence over a text. Both axes come from this one measurement, made
  // before either is resized.
  if (auto* g = object().GetComponent<LayoutGroup>()) {
    preferred = g->PreferredSize();
  } else if (auto* t = object().GetComponent<Text>()) {
    preferred = {t->preferredWidth(), t->preferredHeight()};
  } else {
    return;
  }
  if (horizontalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(Axis::Horizontal, preferred.x);
  if (verticalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(Axis::Vertical, preferred.y);
}

// Leaves the marks and the visit count alone, and does not lay out the root's ancestors.
void LayoutRebuilder::ForceRebuild(Object& root) { RebuildTree(root, true); }

void LayoutRebuilder::RebuildAll() {
  LayoutState& st = State();
  const auto& canvases = detail::UIState().canvases;
  for (int round = 0; round < kMaxPassesPerFrame; ++round) {
    bool marked = false;
    // Checked at the start of each round, so a settled tree ends the loop here; marks left after
    // the last round wait for the next frame.
    for (const Canvas* c : canvases) marked = marked || engine::detail::ObjectInternals::LayoutDirty(c->object());
    if (!marked) return;
    auto& pass = st.pass;
    pass.clear();
    for (std::size_t i = 0; i < st.enrolled.size(); ++i) {
      Component* node = st.enrolled[i];
      Object& o = node->object();
      if (!o.activeInHierarchy() || o.destroyed() || !LeadsItsObject(*node)) continue;
      int depth = 0;
      const Object* tree = MarkedTreeOf(o, depth);
      if (tree && engine::detail::ObjectInternals::LayoutDirty(*tree)) pass.push_back({&o, depth, i});
    }
    // What this round lays out marks again only where its results change.
    for (const Canvas* c : canvases) engine::detail::ObjectInternals::ClearLayoutDirty(c->object());
    // Children before their parents, as the tree walk does; siblings in
    // the order they enrolled.
    std::sort(pass.begin(), pass.end(), [](const PassNode& a, const PassNode& b) {
      return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    });
    for (const PassNode& n : pass) LayOut(*n.object);
    // Counts an object once per round, so one laid out in two rounds adds 2.
    st.visits += pass.size();
  }
}

std::uint64_t LayoutRebuilder::PassVisits() { return State().visits; }

}  // namespace engine::ui
