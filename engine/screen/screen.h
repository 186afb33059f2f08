// engine/screen: the size of the screen in pixels. Headless it is the
// reference canvas (750x1334), so screen and canvas points coincide; the
// window sets its drawable size. Screen points have their origin at the
// bottom-left corner, y up.
#pragma once

#include <glm/glm.hpp>

namespace engine {

// The portrait reference canvas every UI layout, pointer and headless screen
// is measured in.
inline constexpr glm::vec2 kReferenceCanvasSize{750.0f, 1334.0f};

class Screen {
 public:
  static int width();
  static int height();
  static void SetSize(int width, int height);
  static void Reset();
};

}  // namespace engine
