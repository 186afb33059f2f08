// engine/physics: rays against the box colliders of active objects.
//
//   auto hits = engine::Physics::RaycastAll(ray, 600.0f);   // nearest first
//   for (auto& h : hits) if (h.object->tag() == "Building") ...
//
// A box collider is its `center`/`size` box in its object's space, so it
// turns and scales with the object. Disabled colliders and inactive objects
// are never hit. A ray starting inside a box hits it at distance 0.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/camera/camera.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/handle.h"

namespace engine {

struct RaycastHit {
  ObjectHandle object;
  BoxCollider* collider = nullptr;
  float distance = 0;
  glm::vec3 point{0.0f};
};

class Physics {
 public:
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance);
  // Ray against one box; false when it misses within maxDistance.
  static bool Intersect(const Ray& ray, const BoxCollider& box, float maxDistance, RaycastHit& hit);
};

}  // namespace engine
