// engine/ui: the rectangle of a UI object inside its parent's rectangle.
//
// Anchors are fractions of the parent rect, the pivot a fraction of this
// rect; `anchoredPosition` places the pivot relative to the anchor point and
// `sizeDelta` adds to the anchored size. Units are canvas units of the
// 750x1334 reference canvas (origin bottom left, y up).
//
//   auto* rt = obj->GetComponent<engine::ui::RectTransform>();
//   engine::ui::Rect r = rt->rect();               // local, around the pivot
//   engine::ui::Rect c = rt->CanvasRect();         // on the canvas
//   bool hit = rt->ContainsCanvasPoint({375, 667});
//
// Rules:
// - The pivot sits at anchor point + `anchoredPosition` + the object's
//   transform localPosition (x, y). The two add up: templates place controls
//   with `anchoredPosition`, code and tweens move the local position.
// - The local rotation and scale of every level apply around its pivot, so a
//   scaled or rotated control is hit where it is drawn.
// - Nothing is cached: a rect is computed from the current values up to the
//   nearest canvas, so it never goes stale. Setting a field to a new value
//   marks the tree for the layout pass (engine/ui/layout_value.h); the
//   position marks only under a layout group, the one reader of it there. An object in a UI tree without a
//   RectTransform spans its parent's rect. Outside any canvas the parent
//   rect is empty and the pivot is at the object's local position.
#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/geometry/rect.h"
#include "engine/properties/configurable.h"
#include "engine/scene/component.h"
#include "engine/ui/layout_value.h"

namespace engine {
class Object;
}

namespace engine::ui {

using engine::Rect;

enum class Axis { Horizontal = 0, Vertical = 1 };

class RectTransform : public Component, public Configurable {
 public:
  using CachedAs = RectTransform;
  static constexpr ComponentSlot kCacheSlot = ComponentSlot::RectTransform;
  ComponentSlot cacheSlot() const override { return kCacheSlot; }

  LayoutValue<glm::vec2> anchorMin{*this, {0.5f, 0.5f}};
  LayoutValue<glm::vec2> anchorMax{*this, {0.5f, 0.5f}};
  LayoutValue<glm::vec2> pivot{*this, {0.5f, 0.5f}};
  LayoutValue<glm::vec2, &MarkPlacementOf> anchoredPosition{*this, glm::vec2(0.0f)};
  LayoutValue<glm::vec2> sizeDelta{*this, {100.0f, 100.0f}};

  void Configure(const ComponentDesc& spec) override;
  void Awake() override { MarkLayoutOf(*this); }
  void OnDestroy() override { MarkLayoutOf(*this); }

  // This rect in its own space: the pivot is the origin.
  Rect rect() const;
  glm::vec2 size() const { return rect().size(); }
  // Sets the size on one axis, keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // The four corners on the canvas: bottom left, top left, top right, bottom right.
  std::array<glm::vec2, 4> GetCanvasCorners() const;
  // The canvas-aligned bounds of the corners.
  Rect CanvasRect() const;
  bool ContainsCanvasPoint(glm::vec2 canvasPoint) const;
};

// The rect of any object in its own space (pivot at the origin).
Rect LocalRectOf(const Object& o);
// From the object's own space (pivot origin) to canvas coordinates.
glm::mat4 CanvasMatrixOf(const Object& o);
// Whether the canvas point lies inside the object's rect.
bool RectContainsCanvasPoint(const Object& o, glm::vec2 canvasPoint);
// A canvas point in the object's own space.
glm::vec2 CanvasToLocal(const Object& o, glm::vec2 canvasPoint);

}  // namespace engine::ui
