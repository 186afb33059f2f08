/*
 * Walks a character between randomly picked places in the scene. Configure stores only the paths;
 * Start turns them into object handles, fetches the animator and agent, and launches the Wander
 * routine that uses them.
 */
#include "simulation/npc_controller.h"

#include "engine/animation/animator.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/properties/property_parse.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"

void NpcController::Configure(const engine::ComponentDesc& spec) {
  DayRandNextTargetTime = engine::props::Float(spec.properties, "DayRandNextTargetTime", DayRandNextTargetTime);
  if (auto it = spec.lists.find("TragetList"); it != spec.lists.end())
    for (const auto& item : it->second) targetPaths_.push_back(engine::props::String(item, "path"));
}

void NpcController::Start() {
  for (const std::string& path : targetPaths_)
    if (engine::ObjectHandle h = engine::World::Get().Find(path)) TragetList.push_back(h);
  NpcAnimator = object().GetComponent<engine::Animator>();
  NpcNavMeshAgent = object().GetComponent<engine::NavMeshAgent>();
  if (NpcNavMeshAgent) NpcNavMeshAgent->Warp(object().position());
  routine_ = StartRoutine(Wander());
}

// Wander and its wait condition use this component's members, so the routine must not outlive it.
void NpcController::OnDestroy() { StopAllRoutines(); }

engine::Routine NpcController::Wander() {
  co_await engine::WaitForSeconds(3.0f);
  // Ends the routine for good: targets added after this check are not noticed.
  if (TragetList.empty() || !NpcAnimator || !NpcNavMeshAgent) co_return;
  while (true) {
    const int count = static_cast<int>(TragetList.size());
    const engine::ObjectHandle pick = TragetList[static_cast<std::size_t>(engine::Random::Range(0, count))];
    // A vanished target or the current one costs a second's wait and a new pick. The wait is also
    // what keeps the loop from spinning without a pause when no other place is left.
    if (!pick.IsValid() || pick == CurTarget) {
      co_await engine::WaitForSeconds(1.0f);
      continue;
    }
    CurTarget = pick;
    NpcNavMeshAgent->SetDestination(pick.Get()->position());
    NpcAnimator->SetFloat("Spd", NpcNavMeshAgent->speed());
    // A pending path counts as still walking, since the remaining distance does not yet describe
    // it. A disabled agent ends the wait, which could otherwise last forever.
    auto stopped = engine::WaitUntil([this] {
      return !NpcNavMeshAgent->isActiveAndEnabled() ||
             !(NpcNavMeshAgent->pathPending() || NpcNavMeshAgent->remainingDistance() > NpcNavMeshAgent->stoppingDistance());
    });
    co_await stopped;
    NpcAnimator->SetFloat("Spd", 0.0f);
    co_await engine::WaitForSeconds(DayRandNextTargetTime);
  }
}
