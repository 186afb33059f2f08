/*
 * Builds a local matrix that scales first, then rotates, then translates, and converts rotations
 * from Euler degrees and back.
 */
#include "engine/scene/transform.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::mat4 Transform::LocalMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
  m *= glm::mat4_cast(localRotation);
  m = glm::scale(m, localScale);
  return m;
}

glm::quat EulerDegrees(const glm::vec3& d) {
  const glm::vec3 r = glm::radians(d);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

glm::vec3 ToEulerDegrees(const glm::quat& q) {
  // Inverse of y * x * z.
  const glm::mat3 m = glm::mat3_cast(q);
  // Rounding can push this entry just past 1, where asin would give NaN.
  float x = std::asin(glm::clamp(-m[2][1], -1.0f, 1.0f));
  float y, z;
  // Near x = 90 or -90 the y and z turns share an axis, so z becomes 0 and y carries both: (90,
  // 30, 10) reads back as (90, 20, 0).
  if (std::abs(m[2][1]) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  glm::vec3 e = glm::degrees(glm::vec3(x, y, z));
  // Negative angles move up a full turn: -30 becomes 330.
  for (int i = 0; i < 3; ++i)
    if (e[i] < 0) e[i] += 360.0f;
  return e;
}

}  // namespace engine
