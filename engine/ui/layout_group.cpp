#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/object.h"
#include "engine/templates/property_parse.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {

glm::vec2 ChildSize(const Object& c) { return LocalRectOf(c).size(); }

ContentSizeFitter::FitMode ParseFit(const std::string& t, ContentSizeFitter::FitMode fallback) {
  if (t == "PreferredSize") return ContentSizeFitter::FitMode::PreferredSize;
  if (t == "Unconstrained") return ContentSizeFitter::FitMode::Unconstrained;
  return fallback;
}

void LayOut(Object& o);

void RebuildTree(Object& o, bool evenIfHidden) {
  if (!evenIfHidden && !o.activeInHierarchy()) return;
  for (auto h : o.children())
    if (Object* c = h.Get()) RebuildTree(*c, evenIfHidden);
  LayOut(o);
}

// The enrolled objects, once per group or fitter (an object with both
// appears twice and is laid out once).
std::vector<Object*>& Enrolled() {
  static std::vector<Object*> nodes;
  return nodes;
}

// Kept between frames so a steady frame allocates nothing.
struct PassNode {
  Object* object;
  int depth;
};
std::vector<PassNode>& PassList() {
  static std::vector<PassNode> list;
  return list;
}

// Under a canvas that has none above it: what RebuildAll lays out.
bool UnderACanvas(const Object& o, int& depth) {
  bool canvas = false;
  depth = 0;
  for (const Object* p = &o; p; p = p->parentObject()) {
    if (!canvas && p->GetComponent<Canvas>()) canvas = true;
    ++depth;
  }
  return canvas;
}

void LayOut(Object& o) {
  if (auto* f = o.GetComponent<ContentSizeFitter>(); f && f->enabled()) f->Fit();
  if (auto* g = o.GetComponent<LayoutGroup>(); g && g->enabled()) g->Arrange();
}

}  // namespace

void LayoutNode::Enrol(Object& o) {
  if (object_) return;
  object_ = &o;
  Enrolled().push_back(&o);
}

void LayoutNode::Leave() {
  if (!object_) return;
  auto& nodes = Enrolled();
  if (auto it = std::find(nodes.begin(), nodes.end(), object_); it != nodes.end()) nodes.erase(it);
  object_ = nullptr;
}

void LayoutGroup::ConfigureGroup(const ComponentSpec& spec) {
  const auto& p = spec.properties;
  const glm::vec4 pad = props::Vec4(p, "padding", glm::vec4(padding.left, padding.right, padding.top, padding.bottom));
  padding = {pad.x, pad.y, pad.z, pad.w};
  childAlignment = ParseTextAnchor(props::String(p, "childAlignment", ""), childAlignment);
}

std::vector<Object*> LayoutGroup::LayoutChildren() const {
  std::vector<Object*> out;
  for (auto h : object().children()) {
    Object* c = h.Get();
    if (c && c->activeSelf() && !c->destroyed() && c->GetComponent<RectTransform>()) out.push_back(c);
  }
  return out;
}

glm::vec2 LayoutGroup::AlignmentFraction() const {
  const int a = static_cast<int>(childAlignment);
  return {static_cast<float>(a % 3) * 0.5f, static_cast<float>(a / 3) * 0.5f};
}

void LayoutGroup::PlaceChild(Object& child, float x, float down) const {
  auto* rt = child.GetComponent<RectTransform>();
  const glm::vec2 size = ChildSize(child);
  rt->anchorMin = rt->anchorMax = glm::vec2(0.0f, 1.0f);
  rt->sizeDelta = size;
  rt->anchoredPosition = {x + rt->pivot.x * size.x, -(down + (1.0f - rt->pivot.y) * size.y)};
  child.transform().localPosition.x = 0.0f;
  child.transform().localPosition.y = 0.0f;
}

void LinearLayoutGroup::Configure(const ComponentSpec& spec) {
  ConfigureGroup(spec);
  spacing = props::Float(spec.properties, "spacing", spacing);
}

glm::vec2 LinearLayoutGroup::PreferredSize() const {
  const auto kids = LayoutChildren();
  float along = 0.0f, across = 0.0f;
  for (Object* c : kids) {
    const glm::vec2 s = ChildSize(*c);
    along += s[axis_];
    across = std::max(across, s[1 - axis_]);
  }
  if (!kids.empty()) along += spacing * static_cast<float>(kids.size() - 1);
  glm::vec2 out;
  out[axis_] = along;
  out[1 - axis_] = across;
  return out + glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
}

void LinearLayoutGroup::Arrange() {
  const auto kids = LayoutChildren();
  const glm::vec2 own = LocalRectOf(object()).size();
  const glm::vec2 inner = own - glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
  const glm::vec2 need = PreferredSize() - glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
  const glm::vec2 align = AlignmentFraction();
  // Position along the main axis, from the left or the top.
  float pos = (axis_ == 0 ? padding.left : padding.top) + std::max(0.0f, inner[axis_] - need[axis_]) * align[axis_];
  for (Object* c : kids) {
    const glm::vec2 s = ChildSize(*c);
    const float free = std::max(0.0f, inner[1 - axis_] - s[1 - axis_]);
    const float cross = (axis_ == 0 ? padding.top : padding.left) + free * align[1 - axis_];
    if (axis_ == 0) PlaceChild(*c, pos, cross);
    else PlaceChild(*c, cross, pos);
    pos += s[axis_] + spacing;
  }
}

void GridLayoutGroup::Configure(const ComponentSpec& spec) {
  const auto& p = spec.properties;
  ConfigureGroup(spec);
  cellSize = props::Vec2(p, "cellSize", cellSize);
  spacing = props::Vec2(p, "spacing", spacing);
  const std::string c = props::String(p, "constraint", "");
  if (c == "FixedColumnCount") constraint = Constraint::FixedColumnCount;
  else if (c == "FixedRowCount") constraint = Constraint::FixedRowCount;
  else if (c == "Flexible") constraint = Constraint::Flexible;
  constraintCount = std::max(1, static_cast<int>(props::Int(p, "constraintCount", constraintCount)));
}

glm::ivec2 GridLayoutGroup::Grid(std::size_t count, float width) const {
  const int n = static_cast<int>(count);
  if (n == 0) return {0, 0};
  int cols = 1;
  if (constraint == Constraint::FixedColumnCount) {
    cols = constraintCount;
  } else if (constraint == Constraint::FixedRowCount) {
    cols = (n + constraintCount - 1) / constraintCount;
  } else {
    const float inner = width - padding.left - padding.right;
    cols = std::max(1, static_cast<int>(std::floor((inner + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
  }
  cols = std::clamp(cols, 1, n);
  return {cols, (n + cols - 1) / cols};
}

glm::vec2 GridLayoutGroup::PreferredSize() const {
  const glm::ivec2 g = Grid(LayoutChildren().size(), LocalRectOf(object()).width);
  auto span = [](int k, float cell, float gap) { return k == 0 ? 0.0f : k * cell + (k - 1) * gap; };
  return {padding.left + padding.right + span(g.x, cellSize.x, spacing.x),
          padding.top + padding.bottom + span(g.y, cellSize.y, spacing.y)};
}

void GridLayoutGroup::Arrange() {
  const auto kids = LayoutChildren();
  const glm::vec2 own = LocalRectOf(object()).size();
  const glm::ivec2 g = Grid(kids.size(), own.x);
  const glm::vec2 need = PreferredSize() - glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
  const glm::vec2 inner = own - glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
  const glm::vec2 align = AlignmentFraction();
  const float x0 = padding.left + std::max(0.0f, inner.x - need.x) * align.x;
  const float y0 = padding.top + std::max(0.0f, inner.y - need.y) * align.y;
  for (std::size_t i = 0; i < kids.size(); ++i) {
    const int col = static_cast<int>(i) % std::max(1, g.x);
    const int row = static_cast<int>(i) / std::max(1, g.x);
    auto* rt = kids[i]->GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = glm::vec2(0.0f, 1.0f);
    rt->sizeDelta = cellSize;
    PlaceChild(*kids[i], x0 + col * (cellSize.x + spacing.x), y0 + row * (cellSize.y + spacing.y));
  }
}

void ContentSizeFitter::Configure(const ComponentSpec& spec) {
  horizontalFit = ParseFit(props::String(spec.properties, "horizontalFit", ""), horizontalFit);
  verticalFit = ParseFit(props::String(spec.properties, "verticalFit", ""), verticalFit);
}

void ContentSizeFitter::Fit() {
  auto* rt = object().GetComponent<RectTransform>();
  if (!rt) return;
  glm::vec2 preferred;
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

void LayoutRebuilder::ForceRebuild(Object& root) { RebuildTree(root, true); }

void LayoutRebuilder::RebuildAll() {
  auto& pass = PassList();
  pass.clear();
  for (Object* o : Enrolled()) {
    int depth = 0;
    if (!o->activeInHierarchy() || o->destroyed() || !UnderACanvas(*o, depth)) continue;
    bool seen = false;
    for (const PassNode& n : pass) seen = seen || n.object == o;
    if (!seen) pass.push_back({o, depth});
  }
  // Children before their parents, as the tree walk did; siblings in the
  // order they enrolled.
  std::stable_sort(pass.begin(), pass.end(), [](const PassNode& a, const PassNode& b) { return a.depth > b.depth; });
  for (const PassNode& n : pass) LayOut(*n.object);
}

}  // namespace engine::ui
