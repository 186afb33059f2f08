// engine/ui: a scroll view: a content rect moved inside a viewport by drags
// and the scroll wheel, clipped to the viewport.
//
//   <object name="Scroll"> <component type="ScrollRect" content="Viewport/Content"
//        viewport="Viewport" vertical="true" horizontal="false"/> ...
//   scroll->SetNormalizedPosition({0, 1});   // top
//   auto t = scroll->onValueChanged.AddListener([](glm::vec2 p) { ... });
//
// Rules:
// - Dragging moves the content with the pointer (from where it was pressed)
//   on the enabled axes;
//   `Clamped` (also used for "Elastic": there is no spring headless) keeps
//   the content covering the viewport, `Unrestricted` does not. There is no
//   inertia: the content stops when the drag ends.
// - A positive wheel delta (wheel up) moves the content down by
//   `scrollSensitivity` units per step, showing more of its top.
// - Drags and wheel steps that land on controls inside the content reach the
//   scroll view too (engine/ui/event_system.h).
// - Graphics under the viewport are hit only inside the viewport's rect.
// - Normalized positions are 0 at the left/bottom and 1 at the right/top.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/properties/configurable.h"
#include "engine/scene/component.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

enum class MovementType { Unrestricted, Clamped };

class ScrollRect : public Component,
                   public Configurable,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  std::string content;   // child path
  std::string viewport;  // child path; empty for this object
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Clamped;
  float scrollSensitivity = 20.0f;
  UIEvent<glm::vec2> onValueChanged;

  Object* Content() const;
  Object* Viewport() const;
  bool dragging() const { return dragging_; }

  glm::vec2 normalizedPosition() const;
  void SetNormalizedPosition(glm::vec2 position);

  void Configure(const ComponentDesc& spec) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;

 private:
  // Content and viewport bounds, both in the viewport's space.
  bool Bounds(Rect& contentBounds, Rect& viewBounds) const;
  void MoveContentTo(glm::vec2 anchored);
  glm::vec2 ClampOffset() const;

  bool dragging_ = false;
  glm::vec2 pointerStart_{0.0f};
  glm::vec2 contentStart_{0.0f};
};

}  // namespace engine::ui
