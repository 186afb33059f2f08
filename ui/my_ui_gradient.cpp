/*
 * Recolours a graphic's vertices by their position along one axis. Configure reads the axis,
 * offset and end colours from the template; ModifyMesh then measures the mesh, turns each vertex's
 * position into a factor and asks ColorAt for its colour. Vertex colours are replaced, except that
 * the existing alpha is multiplied in.
 */
#include "ui/my_ui_gradient.h"

#include <algorithm>
#include <cmath>

#include "engine/properties/property_parse.h"

namespace {

// Clamped first so the cast to a byte cannot wrap, then rounded: 0.5 becomes 127.5 and is stored
// as 128.
MyUIGradient::Color32 FromFloats(glm::vec4 c) {
  auto ch = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

}  // namespace

void MyUIGradient::Configure(const engine::ComponentDesc& spec) {
  const auto& p = spec.properties;
  // Any value other than "Horizontal" means vertical.
  GradientType = engine::props::String(p, "GradientType", "Vertical") == "Horizontal" ? Type::Horizontal : Type::Vertical;
  Offset = engine::props::Float(p, "Offset", Offset);
  StartColor = FromFloats(engine::props::Vec4(p, "StartColor", glm::vec4(1.0f)));
  EndColor = FromFloats(engine::props::Vec4(p, "EndColor", glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)));
}

MyUIGradient::Color32 MyUIGradient::ColorAt(float t) const {
  t = std::clamp(t, 0.0f, 1.0f);
  auto mix = [t](std::uint8_t a, std::uint8_t b) {
    // The cast drops the fraction: from 0 to 255 at t = 0.5 gives 127, not 128.
    return static_cast<std::uint8_t>(static_cast<int>(a + (static_cast<float>(b) - static_cast<float>(a)) * t));
  };
  return {mix(EndColor.r, StartColor.r), mix(EndColor.g, StartColor.g), mix(EndColor.b, StartColor.b),
          mix(EndColor.a, StartColor.a)};
}

void MyUIGradient::ModifyMesh(std::vector<engine::ui::UIVertex>& vertices) {
  if (!enabled() || vertices.empty()) return;
  auto coord = [this](const engine::ui::UIVertex& v) { return GradientType == Type::Vertical ? v.position.y : v.position.x; };
  float lo = coord(vertices[0]), hi = lo;
  for (const auto& v : vertices) {
    lo = std::min(lo, coord(v));
    hi = std::max(hi, coord(v));
  }
  const float span = hi - lo;
  for (auto& v : vertices) {
    // With Offset 0.25, a vertex halfway up gets 0.5 - 0.25 = 0.25. Results outside 0 to 1 are
    // clamped in ColorAt.
    const float t = span > 0.0f ? (coord(v) - lo) / span - Offset : 1.0f - Offset;
    const Color32 c = ColorAt(t);
    const float fade = v.color.a;  // the graphic's own alpha and fades stay
    v.color = glm::vec4(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f * fade);
  }
}
