// The character manager. Least version: characters are not built yet, so
// it records what the buildings ask for (role, kind, building or place) and
// hands out no character (id 0).
//
//   CPlayerManager::GetInstance().SpawnPlayer(1, RoleType_Enum::FiremanType, 101);
//   for (const auto& r : CPlayerManager::GetInstance().SpawnRequests()) ...
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/handle.h"
#include "simulation/role_type_enum.h"

struct CSpawnRequest {
  int RoleID = 0;
  RoleType_Enum RoleType = RoleType_Enum::FiremanType;
  int BuildingID = 0;              // queued spawning for a building
  engine::ObjectHandle SpawnPoint;  // immediate spawning at a place
};

class CPlayerManager {
 public:
  static CPlayerManager& GetInstance();
  // Tests: a fresh manager on the next GetInstance().
  static void ResetInstance();

  // Queued for a building: 0 until characters exist.
  std::uint32_t SpawnPlayer(int RoleID, RoleType_Enum RoleType, int BuildingID);
  // At once at a place: 0 until characters exist.
  std::uint32_t SpawnPlayer(int RoleID, RoleType_Enum RoleType, engine::ObjectHandle SpawnPointTransform);
  const std::vector<CSpawnRequest>& SpawnRequests() const { return requests_; }

  void Update() {}
  void DestoryPalyerManager() { requests_.clear(); }

 private:
  std::vector<CSpawnRequest> requests_;
};
