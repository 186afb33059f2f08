#include "engine/capture/screen_capture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/formats/png_write.h"
#include "engine/log/log.h"
#include "engine/screen/screen.h"

namespace engine {

namespace {

class HeadlessCapture final : public ScreenCapture {
 public:
  bool Capture(const std::string& path, const Rect* area) override {
    PixelRect r{0, 0, Screen::width(), Screen::height()};
    if (area) r = ClipToScreen(*area);
    if (r.width <= 0 || r.height <= 0) {
      Log::Error("screen capture of an empty rectangle: nothing written to " + path);
      return false;
    }
    // Widening before multiplying keeps the byte count from overflowing int.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height) * 4, 0);
    // Alpha is every fourth byte: 3, 7, 11 and so on.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return WritePngRgba(path, r.width, r.height, rgba);
  }
};

// The pointer is never null, which GetScreenCapture relies on; replacing the capture invalidates
// references handed out earlier.
std::unique_ptr<ScreenCapture>& Installed() {
  static std::unique_ptr<ScreenCapture> capture = std::make_unique<HeadlessCapture>();
  return capture;
}

}  // namespace

ScreenCapture& GetScreenCapture() { return *Installed(); }

void InstallScreenCapture(std::unique_ptr<ScreenCapture> capture) {
  Installed() = capture ? std::move(capture) : std::make_unique<HeadlessCapture>();
}

// Edges round outwards: 10.2 to 20.5 becomes 10 to 21, width 11. An area wholly off screen has
// both edges clamped to the same border, giving size 0.
PixelRect ClipToScreen(const Rect& area) {
  const float x0 = std::clamp(std::floor(area.xMin()), 0.0f, static_cast<float>(Screen::width()));
  const float y0 = std::clamp(std::floor(area.yMin()), 0.0f, static_cast<float>(Screen::height()));
  const float x1 = std::clamp(std::ceil(area.xMax()), 0.0f, static_cast<float>(Screen::width()));
  const float y1 = std::clamp(std::ceil(area.yMax()), 0.0f, static_cast<float>(Screen::height()));
  return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

}  // namespace engine
