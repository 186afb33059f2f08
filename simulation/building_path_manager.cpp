/*
 * Keeps the scene handles characters need to appear and to walk: born points gathered from
 * children of the map root, and one entry target per building id. Registration fills these
 * containers; the random draw and the agent call only read them, and a target's handle is resolved
 * at the moment an agent is sent. Teardown empties the containers but leaves the manager object
 * itself alive.
 */
#include "simulation/building_path_manager.h"

#include <memory>

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "simulation/game_map_manager.h"

namespace {
std::unique_ptr<CBuildingPathManager>& Instance() {
  static std::unique_ptr<CBuildingPathManager> m;
  return m;
}

void AppendChildren(engine::Object* root, const char* name, std::vector<engine::ObjectHandle>& list) {
  engine::Object* parent = root ? root->Find(name).Get() : nullptr;
  // A missing root or parent leaves the list as it was.
  if (!parent) return;
  for (engine::ObjectHandle child : parent->children()) list.push_back(child);
}
}  // namespace

CBuildingPathManager& CBuildingPathManager::GetInstance() {
  auto& m = Instance();
  if (!m) m = std::make_unique<CBuildingPathManager>();
  return *m;
}

// References taken from an earlier GetInstance() dangle after this, so callers must fetch the
// manager again.
void CBuildingPathManager::ResetInstance() { Instance().reset(); }

void CBuildingPathManager::RegisterSpawnPontTransformList() {
  engine::Object* root = engine::World::Get().Find(CGameMapManager::BuildingRootName).Get();
  AppendChildren(root, BornPointName, SpawnPointTransformList);
  AppendChildren(root, BornPointInsideName, SpawnPointInsideMapTransformList);
}

engine::ObjectHandle CBuildingPathManager::GetRandSpawnPointTransform(bool inside) const {
  const auto& list = inside ? SpawnPointInsideMapTransformList : SpawnPointTransformList;
  if (list.empty()) return {};
  // The upper bound is exclusive: three points draw index 0, 1 or 2.
  return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

void CBuildingPathManager::RegisterBuildingPath(int BuildingID, engine::ObjectHandle target) {
  BuildingPathDictionary[BuildingID] = target;
}

void CBuildingPathManager::RegisterPlayerBuildingPathNavMeshAgent(int BuildingID, engine::NavMeshAgent* Agent,
                                                                  int TargetIndex) {
  auto it = BuildingPathDictionary.find(BuildingID);
  engine::Object* target = it == BuildingPathDictionary.end() ? nullptr : it->second.Get();
  if (!Agent || !target) return;
  // With two children, index 1 picks the second; 2 or -1 falls back to the target itself.
  engine::Object* child =
      TargetIndex >= 0 && static_cast<std::size_t>(TargetIndex) < target->childCount() ? target->child(static_cast<std::size_t>(TargetIndex)) : nullptr;
  Agent->SetDestination((child ? child : target)->position());
}

void CBuildingPathManager::DestoryBuildingPahtManager() {
  BuildingPathDictionary.clear();
  SpawnPointTransformList.clear();
  SpawnPointInsideMapTransformList.clear();
}
