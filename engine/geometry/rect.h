// engine/geometry: the one rectangle type, for canvas, screen and map
// rectangles alike: the position of its lower-left corner and its size.
//
//   engine::Rect r{10, 20, 100, 50};
//   r.Contains({10, 20});    // true: the lower and left edges are inside
//   r.Contains({110, 20});   // false: the upper and right edges are not
//
// Edge rule: half-open, [xMin, xMax) x [yMin, yMax), so two rectangles that
// share an edge never both contain a point on it. A rectangle of zero width
// or height contains nothing.
#pragma once

#include <glm/glm.hpp>

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 size() const { return {width, height}; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(glm::vec2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
  bool operator==(const Rect&) const = default;
};

}  // namespace engine
