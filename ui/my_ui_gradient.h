// A two-colour gradient over a UI graphic's vertices: the lowest (bottom,
// or left) get EndColor, the highest (top, or right) StartColor; a positive
// Offset moves every vertex towards the end colour. Placed on templates:
//
//   <component type="MyUIGradient" GradientType="Vertical" Offset="0"
//              StartColor="1 1 1 1" EndColor="0 0 0 1"/>
//
// A mesh whose vertices all share one coordinate (zero span) takes the start
// colour. The graphic's fade (alpha) still applies on top.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/templates/component_registry.h"
#include "engine/ui/mesh_modifier.h"

class MyUIGradient : public engine::Component, public engine::Configurable, public engine::ui::IMeshModifier {
 public:
  enum class Type { Vertical = 0, Horizontal = 1 };
  // 8-bit RGBA.
  struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Color32&) const = default;
  };

  Type GradientType = Type::Vertical;
  float Offset = 0.0f;
  void GradientStartColor(Color32 c) { StartColor = c; }
  void GradientEndColor(Color32 c) { EndColor = c; }

  void Configure(const engine::ComponentDesc& spec) override;
  void ModifyMesh(std::vector<engine::ui::UIVertex>& vertices) override;

  // lerp(EndColor, StartColor, t), each channel a + (b - a) * t truncated.
  Color32 ColorAt(float t) const;

 private:
  Color32 StartColor{255, 255, 255, 255};
  Color32 EndColor{0, 0, 0, 255};
};
