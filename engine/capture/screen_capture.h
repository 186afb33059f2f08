// engine/capture: writing what the screen shows, or a rectangle of it, to a
// PNG file (the shares of a screenshot).
//
//   engine::GetScreenCapture().Capture(path, nullptr);          // whole screen
//   engine::Rect area{10, 20, 300, 200};                        // screen points
//   engine::GetScreenCapture().Capture(path, &area);
//
// Rectangles are in screen points (bottom-left origin, y up), clipped to the
// screen; an empty one writes nothing. The headless capture has no picture:
// it writes an opaque black PNG of the screen's (or the rectangle's) size in
// pixels, so a share still runs its whole course. The window installs a
// capture that reads its last presented frame. Main thread only; the parent
// folder of `path` must exist. False (logged) when nothing was written.
#pragma once

#include <memory>
#include <string>

#include "engine/geometry/rect.h"

namespace engine {

class ScreenCapture {
 public:
  virtual ~ScreenCapture() = default;
  virtual bool Capture(const std::string& path, const Rect* area) = 0;
};

// The installed capture; the headless one until another is installed.
ScreenCapture& GetScreenCapture();
// nullptr installs the headless capture.
void InstallScreenCapture(std::unique_ptr<ScreenCapture> capture);

// The rectangle in whole screen pixels, clipped to the screen.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
};
PixelRect ClipToScreen(const Rect& area);

}  // namespace engine
