// engine/light: a light on a scene object. The game changes its intensity
// (the day light); the window front end reads it when it shades the world.
//
//   <component type="Light" intensity="0.8" color="1 0.95 0.9"/>
#pragma once

#include <glm/glm.hpp>

#include "engine/properties/configurable.h"
#include "engine/scene/component.h"

namespace engine {

class Light : public Component, public Configurable {
 public:
  float intensity = 1.0f;
  glm::vec3 color{1.0f};

  void Configure(const ComponentDesc& spec) override;
};

}  // namespace engine
