// engine/scene: the local placement of a scene object (position, rotation,
// scale relative to its parent). World values are derived on request by
// walking the parents; nothing is cached, so there is nothing to go stale.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

struct Transform {
  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale{1.0f};

  glm::mat4 LocalMatrix() const;
};

// Euler angles in degrees (x, then y, then z as the engine applies them: z,
// x, y order like most editors) to a rotation and back.
glm::quat EulerDegrees(const glm::vec3& degrees);
glm::vec3 ToEulerDegrees(const glm::quat& rotation);

}  // namespace engine
