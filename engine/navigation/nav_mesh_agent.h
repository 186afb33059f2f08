// engine/navigation: the navigation agent of a character's body.
//
//   auto* agent = body->GetComponent<engine::NavMeshAgent>();
//   agent->Warp(spawnPoint);                 // placed there, no walk
//   agent->SetSpeed(3.5f);
//   agent->SetDestination(target);           // pathPending() until the next navigation step
//   bool walking = agent->pathPending() || agent->remainingDistance() > agent->stoppingDistance();
//   agent->SetEnabled(false);                // stands still, leaves the crowd; the object is free
//                                            // to be moved by tweens or parented
//
// Rules:
// - The agent walks only while it is enabled and its object is active; on
//   being switched on again it starts from wherever its object is then and
//   waits for a new destination.
// - A destination given while the agent is off is kept and is what
//   `destination()` answers; it is walked to only when set again.
// - Speed 0 keeps the agent where it is.
// - The avoidance priority (0 most important .. 99) is kept for callers;
//   the crowd gives every agent the same weight.
#pragma once

#include <glm/glm.hpp>

#include "engine/properties/configurable.h"
#include "engine/scene/component.h"

namespace engine {

class Navigation;
class NavigationAccess;

class NavMeshAgent : public Component, public Configurable {
 public:
  void Configure(const ComponentDesc& spec) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void SetDestination(const glm::vec3& target);
  // The point walked to (the mesh point nearest to the one asked for, once
  // the walk has been planned).
  glm::vec3 destination() const { return destination_; }
  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed < 0 ? 0 : speed; }
  float stoppingDistance() const { return stoppingDistance_; }
  void SetStoppingDistance(float d) { stoppingDistance_ = d < 0 ? 0 : d; }
  // Along the planned path, to the destination; 0 when it has none.
  float remainingDistance() const { return remaining_; }
  // From SetDestination until the navigation step that plans the walk.
  bool pathPending() const { return pathPending_; }
  bool hasPath() const { return walking_; }
  glm::vec3 velocity() const { return velocity_; }
  // Puts the agent (and its object) at a point without walking.
  void Warp(const glm::vec3& position);
  int avoidancePriority() const { return avoidancePriority_; }
  void SetAvoidancePriority(int p) { avoidancePriority_ = p < 0 ? 0 : (p > 99 ? 99 : p); }
  float radius() const { return radius_; }
  float height() const { return height_; }
  float acceleration() const { return acceleration_; }

 private:
  friend class Navigation;
  friend class NavigationAccess;
  float speed_ = 3.5f;
  float stoppingDistance_ = 0.0f;
  float radius_ = 0.4f;
  float height_ = 2.0f;
  float acceleration_ = 40.0f;
  int avoidancePriority_ = 50;
  glm::vec3 destination_{0.0f};
  glm::vec3 velocity_{0.0f};
  glm::vec3 coasted_{0.0f};  // moved since the last crowd step
  glm::vec2 facing_{0.0f};   // the heading last turned to (x, z)
  float remaining_ = 0.0f;
  bool pathPending_ = false;
  bool requested_ = false;   // a destination waits for the next step
  bool walking_ = false;     // a walk is under way
  bool warped_ = false;      // re-enter the crowd at the object's position
  int crowdIndex_ = -1;
  float stuckTime_ = 0.0f;
  float bestRemaining_ = 1e30f;
};

}  // namespace engine
