// The characters' born points and each building's entry target.
//
//   auto& paths = CBuildingPathManager::GetInstance();
//   paths.RegisterSpawnPontTransformList();                 // at map load
//   engine::ObjectHandle p = paths.GetRandSpawnPointTransform(true);   // null when none
//
// Born points are the direct children of "BuildingRoot/BornPoint" (outside)
// and "BuildingRoot/BornPointInside" (inside), in child order; registering
// appends, so the teardown empties the lists. Main thread only.
#pragma once

#include <map>
#include <vector>

#include "engine/scene/handle.h"

namespace engine {
class NavMeshAgent;
}

class CBuildingPathManager {
 public:
  static constexpr const char* BornPointName = "BornPoint";
  static constexpr const char* BornPointInsideName = "BornPointInside";

  static CBuildingPathManager& GetInstance();
  // Tests: a fresh manager on the next GetInstance().
  static void ResetInstance();

  void RegisterSpawnPontTransformList();
  // A uniformly drawn point of the inside or outside list; null when empty.
  engine::ObjectHandle GetRandSpawnPointTransform(bool inside) const;
  // Stores or replaces the building's entry target.
  void RegisterBuildingPath(int BuildingID, engine::ObjectHandle target);
  void RemoveBuildingPath(int BuildingID) { BuildingPathDictionary.erase(BuildingID); }
  // Sends the agent to the entry target's child at TargetIndex (the target
  // itself without that child); nothing without agent or target.
  void RegisterPlayerBuildingPathNavMeshAgent(int BuildingID, engine::NavMeshAgent* Agent, int TargetIndex);
  void DestoryBuildingPahtManager();

  std::vector<engine::ObjectHandle> SpawnPointTransformList;
  std::vector<engine::ObjectHandle> SpawnPointInsideMapTransformList;
  std::map<int, engine::ObjectHandle> BuildingPathDictionary;
};
