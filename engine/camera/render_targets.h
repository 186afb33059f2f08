// engine/camera: cameras that draw into a named texture instead of the
// screen, and the raw images that show such a texture.
//
//   <component type="Camera" targetTexture="RaidCamera" .../>        // fills "RaidCamera"
//   <component type="RawImage" texture="RaidCamera"/>                 // shows it on the canvas
//   for (const auto& t : engine::RenderTargets::Shown()) draw(t.camera, t.name);   // the window
//   engine::RenderTargets::DrawCount("RaidCamera");                    // frames it was rendered
//
// Rules: a target is rendered in a frame when an active, enabled camera
// fills it and an active raw image shows it; the window draws it before the
// canvas, and every frame step counts it, so a headless run can tell what a
// player would have seen. With two cameras on one name the first in scene
// made wins. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Camera;

// What shows a target on the canvas (the UI's raw image): it tells whether
// it shows the named texture now (active, enabled, not destroyed).
class RenderTargetView {
 public:
  virtual bool ShowsTarget(const std::string& name) const = 0;

 protected:
  ~RenderTargetView() = default;
};

class RenderTargets {
 public:
  struct Target {
    std::string name;
    const Camera* camera = nullptr;
  };
  static std::vector<Target> Shown();
  static std::uint64_t DrawCount(const std::string& name);
  // The frame step's count of the targets shown this frame.
  static void CountFrame();
  static void Reset();

  // Cameras and views enter and leave the bookkeeping as they are made and
  // destroyed.
  static void Track(const Camera* camera, bool alive);
  static void Track(const RenderTargetView* view, bool alive);
};

}  // namespace engine
