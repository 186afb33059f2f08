// engine/camera: a camera on a scene object. The world camera is
// orthographic; its size is half the visible height in world units.
#pragma once

#include "engine/scene/component.h"
#include "engine/templates/component_registry.h"

namespace engine {

class Camera : public Component, public Configurable {
 public:
  bool orthographic = true;
  float orthographicSize = 5.0f;
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  int depth = 0;

  void Configure(const ComponentSpec& spec) override;
};

}  // namespace engine
