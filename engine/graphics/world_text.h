// engine/graphics: a label in the world (a task board's number, a name),
// drawn by the window at its object's projected position, centred, at a
// fixed screen size. Data only; headless runs ignore it.
//
//   <component type="WorldText" text="12" fontSize="28" color="1 1 1 1"/>
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/properties/configurable.h"
#include "engine/scene/component.h"

namespace engine {

class WorldText : public Component, public Configurable {
 public:
  std::string text;
  int fontSize = 28;  // canvas units
  glm::vec4 color{1.0f};

  void Configure(const ComponentDesc& spec) override;
};

}  // namespace engine
