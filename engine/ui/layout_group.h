// engine/ui: layout groups that place the active children of their object
// in a row, a column or a grid, and the content-size fitter that sizes an
// object to its preferred size (its layout group's, or its text's).
//
//   <component type="VerticalLayoutGroup" spacing="10" padding="0 0 20 20" childAlignment="UpperCenter"/>
//   <component type="ContentSizeFitter" verticalFit="PreferredSize"/>
//   engine::ui::LayoutRebuilder::ForceRebuild(contentObject);   // now, not at the frame's layout pass
//
// Rules:
// - Layout runs once per frame after the tweens (phase 4) and before the
//   pointer events are handled, for the active objects of the canvases
//   whose tree changed since (the layout marks of engine/scene: sizes,
//   anchors, texts, children added, moved, (de)activated or destroyed,
//   layout components added, switched or configured). A clean frame does
//   no layout work. The pass visits only the objects that carry a group or
//   a fitter (they enrol themselves), deepest first, not the whole tree,
//   and repeats while its own results change the tree (a fitter resizing a
//   parent its stretched children follow), a few times at most per frame;
//   `ForceRebuild` runs it for one subtree at once, hidden parts included.
// - Children keep their own sizes (a group does not stretch them). A placed
//   child gets top-left anchors, its `anchoredPosition` set and its local
//   x, y zeroed. Inactive children and children without a RectTransform
//   are skipped.
// - `padding` is "left right top bottom". `childAlignment` places the block
//   of children inside the padded rect when it is smaller.
// - The grid fills rows from the top left; `constraint` FixedColumnCount or
//   FixedRowCount with `constraintCount`, else as many columns as fit.
// - A fitter with PreferredSize sets that axis to the preferred size; any
//   other value leaves the axis alone. Sizes are settled children first.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/properties/configurable.h"
#include "engine/scene/component.h"
#include "engine/ui/layout_value.h"
#include "engine/ui/text.h"

namespace engine::ui {

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  bool operator==(const RectOffset&) const = default;
};

// What the frame's layout pass visits: the groups and fitters enrol when
// made and leave when destroyed.
class LayoutNode {
 public:
  LayoutNode() = default;
  LayoutNode(const LayoutNode&) = delete;
  LayoutNode& operator=(const LayoutNode&) = delete;

 protected:
  void Enrol(Component& c);
  void Leave();
  ~LayoutNode() { Leave(); }

 private:
  Component* component_ = nullptr;
};

class LayoutGroup : public Component, public Configurable, protected LayoutNode {
 public:
  using CachedAs = LayoutGroup;
  static constexpr ComponentSlot kCacheSlot = ComponentSlot::LayoutGroup;
  ComponentSlot cacheSlot() const override { return kCacheSlot; }

  void Awake() override;
  void OnEnable() override { MarkLayoutOf(*this); }
  void OnDisable() override { MarkLayoutOf(*this); }
  void OnDestroy() override;
  LayoutValue<RectOffset> padding{*this, {}};
  LayoutValue<TextAnchor> childAlignment{*this, TextAnchor::UpperLeft};

  // Preferred size of the whole group on both axes.
  virtual glm::vec2 PreferredSize() const = 0;
  // Places the children inside this object's current rect.
  virtual void Arrange() = 0;

 protected:
  void ConfigureGroup(const ComponentDesc& spec);
  // Calls f(child) for each child the group places: active, not being
  // destroyed, with a RectTransform; returns how many.
  template <class F>
  std::size_t ForEachLayoutChild(F&& f) const;
  std::size_t LayoutChildCount() const;
  // Puts a child's top-left corner at (x, down) from this rect's top left.
  void PlaceChild(Object& child, float x, float down) const;
  glm::vec2 AlignmentFraction() const;
};

// Row (horizontal) or column (vertical) of children.
class LinearLayoutGroup : public LayoutGroup {
 public:
  LayoutValue<float> spacing{*this, 0.0f};
  void Configure(const ComponentDesc& spec) override;
  glm::vec2 PreferredSize() const override;
  void Arrange() override;

 protected:
  explicit LinearLayoutGroup(int axis) : axis_(axis) {}

 private:
  int axis_;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(1) {}
};

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  LayoutValue<glm::vec2> cellSize{*this, {100.0f, 100.0f}};
  LayoutValue<glm::vec2> spacing{*this, glm::vec2(0.0f)};
  LayoutValue<Constraint> constraint{*this, Constraint::Flexible};
  LayoutValue<int> constraintCount{*this, 2};

  void Configure(const ComponentDesc& spec) override;
  glm::vec2 PreferredSize() const override;
  void Arrange() override;

 private:
  // Columns and rows for `count` cells within `width`.
  glm::ivec2 Grid(std::size_t count, float width) const;
};

class ContentSizeFitter : public Component, public Configurable, protected LayoutNode {
 public:
  using CachedAs = ContentSizeFitter;
  static constexpr ComponentSlot kCacheSlot = ComponentSlot::ContentSizeFitter;
  ComponentSlot cacheSlot() const override { return kCacheSlot; }

  void Awake() override;
  void OnEnable() override { MarkLayoutOf(*this); }
  void OnDisable() override { MarkLayoutOf(*this); }
  void OnDestroy() override;
  enum class FitMode { Unconstrained, PreferredSize };
  LayoutValue<FitMode> horizontalFit{*this, FitMode::Unconstrained};
  LayoutValue<FitMode> verticalFit{*this, FitMode::Unconstrained};

  void Configure(const ComponentDesc& spec) override;
  void Fit();
};

class LayoutRebuilder {
 public:
  // Settles sizes and positions of the subtree (children first).
  static void ForceRebuild(Object& root);
  // Every root canvas whose tree changed since its last pass.
  static void RebuildAll();
  // How many objects the frame passes have laid out since start-up (tests
  // read the difference to see that a clean frame lays out nothing).
  static std::uint64_t PassVisits();
};

}  // namespace engine::ui
