// An ambient walker of the map scene: wanders between the places listed in
// the scene, pausing at each. No other part of the game talks to it.
//
//   <object name="Walker1">
//     <component type="NavMeshAgent" speed="1.5"/>
//     <component type="Animator"> ... </component>
//     <component type="NpcController" DayRandNextTargetTime="2">
//       <list name="TragetList"><item path="BuildingRoot/WalkerTargets/1"/> ... </list>
//     </component>
//   </object>
//
// Target paths are looked up in the scene when the walker starts (a path
// that finds nothing is left out). It never takes the same place twice in
// a row; with one place it walks there once and then keeps picking.
#pragma once

#include <string>
#include <vector>

#include "engine/routines/routine_host.h"
#include "engine/scene/handle.h"
#include "engine/templates/component_registry.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

class NpcController : public engine::RoutineHost, public engine::Configurable {
 public:
  void Configure(const engine::ComponentDesc& spec) override;
  void Start() override;
  void OnDestroy() override;

  std::vector<engine::ObjectHandle> TragetList;
  float DayRandNextTargetTime = 1.0f;
  engine::Animator* NpcAnimator = nullptr;
  engine::NavMeshAgent* NpcNavMeshAgent = nullptr;
  engine::ObjectHandle CurTarget;

 private:
  engine::Routine Wander();
  std::vector<std::string> targetPaths_;
  engine::RoutineHandle routine_;
};
