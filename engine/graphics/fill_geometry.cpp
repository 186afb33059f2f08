#include "engine/graphics/fill_geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kTau = 6.28318530718f;

// The point where a ray from `c` at `angle` (radians, clockwise from up)
// leaves the unit square.
glm::vec2 EdgePoint(glm::vec2 c, float angle) {
  const glm::vec2 d(std::sin(angle), std::cos(angle));
  float t = 1e9f;
  for (int i = 0; i < 2; ++i) {
    if (d[i] > 1e-7f) t = std::min(t, (1.0f - c[i]) / d[i]);
    if (d[i] < -1e-7f) t = std::min(t, -c[i] / d[i]);
  }
  return c + d * t;
}

// A fan around `c` from angle `start` sweeping `sweep` clockwise, with every
// square corner passed on the way so the outline stays exact.
std::vector<glm::vec2> Fan(glm::vec2 c, float start, float sweep) {
  std::vector<glm::vec2> fan{c, EdgePoint(c, start)};
  std::vector<float> corners;
  for (glm::vec2 k : {glm::vec2(1, 1), glm::vec2(1, 0), glm::vec2(0, 0), glm::vec2(0, 1)}) {
    const glm::vec2 d = k - c;
    if (glm::length(d) < 1e-6f) continue;
    float a = std::atan2(d.x, d.y) - start;  // clockwise from the start
    while (a <= 1e-6f) a += kTau;
    if (a < sweep - 1e-6f) corners.push_back(a);
  }
  std::sort(corners.begin(), corners.end());
  for (float a : corners) fan.push_back(EdgePoint(c, start + a));
  fan.push_back(EdgePoint(c, start + sweep));
  return fan;
}

}  // namespace

std::vector<glm::vec2> FillPolygon(ui::FillMethod method, float amount) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0) return {};
  switch (method) {
    case ui::FillMethod::Horizontal:
      return {{0, 0}, {amount, 0}, {amount, 1}, {0, 1}};
    case ui::FillMethod::Vertical:
      return {{0, 0}, {1, 0}, {1, amount}, {0, amount}};
    case ui::FillMethod::Radial90:
      return Fan({0, 0}, 0, amount * kTau * 0.25f);
    case ui::FillMethod::Radial180:
      return Fan({0.5f, 0}, -kTau * 0.25f, amount * kTau * 0.5f);
    case ui::FillMethod::Radial360:
      return Fan({0.5f, 0.5f}, 0, amount * kTau);
    case ui::FillMethod::None:
      break;
  }
  return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
}

}  // namespace engine
