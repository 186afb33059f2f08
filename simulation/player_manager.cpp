#include "simulation/player_manager.h"

#include "core/single_instance.h"

#include <memory>

#include <fmt/format.h>

#include "engine/log/log.h"

CPlayerManager& CPlayerManager::GetInstance() { return SingleInstance<CPlayerManager>::Get(&CPlayerManager::ResetInstance); }

void CPlayerManager::ResetInstance() { SingleInstance<CPlayerManager>::Drop(); }

std::uint32_t CPlayerManager::SpawnPlayer(int RoleID, RoleType_Enum RoleType, int BuildingID) {
  requests_.push_back({RoleID, RoleType, BuildingID, {}});
  engine::Log::Info(fmt::format("building {0} asks for role {1}: characters are not available yet", BuildingID, RoleID));
  return 0;
}

std::uint32_t CPlayerManager::SpawnPlayer(int RoleID, RoleType_Enum RoleType, engine::ObjectHandle SpawnPointTransform) {
  requests_.push_back({RoleID, RoleType, 0, SpawnPointTransform});
  engine::Log::Info(fmt::format("a staff member of role {0} is asked for: characters are not available yet", RoleID));
  return 0;
}
