/*
 * Moves objects along the children of a path node by spending a distance budget each frame. Awake
 * and OnDestroy keep the list of live movers that AdvanceAll steps through. SetPath, StartMove and
 * Reverse only change the index, step and moving flag, which Advance then acts on.
 */
#include "engine/waypoint/waypoint_mover.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/properties/property_parse.h"
#include "engine/scene/object.h"

namespace engine {
namespace {
std::vector<WaypointMover*>& Movers() {
  static std::vector<WaypointMover*> m;
  return m;
}
}  // namespace

void WaypointMover::Configure(const ComponentDesc& spec) { speed = props::Float(spec.properties, "speed", speed); }
void WaypointMover::Awake() { Movers().push_back(this); }
void WaypointMover::OnDestroy() { std::erase(Movers(), this); }

void WaypointMover::SetPath(ObjectHandle pathNode) {
  path_ = pathNode;
  index_ = 0;
  step_ = 1;
  moving_ = false;
}

void WaypointMover::StartMove() {
  if (count() > 0) moving_ = true;
}

void WaypointMover::Reverse() {
  step_ = -step_;
  const int n = count();
  if (n == 0) return;
  // With 4 waypoints, a finished forward trip stands at 3 and reverses to 2. Reversing forward
  // travel that still heads for 0 gives -1, clamped to 0.
  index_ = std::clamp(index_ + step_, 0, n - 1);
}

int WaypointMover::count() const {
  const Object* p = path_.Get();
  return p ? static_cast<int>(p->childCount()) : 0;
}

void WaypointMover::Advance(float dt) {
  if (!moving_ || !isActiveAndEnabled()) return;
  Object* p = path_.Get();
  if (!p) {
    moving_ = false;
    return;
  }
  // At speed 8 and dt 0.5 the budget is 4: a waypoint 1 away is reached and the other 3 go towards
  // the next.
  float budget = speed * dt;
  while (budget > 0 && moving_) {
    const int n = static_cast<int>(p->childCount());
    if (index_ < 0 || index_ >= n) {
      moving_ = false;
      break;
    }
    Object* wp = p->child(static_cast<std::size_t>(index_));
    const bool last = (step_ > 0 && index_ == n - 1) || (step_ < 0 && index_ == 0);
    if (wp) {
      const glm::vec3 pos = object().position();
      const glm::vec3 to = wp->position() - pos;
      const float dist = glm::length(to);
      if (dist > 1e-4f) {
        const glm::vec2 flat(to.x, to.z);
        // A purely vertical leg has no heading, so the old rotation stays.
        if (glm::length(flat) > 1e-4f)
          object().SetRotation(glm::angleAxis(std::atan2(flat.x, flat.y), glm::vec3(0, 1, 0)));
      }
      if (dist > budget) {
        object().SetPosition(pos + to / dist * budget);
        break;
      }
      object().SetPosition(wp->position());
      budget -= dist;
    }
    if (last) {
      moving_ = false;
      if (OnArrived) {
        // Run from a copy, as the callback may replace OnArrived. The mover has already stopped,
        // so a StartMove made inside it holds and takes effect at the next advance.
        auto done = OnArrived;
        done();
      }
      break;
    }
    index_ += step_;
  }
}

void WaypointMover::AdvanceAll(float dt) {
  // A copy, as an advance may end or add one; the buffer is kept.
  static std::vector<WaypointMover*> movers;
  movers.assign(Movers().begin(), Movers().end());
  for (WaypointMover* m : movers)
    if (std::find(Movers().begin(), Movers().end(), m) != Movers().end()) m->Advance(dt);
}

void WaypointMover::ResetAll() { Movers().clear(); }

}  // namespace engine
