/*
 * Reads a light's intensity and color from its component's properties, passing in the current
 * values.
 */
#include "engine/light/light.h"

#include "engine/properties/property_parse.h"

namespace engine {

void Light::Configure(const ComponentDesc& spec) {
  intensity = props::Float(spec.properties, "intensity", intensity);
  color = props::Vec3(spec.properties, "color", color);
}

}  // namespace engine
