/*
 * Creates the base body, then disables its nav agent if there is one; a failed base creation
 * returns false.
 */
#include "simulation/worker.h"

#include "engine/navigation/nav_mesh_agent.h"

bool CWorker::CreatePlayer(engine::ObjectHandle SpawnPointTransform, int BuildingID) {
  if (!CPlayerBase::CreatePlayer(SpawnPointTransform, BuildingID)) return false;
  if (engine::NavMeshAgent* agent = PlayerNavMeshAgent()) agent->SetEnabled(false);
  return true;
}
