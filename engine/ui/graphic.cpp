/*
 * Multiplies a graphic's colour layers into the one to draw, and reads its base settings.
 */
#include "engine/ui/graphic.h"

#include "engine/properties/property_parse.h"
#include "engine/ui/canvas_group.h"

namespace engine::ui {

glm::vec4 Graphic::DrawColor() const {
  // Works on a copy; the groups scale only its alpha.
  glm::vec4 c = color * fadeColor;
  c.a *= CanvasGroup::EffectiveAlpha(object());
  return c;
}

void Graphic::ConfigureGraphic(const ComponentDesc& spec) {
  color = props::Vec4(spec.properties, "color", color);
  raycastTarget = props::Bool(spec.properties, "raycastTarget", raycastTarget);
}

}  // namespace engine::ui
