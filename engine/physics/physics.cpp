/*
 * Finds which box colliders a ray hits, nearest first. RaycastAll offers every enabled box on
 * active objects to Intersect, which tests in the box's own space and measures in world space.
 */
#include "engine/physics/physics.h"

#include <algorithm>
#include <limits>

#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace engine {

bool Physics::Intersect(const Ray& ray, const BoxCollider& box, float maxDistance, RaycastHit& hit) {
  const Object& o = box.object();
  const glm::mat4 toWorld = o.WorldMatrix();
  const glm::mat4 toLocal = glm::inverse(toWorld);
  const glm::vec3 lo = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f));
  // With w 0 the translation is left out. The direction is not normalised, so the same t marks the
  // same point in both spaces.
  const glm::vec3 ld = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
  const glm::vec3 bmin = box.center - box.size * 0.5f;
  const glm::vec3 bmax = box.center + box.size * 0.5f;
  // Slab test in local space; t is in units of the local direction, which
  // maps back to world distance through the world-space point.
  float tmin = 0.0f;
  float tmax = std::numeric_limits<float>::max();
  for (int i = 0; i < 3; ++i) {
    if (std::abs(ld[i]) < 1e-12f) {
      // Parallel to this pair of faces: the ray misses unless it already runs between them, and
      // dividing would be meaningless.
      if (lo[i] < bmin[i] || lo[i] > bmax[i]) return false;
      continue;
    }
    float t1 = (bmin[i] - lo[i]) / ld[i];
    float t2 = (bmax[i] - lo[i]) / ld[i];
    // From 2 along -1 through a slab of -0.5 to 0.5, t1 is 2.5 and t2 is 1.5; swapping makes t1
    // the entry.
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  const glm::vec3 worldPoint = glm::vec3(toWorld * glm::vec4(lo + ld * tmin, 1.0f));
  const float distance = glm::length(worldPoint - ray.origin);
  if (distance > maxDistance) return false;
  hit.object = o.handle();
  hit.collider = const_cast<BoxCollider*>(&box);
  hit.distance = distance;
  hit.point = worldPoint;
  return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance) {
  std::vector<RaycastHit> hits;
  World::Get().ForEachActive([&](Object& o) {
    for (auto* box : o.GetComponents<BoxCollider>()) {
      RaycastHit hit;
      if (box->enabled() && Intersect(ray, *box, maxDistance, hit)) hits.push_back(hit);
    }
  });
  // Stable, so hits at equal distance keep the order in which they were visited.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

}  // namespace engine
