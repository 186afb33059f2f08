// engine/ui: the rectangle of a UI object inside its parent's rectangle.
//
// Anchors are fractions of the parent rect, the pivot a fraction of this
// rect; `anchoredPosition` places the pivot relative to the anchor point and
// `sizeDelta` adds to the anchored size. Units are canvas units of the
// 750x1334 reference canvas.
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/templates/component_registry.h"

namespace engine::ui {

class RectTransform : public Component, public Configurable {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f, 100.0f};

  void Configure(const ComponentSpec& spec) override;
};

}  // namespace engine::ui
