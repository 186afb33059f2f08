// engine/ui: an image: a sprite or a solid colour, optionally filled.
//
// `fillAmount` (0..1) cuts the image by `fillMethod`; `raycastTarget` makes
// it a target of pointer hits. Sprites are named assets of "ui.resource".
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/templates/component_registry.h"

namespace engine::ui {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Component, public Configurable {
 public:
  std::string sprite;
  glm::vec4 color{1.0f};
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1.0f;
  bool raycastTarget = true;

  void SetFillAmount(float f) { fillAmount = f < 0 ? 0 : (f > 1 ? 1 : f); }
  void Configure(const ComponentSpec& spec) override;
};

}  // namespace engine::ui
