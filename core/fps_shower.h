// The frame-rate overlay: frames per unscaled second, measured over windows
// of one second. The window draws LabelText() in LabelRect() with LabelColor
// at FontSize when the on-screen log switch is on.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/geometry/rect.h"
#include "engine/scene/component.h"

class FpsShower : public engine::Component {
 public:
  static constexpr int FontSize = 40;
  static constexpr glm::vec4 LabelColor{1.0f, 0.5f, 0.0f, 1.0f};

  void Start() override { timePassed = 0; }
  void Update() override;

  std::string LabelText() const;
  static engine::Rect LabelRect(float screenWidth) { return {screenWidth / 2 - 40, 0, 200, 200}; }

  float fpsMeasuringDelta = 1.0f;
  float timePassed = 0;
  int m_FrameCount = 0;
  float m_FPS = 0;
};
