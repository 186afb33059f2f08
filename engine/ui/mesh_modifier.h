// engine/ui: mesh effects. A component on a graphic's object that implements
// IMeshModifier sees the graphic's vertices each time it is drawn and may
// recolour them (a gradient, say).
//
//   class Tint : public engine::Component, public engine::ui::IMeshModifier {
//     void ModifyMesh(std::vector<engine::ui::UIVertex>& v) override { for (auto& x : v) x.color.r = 1; }
//   };
//
// Positions are in the graphic's own rect space (pivot at the origin);
// colours are 0..1 and start as the graphic's draw colour. Only enabled
// components are asked. Images and raw images are drawn this way.
#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace engine::ui {

struct UIVertex {
  glm::vec2 position{0.0f};
  glm::vec4 color{1.0f};
};

struct IMeshModifier {
  virtual ~IMeshModifier() = default;
  virtual void ModifyMesh(std::vector<UIVertex>& vertices) = 0;
};

}  // namespace engine::ui
