/*
 * Computes one uniform scale and a centring offset, then maps points both ways between y-up canvas
 * and y-down window.
 */
#include "engine/graphics/letterbox.h"

#include <algorithm>

namespace engine {

CanvasFit FitCanvas(const glm::vec2& canvas, const glm::vec2& window) {
  CanvasFit f;
  f.canvas = canvas;
  if (canvas.x <= 0 || canvas.y <= 0 || window.x <= 0 || window.y <= 0) return f;
  // The tighter axis decides: a 750x1334 canvas in a 1500x1334 window gets min(2, 1) = 1 and
  // offset (375, 0).
  f.scale = std::min(window.x / canvas.x, window.y / canvas.y);
  f.offset = (window - canvas * f.scale) * 0.5f;
  return f;
}

glm::vec2 CanvasFit::CanvasToWindow(const glm::vec2& p) const {
  return {offset.x + p.x * scale, offset.y + (canvas.y - p.y) * scale};
}

glm::vec2 CanvasFit::WindowToCanvas(const glm::vec2& w) const {
  if (scale <= 0) return {0, 0};
  return {(w.x - offset.x) / scale, canvas.y - (w.y - offset.y) / scale};
}

bool CanvasFit::Contains(const glm::vec2& w) const {
  const glm::vec2 c = WindowToCanvas(w);
  return c.x >= 0 && c.y >= 0 && c.x <= canvas.x && c.y <= canvas.y;
}

}  // namespace engine
