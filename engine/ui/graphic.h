// engine/ui: the base of everything drawn on a canvas (image, raw image,
// text) and of what a pointer can hit.
//
// Rules:
// - `color` is the graphic's own colour; `fadeColor` is the multiplier that
//   controls put on it (a button's tint, a toggle's check mark); canvas
//   groups multiply their alpha on top. `DrawColor()` is the product.
// - Only graphics with `raycastTarget` are hit by pointers, and only where
//   their rect is (engine/ui/event_system.h). Decorative graphics turn it off.
#pragma once

#include <glm/glm.hpp>

#include "engine/properties/configurable.h"
#include "engine/scene/component.h"

namespace engine::ui {

class Graphic : public Component {
 public:
  glm::vec4 color{1.0f};
  glm::vec4 fadeColor{1.0f};
  bool raycastTarget = true;

  // Colour times fade colour times the alpha of the enclosing canvas groups.
  glm::vec4 DrawColor() const;
  void SetAlpha(float a) { color.a = a; }

 protected:
  // Reads `color` and `raycastTarget`.
  void ConfigureGraphic(const ComponentDesc& spec);
};

}  // namespace engine::ui
