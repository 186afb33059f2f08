/*
 * Loads an image's sprite and fill settings on top of the shared graphic ones, with each current
 * value as the default.
 */
#include "engine/ui/image.h"

#include "engine/properties/property_parse.h"

namespace engine::ui {

void Image::Configure(const ComponentDesc& spec) {
  const auto& p = spec.properties;
  ConfigureGraphic(spec);
  sprite = props::String(p, "sprite", sprite);
  // An empty or unknown name matches no branch, so the current method stays.
  const std::string method = props::String(p, "fillMethod", "");
  if (method == "Horizontal") fillMethod = FillMethod::Horizontal;
  else if (method == "Vertical") fillMethod = FillMethod::Vertical;
  else if (method == "Radial90") fillMethod = FillMethod::Radial90;
  else if (method == "Radial180") fillMethod = FillMethod::Radial180;
  else if (method == "Radial360") fillMethod = FillMethod::Radial360;
  // Goes through the setter, so 1.5 is stored as 1.
  SetFillAmount(props::Float(p, "fillAmount", fillAmount));
  fillOrigin = static_cast<int>(props::Int(p, "fillOrigin", fillOrigin));
  fillClockwise = props::Bool(p, "fillClockwise", fillClockwise);
}

}  // namespace engine::ui
