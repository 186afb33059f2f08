// engine/ui: what a pointer handler is told about the pointer.
//
// Rules: positions are canvas points; `delta` is the move since the last
// event of this pointer. The objects are handles: any of them may have been
// destroyed by an earlier handler and then reads as null.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/handle.h"

namespace engine::ui {

class Graphic;

struct RaycastResult {
  ObjectHandle gameObject;
  Graphic* graphic = nullptr;
  int depth = 0;  // draw order: higher is on top
};

struct PointerEventData {
  int pointerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};
  glm::vec2 pressPosition{0.0f};
  glm::vec2 scrollDelta{0.0f};
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  ObjectHandle pointerEnter;     // the hovered object
  ObjectHandle pointerPress;     // the object that took the press
  ObjectHandle rawPointerPress;  // the object hit by the press
  ObjectHandle pointerDrag;      // the object that takes the drag
  bool eligibleForClick = false;
  bool dragging = false;
  bool pressed = false;
  std::vector<ObjectHandle> hovered;  // pointerEnter and its ancestors
};

}  // namespace engine::ui
