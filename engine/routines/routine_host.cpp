/*
 * Forwards a component's routine calls to the current world's scheduler, naming the component as
 * host so StopAllRoutines finds them.
 */
#include "engine/routines/routine_host.h"

namespace engine {

RoutineHandle RoutineHost::StartRoutine(Routine routine) {
  return RoutineScheduler::Get().Start(this, std::move(routine));
}

void RoutineHost::StopRoutine(RoutineHandle handle) { RoutineScheduler::Get().Stop(handle); }

void RoutineHost::StopAllRoutines() { RoutineScheduler::Get().StopAll(this); }

}  // namespace engine
