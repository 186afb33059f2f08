#include "engine/ui/image.h"

#include "engine/templates/property_parse.h"

namespace engine::ui {

void Image::Configure(const ComponentSpec& spec) {
  const auto& p = spec.properties;
  sprite = props::String(p, "sprite", sprite);
  color = props::Vec4(p, "color", color);
  const std::string method = props::String(p, "fillMethod", "");
  if (method == "Horizontal") fillMethod = FillMethod::Horizontal;
  else if (method == "Vertical") fillMethod = FillMethod::Vertical;
  else if (method == "Radial360") fillMethod = FillMethod::Radial360;
  SetFillAmount(props::Float(p, "fillAmount", fillAmount));
  raycastTarget = props::Bool(p, "raycastTarget", raycastTarget);
}

}  // namespace engine::ui
