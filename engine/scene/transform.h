// engine/scene: the local placement of a scene object (position, rotation,
// scale relative to its parent). Written freely; an object's world matrix
// is remade when it finds these values, or its parent's, changed.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

struct Transform {
  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale{1.0f};

  glm::mat4 LocalMatrix() const;
  bool operator==(const Transform&) const = default;
};

// Euler angles in degrees (x, then y, then z as the engine applies them: z,
// x, y order like most editors) to a rotation and back.
glm::quat EulerDegrees(const glm::vec3& degrees);
glm::vec3 ToEulerDegrees(const glm::quat& rotation);

}  // namespace engine
