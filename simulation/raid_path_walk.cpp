/*
 * Moves an object along a path's children by one step per frame, looking up both handles afresh
 * each time because either object may vanish between frames.
 */
#include "simulation/raid_path_walk.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/object.h"
#include "engine/time/time.h"

engine::Routine WalkPath(engine::ObjectHandle walker, engine::ObjectHandle path, float speed,
                         std::function<void()> onStep, float maxSeconds) {
  float spent = 0.0f;
  std::size_t next = 0;
  while (spent < maxSeconds) {
    engine::Object* w = walker.Get();
    engine::Object* p = path.Get();
    if (!w || !p || next >= p->childCount()) break;
    engine::Object* point = p->child(next);
    if (!point) break;
    const float dt = engine::Time::deltaTime();
    spent += dt;
    const glm::vec3 at = w->position();
    const glm::vec3 to = point->position();
    const glm::vec3 d = to - at;
    const float left = glm::length(d);
    const float step = speed * dt;
    // A step that would overshoot lands on the point and drops the rest: with a step of 4 and 1
    // left, it moves 1.
    if (left <= step || left < 1e-4f) {
      w->SetPosition(to);
      ++next;
    } else {
      w->SetPosition(at + d * (step / left));
      // Face the way it goes (turning about the vertical axis only).
      const glm::vec3 flat(d.x, 0.0f, d.z);
      // quatLookAt aims local -Z by default; the negated direction turns +Z forward.
      if (glm::length(flat) > 1e-4f) w->SetRotation(glm::quatLookAt(-glm::normalize(flat), glm::vec3(0, 1, 0)));
    }
    if (onStep) onStep();
    co_await engine::NextFrame();
  }
}
