#include "engine/ui/canvas.h"

#include "engine/templates/property_parse.h"

namespace engine::ui {

void Canvas::Configure(const ComponentSpec& spec) {
  referenceResolution = props::Vec2(spec.properties, "referenceResolution", referenceResolution);
  sortingOrder = static_cast<int>(props::Int(spec.properties, "sortingOrder", sortingOrder));
}

}  // namespace engine::ui
