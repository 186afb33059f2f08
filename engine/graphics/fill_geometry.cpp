#include "engine/graphics/fill_geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The point where a ray from the centre at `angle` (radians, clockwise from
// up) leaves the unit square.
glm::vec2 EdgePoint(float angle) {
  const glm::vec2 d(std::sin(angle), std::cos(angle));
  const float tx = std::abs(d.x) < 1e-7f ? 1e9f : 0.5f / std::abs(d.x);
  const float ty = std::abs(d.y) < 1e-7f ? 1e9f : 0.5f / std::abs(d.y);
  const float t = std::min(tx, ty);
  return glm::vec2(0.5f) + d * t;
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
    case ui::FillMethod::Radial360: {
      constexpr float kTau = 6.28318530718f;
      const float end = amount * kTau;
      std::vector<glm::vec2> fan{{0.5f, 0.5f}, EdgePoint(0)};
      // Corners passed on the way (clockwise from the top: top-right,
      // bottom-right, bottom-left, top-left) keep the edge exact.
      const float corners[] = {kTau * 0.125f, kTau * 0.375f, kTau * 0.625f, kTau * 0.875f};
      for (float c : corners)
        if (c < end) fan.push_back(EdgePoint(c));
      fan.push_back(EdgePoint(end));
      return fan;
    }
    case ui::FillMethod::None:
      break;
  }
  return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
}

}  // namespace engine
