// engine/tween: easing curves, from progress 0..1 to eased progress.
//
//   float v = engine::EaseValue(engine::Ease::InOutBack, 0.5f);
//
// Rules: every curve maps 0 to 0 and 1 to 1; the "Back" curves overshoot
// (below 0 or above 1 in between). `OutQuad` is the default of new tweens.
#pragma once

#include <string>

namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InBack, OutBack, InOutBack,
};

float EaseValue(Ease ease, float t);

}  // namespace engine
