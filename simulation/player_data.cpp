/*
 * Looks up a role row, draws one entry of its PrefabIDList and looks up that entry in turn. A
 * failed step logs an error and leaves the row it needed null, so IsValid must be asked before the
 * rows are used.
 */
#include "simulation/player_data.h"

#include <fmt/format.h>

#include "data/game_data_mgr.h"
#include "engine/log/log.h"
#include "engine/time/time.h"

CPlayerData::CPlayerData(std::uint32_t ID, int RoleID, RoleType_Enum RoleType)
    : nPlayerID(ID), nPlayerType(RoleType), nRoleID(RoleID) {
  CGameDataMgr& tables = CGameDataMgr::Instance();
  if (!tables.RoleDataMgr.GetRoleData(RoleID, CurRoleData)) {
    CurRoleData = nullptr;
    engine::Log::Error(fmt::format("RoleCsv has no role {0}: character {1} cannot be made", RoleID, ID));
    return;
  }
  // The role row stays set here, so a non-null RoleData alone does not prove the character can be
  // made.
  if (CurRoleData->PrefabIDList.empty()) {
    engine::Log::Error(fmt::format("role {0} has no looks (PrefabIDList): character {1} cannot be made", RoleID, ID));
    return;
  }
  const int pick = engine::Random::Range(0, static_cast<int>(CurRoleData->PrefabIDList.size()));
  const int look = CurRoleData->PrefabIDList[static_cast<std::size_t>(pick)];
  if (!tables.RolePrefabDataMgr.GetRolePrefabData(look, CurRolePrefabData)) {
    CurRolePrefabData = nullptr;
    engine::Log::Error(fmt::format("RolePrefabCsv has no look {0} (role {1}): character {2} cannot be made", look, RoleID, ID));
  }
}
