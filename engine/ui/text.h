// engine/ui: a text label (UTF-8), drawn in the CJK font by the window.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/templates/component_registry.h"

namespace engine::ui {

class Text : public Component, public Configurable {
 public:
  std::string text;
  glm::vec4 color{1.0f};
  int fontSize = 28;
  bool raycastTarget = false;

  void Configure(const ComponentSpec& spec) override;
};

}  // namespace engine::ui
