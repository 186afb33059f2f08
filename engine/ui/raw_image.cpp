#include "engine/ui/raw_image.h"

#include "engine/templates/property_parse.h"

namespace engine::ui {

void RawImage::Configure(const ComponentSpec& spec) {
  ConfigureGraphic(spec);
  texture = props::String(spec.properties, "texture", texture);
  uvRect = props::Vec4(spec.properties, "uvRect", uvRect);
}

}  // namespace engine::ui
