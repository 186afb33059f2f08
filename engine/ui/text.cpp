#include "engine/ui/text.h"

#include "engine/templates/property_parse.h"

namespace engine::ui {

void Text::Configure(const ComponentSpec& spec) {
  const auto& p = spec.properties;
  text = props::String(p, "text", text);
  color = props::Vec4(p, "color", color);
  fontSize = static_cast<int>(props::Int(p, "fontSize", fontSize));
  raycastTarget = props::Bool(p, "raycastTarget", raycastTarget);
}

}  // namespace engine::ui
