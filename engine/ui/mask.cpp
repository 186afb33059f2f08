/*
 * Loads the mask's one setting, with the current value as the default.
 */
#include "engine/ui/mask.h"

#include "engine/properties/property_parse.h"

namespace engine::ui {

void Mask::Configure(const ComponentDesc& spec) {
  showMaskGraphic = props::Bool(spec.properties, "showMaskGraphic", showMaskGraphic);
}

}  // namespace engine::ui
