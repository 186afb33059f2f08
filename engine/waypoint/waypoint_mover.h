// engine/waypoint: moves an object along a path: the ordered direct children
// of a path node (a vehicle's trip out of its garage and back).
//
//   auto* mover = truck->GetComponent<engine::WaypointMover>();
//   mover->SetPath(garage->Find("Waypoint/Left"));   // back to the first waypoint
//   mover->speed = 8;
//   mover->OnArrived = [] { ... };                   // at the last waypoint (or the first, reversed)
//   mover->StartMove();
//   ... mover->Reverse(); mover->StartMove();            // the same way home
//
// Rules: the mover advances in phase 4 of the frame, after navigation and
// before the tweens, with the scaled frame time; it turns its object to
// face the way it goes (about the vertical axis). Waypoints are read when
// reached, so a moved or destroyed waypoint is followed as it is then (a
// destroyed one is skipped). The path does not loop: at its end the mover
// stops and calls OnArrived once. Setting a path stops the mover and puts
// the current index at the first waypoint.
#pragma once

#include <functional>

#include "engine/properties/configurable.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {

class WaypointMover : public Component, public Configurable {
 public:
  float speed = 8.0f;
  std::function<void()> OnArrived;

  void Configure(const ComponentDesc& spec) override;
  void Awake() override;
  void OnDestroy() override;

  void SetPath(ObjectHandle pathNode);
  ObjectHandle path() const { return path_; }
  void StartMove();
  void Stop() { moving_ = false; }
  // Turns the direction round; the waypoint just passed becomes the next one.
  void Reverse();
  bool reversed() const { return step_ < 0; }
  bool moving() const { return moving_; }
  // The waypoint it is heading for (or stopped at).
  int currentIndex() const { return index_; }
  int count() const;

  // Phase 4.
  static void AdvanceAll(float dt);
  static void ResetAll();

 private:
  void Advance(float dt);
  ObjectHandle path_;
  int index_ = 0;
  int step_ = 1;
  bool moving_ = false;
};

}  // namespace engine
