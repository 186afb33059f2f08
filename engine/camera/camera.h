// engine/camera: a camera on a scene object.
//
// The camera looks along its object's forward axis (+Z of its rotation),
// with +Y up. The world camera is orthographic: `orthographicSize` is half
// the visible height in world units; the width follows the screen's aspect,
// or, for a camera that fills a texture, `targetAspect` when it is set (the
// width over the height of the rectangle that shows the texture, which is
// stretched into it).
//
//   auto* cam = mainCamera->GetComponent<engine::Camera>();
//   glm::vec3 s = cam->WorldToScreenPoint(worldPos);   // pixels, z = depth
//   engine::Ray ray = cam->ScreenPointToRay({x, y});
//
// Screen points: pixels from the bottom-left corner (engine/screen).
// Viewport points: 0..1 across the screen, same origin.
#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/properties/configurable.h"
#include "engine/scene/component.h"

namespace engine {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

class Camera : public Component, public Configurable {
 public:
  bool orthographic = true;
  float orthographicSize = 5.0f;
  float fieldOfView = 60.0f;  // degrees, perspective only
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  int depth = 0;
  // Layers drawn (bit per layer); everything by default.
  int cullingMask = -1;
  glm::vec4 backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
  // Draws into this named texture instead of the screen (render_targets.h).
  std::string targetTexture;
  // Width over height of what shows the target; 0: the screen's.
  float targetAspect = 0.0f;

  Camera();
  ~Camera() override;
  void Configure(const ComponentDesc& spec) override;

  float aspect() const;
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix() const;

  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
  // The one world-to-screen conversion: pixels of a screen of the given size
  // (the engine's screen when none is given), z = distance along the view.
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  Ray ScreenPointToRay(const glm::vec2& screen) const;

 private:
  glm::mat4 ProjectionMatrix(float aspectRatio) const;
  // The view is kept until the camera's object moves: indicators convert
  // many points a frame.
  mutable glm::mat4 view_{1.0f};
  mutable std::uint64_t viewVersion_ = 0;
};

}  // namespace engine
