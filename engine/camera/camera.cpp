/*
 * Converts points between world, viewport and screen space for a camera placed by its scene
 * object. Each conversion combines ViewMatrix, cached per world version of the object, with a
 * projection built anew from the public fields, so a changed field takes effect at once. The
 * screen functions without a size scale by the current Screen size, while the projection uses
 * aspect(), which a texture camera may override. Construction and destruction also enter and
 * remove the camera in RenderTargets.
 */
#include "engine/camera/camera.h"

#include "engine/camera/render_targets.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/properties/property_parse.h"
#include "engine/scene/object.h"
#include "engine/screen/screen.h"

namespace engine {

Camera::Camera() { RenderTargets::Track(this, true); }
// RenderTargets keeps a plain pointer, so it must be dropped here before the camera's memory goes.
Camera::~Camera() { RenderTargets::Track(this, false); }

// The current value is passed as each fallback, so a property absent from the description leaves
// its field unchanged.
void Camera::Configure(const ComponentDesc& spec) {
  const auto& p = spec.properties;
  orthographic = props::Bool(p, "orthographic", orthographic);
  orthographicSize = props::Float(p, "orthographicSize", orthographicSize);
  fieldOfView = props::Float(p, "fieldOfView", fieldOfView);
  nearClip = props::Float(p, "near", nearClip);
  farClip = props::Float(p, "far", farClip);
  depth = static_cast<int>(props::Int(p, "depth", depth));
  targetTexture = props::String(p, "targetTexture", targetTexture);
  targetAspect = props::Float(p, "targetAspect", targetAspect);
}

float Camera::aspect() const {
  // targetAspect counts only together with a target texture; set alone it is ignored.
  if (!targetTexture.empty() && targetAspect > 0.0f) return targetAspect;
  return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

glm::mat4 Camera::ViewMatrix() const {
  // viewVersion_ starts at 0, so a world version of 0 counts as cached and gives the initial
  // identity matrix.
  const std::uint64_t version = object().worldVersion();
  if (version == viewVersion_) return view_;
  // World to camera space with the camera looking down +Z: mirror z so the
  // usual right-handed projection (looking down -Z) applies.
  glm::mat4 cameraToWorld = object().WorldMatrix();
  // Remove scale: a camera's scale never changes what it sees.
  for (int i = 0; i < 3; ++i) {
    glm::vec3 axis(cameraToWorld[i]);
    const float len = glm::length(axis);
    // A zero-length axis is left alone to avoid dividing by zero.
    if (len > 0) cameraToWorld[i] = glm::vec4(axis / len, 0.0f);
  }
  const glm::mat4 flip = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
  // The flip comes after the inverse: a point 5 units ahead ends at view z = -5, which is why the
  // conversions return -view.z as distance.
  view_ = flip * glm::inverse(cameraToWorld);
  viewVersion_ = version;
  return view_;
}

glm::mat4 Camera::ProjectionMatrix() const { return ProjectionMatrix(aspect()); }

// With orthographicSize 5 and aspect 1.6, h is 5 and w is 8, so 16 by 10 units are visible. In
// perspective, fieldOfView is the vertical angle.
glm::mat4 Camera::ProjectionMatrix(float aspectRatio) const {
  if (orthographic) {
    const float h = orthographicSize;
    const float w = h * aspectRatio;
    return glm::ortho(-w, w, -h, h, nearClip, farClip);
  }
  return glm::perspective(glm::radians(fieldOfView), aspectRatio, nearClip, farClip);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
  const glm::vec4 clip = ProjectionMatrix() * view;
  // In perspective, w is 0 for a point in the camera's own plane; dividing by 1 then keeps the
  // result finite. A negative returned z means the point is behind the camera.
  const float w = clip.w == 0 ? 1.0f : clip.w;
  return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -view.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
  // z is the distance in front of the camera.
  const glm::mat4 inv = glm::inverse(ProjectionMatrix() * ViewMatrix());
  const float ndcX = viewport.x * 2.0f - 1.0f, ndcY = viewport.y * 2.0f - 1.0f;
  glm::vec4 nearP = inv * glm::vec4(ndcX, ndcY, -1.0f, 1.0f);
  glm::vec4 farP = inv * glm::vec4(ndcX, ndcY, 1.0f, 1.0f);
  nearP /= nearP.w;
  farP /= farP.w;
  const glm::vec3 dir = glm::normalize(glm::vec3(farP - nearP));
  const glm::vec3 forward = glm::normalize(glm::vec3(object().WorldMatrix()[2]));
  const glm::vec3 camPos = object().position();
  // Move along the ray until the distance along the view axis is z.
  const float along = glm::dot(glm::vec3(nearP) - camPos, forward);
  const float cosA = glm::dot(dir, forward);
  // If nearP is already 0.3 ahead, z is 10 and cosA is 0.8, t is 9.7 / 0.8 = 12.125: slanted rays
  // travel further to reach the same depth.
  const float t = cosA == 0 ? 0.0f : (viewport.z - along) / cosA;
  return glm::vec3(nearP) + dir * t;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  // Through the camera's own aspect: a texture camera's picture is stretched
  // over the screen-sized target, then into the rectangle that shows it.
  const glm::vec3 v = WorldToViewportPoint(world);
  return {v.x * static_cast<float>(Screen::width()), v.y * static_cast<float>(Screen::height()), v.z};
}

// The aspect comes from screenSize alone, ignoring targetAspect; its height must not be 0.
glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const {
  const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
  const glm::vec4 clip = ProjectionMatrix(screenSize.x / screenSize.y) * view;
  const float w = clip.w == 0 ? 1.0f : clip.w;
  return {(clip.x / w + 1.0f) * 0.5f * screenSize.x, (clip.y / w + 1.0f) * 0.5f * screenSize.y, -view.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  return ViewportToWorldPoint(
      {screen.x / static_cast<float>(Screen::width()), screen.y / static_cast<float>(Screen::height()), screen.z});
}

// The ray starts on the unprojected near point, not at the camera's position, so orthographic rays
// are parallel with differing origins.
Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
  const glm::mat4 inv = glm::inverse(ProjectionMatrix() * ViewMatrix());
  const float ndcX = screen.x / Screen::width() * 2.0f - 1.0f;
  const float ndcY = screen.y / Screen::height() * 2.0f - 1.0f;
  glm::vec4 nearP = inv * glm::vec4(ndcX, ndcY, -1.0f, 1.0f);
  glm::vec4 farP = inv * glm::vec4(ndcX, ndcY, 1.0f, 1.0f);
  nearP /= nearP.w;
  farP /= farP.w;
  return {glm::vec3(nearP), glm::normalize(glm::vec3(farP - nearP))};
}

}  // namespace engine
