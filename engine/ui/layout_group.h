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
//   pointer events are handled, for the active objects of every canvas;
//   the pass visits only the objects that carry a group or a fitter (they
//   enrol themselves), deepest first, not the whole tree;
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

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/templates/component_registry.h"
#include "engine/ui/text.h"

namespace engine::ui {

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
};

// What the frame's layout pass visits: the groups and fitters enrol when
// made and leave when destroyed.
class LayoutNode {
 public:
  LayoutNode() = default;
  LayoutNode(const LayoutNode&) = delete;
  LayoutNode& operator=(const LayoutNode&) = delete;

 protected:
  void Enrol(Object& o);
  void Leave();
  ~LayoutNode() { Leave(); }

 private:
  Object* object_ = nullptr;
};

class LayoutGroup : public Component, public Configurable, protected LayoutNode {
 public:
  void Awake() override { Enrol(object()); }
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Preferred size of the whole group on both axes.
  virtual glm::vec2 PreferredSize() const = 0;
  // Places the children inside this object's current rect.
  virtual void Arrange() = 0;

 protected:
  void ConfigureGroup(const ComponentSpec& spec);
  std::vector<Object*> LayoutChildren() const;
  // Puts a child's top-left corner at (x, down) from this rect's top left.
  void PlaceChild(Object& child, float x, float down) const;
  glm::vec2 AlignmentFraction() const;
};

// Row (horizontal) or column (vertical) of children.
class LinearLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0.0f;
  void Configure(const ComponentSpec& spec) override;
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
  glm::vec2 cellSize{100.0f, 100.0f};
  glm::vec2 spacing{0.0f};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void Configure(const ComponentSpec& spec) override;
  glm::vec2 PreferredSize() const override;
  void Arrange() override;

 private:
  // Columns and rows for `count` cells within `width`.
  glm::ivec2 Grid(std::size_t count, float width) const;
};

class ContentSizeFitter : public Component, public Configurable, protected LayoutNode {
 public:
  void Awake() override { Enrol(object()); }
  enum class FitMode { Unconstrained, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void Configure(const ComponentSpec& spec) override;
  void Fit();
};

class LayoutRebuilder {
 public:
  // Settles sizes and positions of the subtree (children first).
  static void ForceRebuild(Object& root);
  // Every root canvas.
  static void RebuildAll();
};

}  // namespace engine::ui
