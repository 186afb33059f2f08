/*
 * Lets a camera's render target find the images showing it: each image registers on construction
 * and matches by name.
 */
#include "engine/ui/raw_image.h"

#include "engine/properties/property_parse.h"
#include "engine/scene/object.h"

namespace engine::ui {

RawImage::RawImage() { RenderTargets::Track(this, true); }
RawImage::~RawImage() { RenderTargets::Track(this, false); }

bool RawImage::ShowsTarget(const std::string& name) const {
  // Tracking lasts from construction to destruction, so a disabled image must be ruled out here.
  return texture == name && isActiveAndEnabled() && !object().destroyed();
}

void RawImage::Configure(const ComponentDesc& spec) {
  ConfigureGraphic(spec);
  texture = props::String(spec.properties, "texture", texture);
  uvRect = props::Vec4(spec.properties, "uvRect", uvRect);
}

}  // namespace engine::ui
