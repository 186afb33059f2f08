// engine/physics: an axis-aligned box in its object's space, hit by rays.
#pragma once

#include <glm/glm.hpp>

#include "engine/properties/configurable.h"
#include "engine/scene/component.h"

namespace engine {

class BoxCollider : public Component, public Configurable {
 public:
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};

  void Configure(const ComponentDesc& spec) override;
};

}  // namespace engine
