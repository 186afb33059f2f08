// engine/graphics: fitting the 750x1334 reference canvas into a window of
// any size: scaled uniformly to fit, centred, with bars on the spare sides.
//
//   auto fit = engine::FitCanvas({750, 1334}, {540, 960});
//   glm::vec2 windowPx = fit.CanvasToWindow(canvasPoint);
//
// Canvas points have their origin at the bottom-left, y up; window pixels at
// the top-left, y down (as windows report the mouse).
#pragma once

#include <glm/glm.hpp>

#include "engine/screen/screen.h"

namespace engine {

struct CanvasFit {
  float scale = 1;         // window pixels per canvas unit
  glm::vec2 offset{0.0f};  // window pixel of the canvas's top-left corner
  glm::vec2 canvas = kReferenceCanvasSize;

  glm::vec2 CanvasToWindow(const glm::vec2& canvasPoint) const;
  glm::vec2 WindowToCanvas(const glm::vec2& windowPoint) const;
  bool Contains(const glm::vec2& windowPoint) const;
};

CanvasFit FitCanvas(const glm::vec2& canvas, const glm::vec2& window);

}  // namespace engine
