// engine/ui: the event system: pointers to the UI controls under them.
//
// Each frame, in phase 1, the pointer events queued on engine::Input are
// handled in order (after the layout pass, so rects are current):
//
//   engine::Input::QueuePointerDown(p);  engine::Input::QueuePointerUp(p);
//   world.Step(dt);     // the control at p got PointerDown, PointerUp, PointerClick
//   auto hits = engine::ui::EventSystem::RaycastAll(p);   // topmost first
//
// Rules:
// - A raycast hits every active, enabled graphic with `raycastTarget` whose
//   rect holds the point, inside every enclosing mask and scroll-view
//   viewport, under no canvas group that lets pointers pass, in no object
//   being destroyed. Results are topmost first: root canvases by sorting
//   order, and within a canvas the draw order (a parent under its children,
//   later siblings over earlier ones).
// - Each event kind goes to the nearest object, from the topmost hit
//   upwards, that has an enabled handler of that kind (every such handler on
//   that object gets it). Press: PointerDown; the pressed control is the
//   object that took it, or else the nearest click handler. Release:
//   PointerUp to the pressed control only, then PointerClick to it when the
//   release lands on the same control. Enter and exit follow the topmost
//   hit, along its ancestors; a released finger hovers nothing.
// - Dragging starts once the pointer is `dragThreshold` units away from the
//   press; the drag handler that was nearest at the press gets
//   InitializePotentialDrag, BeginDrag, Drag and EndDrag; a drag that begins
//   on another object than the pressed one sends it PointerUp and cancels
//   the click. Drag events and wheel scrolls taken by a control inside a
//   scroll view reach that nearest scroll view too.
// - Handlers may destroy anything; objects are re-resolved between calls.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/pointer_event_data.h"

namespace engine::ui {

class EventSystem {
 public:
  static std::vector<RaycastResult> RaycastAll(glm::vec2 canvasPoint);

  static float dragThreshold();
  static void SetDragThreshold(float units);
  // The state of a pointer, or nullptr when it never came.
  static const PointerEventData* GetPointerData(int pointerId);

  // Handles this frame's pointer events (installed as the input hook).
  static void ProcessFrame();
  static void Reset();
};

}  // namespace engine::ui
