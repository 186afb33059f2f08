// A 2D rectangle: position of its lower-left corner and its size.
#pragma once

#include <glm/glm.hpp>

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  // Half-open: the lower and left edges are inside, the upper and right not.
  bool Contains(glm::vec2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
  bool operator==(const Rect&) const = default;
};
