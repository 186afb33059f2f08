// engine/ui: a raycast filter: a component that narrows where the graphic
// on its object is hit (a tutorial overlay that lets clicks through a hole).
//
//   class Hole : public engine::Component, public engine::ui::ICanvasRaycastFilter {
//     bool IsRaycastLocationValid(glm::vec2 p, const engine::Camera*) const override {
//       return !hole.Contains(p);                 // hit everywhere but the hole
//     }
//   };
//
// Rules: asked only for points already inside the graphic's rect and masks;
// every enabled filter on the object must accept the point, or the graphics
// of that object are not hit there (the point goes on to what lies below).
// Points are canvas points (750x1334 reference, origin bottom left); the
// camera is the canvas's event camera, or nullptr for an overlay canvas.
#pragma once

#include <glm/vec2.hpp>

namespace engine {
class Camera;
}

namespace engine::ui {

class ICanvasRaycastFilter {
 public:
  virtual ~ICanvasRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(glm::vec2 canvasPoint, const Camera* eventCamera) const = 0;
};

}  // namespace engine::ui
