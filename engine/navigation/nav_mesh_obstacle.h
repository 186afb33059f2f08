// engine/navigation: a box that the navigation mesh keeps clear (walls,
// furniture that characters walk round).
//
//   <component type="NavMeshObstacle" center="0 1.75 0" size="16 3.5 0.4"/>
//
// The box is in the object's space; the bake takes its world bounds (axis
// aligned), so it is meant for objects that are not turned. Obstacles only
// count at the next bake (Navigation::BakeFromScene).
#pragma once

#include <glm/glm.hpp>

#include "engine/properties/configurable.h"
#include "engine/scene/component.h"

namespace engine {

class NavMeshObstacle : public Component, public Configurable {
 public:
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};

  void Configure(const ComponentDesc& spec) override;
};

}  // namespace engine
