/*
 * Counts frames and unscaled time, and refreshes the rate once the window is exceeded; until then
 * the label keeps the previous reading.
 */
#include "core/fps_shower.h"

#include "engine/time/time.h"

void FpsShower::Update() {
  m_FrameCount += 1;
  timePassed += engine::Time::unscaledDeltaTime();
  if (timePassed > fpsMeasuringDelta) {
    m_FPS = static_cast<float>(m_FrameCount) / timePassed;
    timePassed = 0;
    m_FrameCount = 0;
  }
}

std::string FpsShower::LabelText() const { return "FPS: " + std::to_string(static_cast<int>(m_FPS)); }
