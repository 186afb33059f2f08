#include "engine/camera/camera.h"

#include "engine/templates/property_parse.h"

namespace engine {

void Camera::Configure(const ComponentSpec& spec) {
  const auto& p = spec.properties;
  orthographic = props::Bool(p, "orthographic", orthographic);
  orthographicSize = props::Float(p, "orthographicSize", orthographicSize);
  nearClip = props::Float(p, "near", nearClip);
  farClip = props::Float(p, "far", farClip);
  depth = static_cast<int>(props::Int(p, "depth", depth));
}

}  // namespace engine
