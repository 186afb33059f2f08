// engine/ui: the root of a UI tree, laid out on the 750x1334 reference
// resolution (portrait) and drawn over the world.
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/templates/component_registry.h"

namespace engine::ui {

class Canvas : public Component, public Configurable {
 public:
  glm::vec2 referenceResolution{750.0f, 1334.0f};
  int sortingOrder = 0;

  void Configure(const ComponentSpec& spec) override;
};

}  // namespace engine::ui
