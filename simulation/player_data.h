// The record of one character: its id, its kind, its role row (speeds, the
// looks it may have) and the look picked for it.
//
//   CPlayerData data(id, 1, RoleType_Enum::FiremanType);
//   if (!data.IsValid()) ...        // no role row or no look: nothing to make
//   data.RolePrefabData()->PrefabeName   // the body's template
//
// Rows are the tables' shared read-only rows; the record does not own them.
#pragma once

#include <cstdint>

#include "simulation/role_type_enum.h"

struct CRoleData;
struct CRolePrefabData;

class CPlayerData {
 public:
  // Picks one look of the role's PrefabIDList uniformly at random.
  CPlayerData(std::uint32_t ID, int RoleID, RoleType_Enum RoleType);

  std::uint32_t PlayerID() const { return nPlayerID; }
  void SetPlayerID(std::uint32_t id) { nPlayerID = id; }
  RoleType_Enum PlayerType() const { return nPlayerType; }
  void SetPlayerType(RoleType_Enum t) { nPlayerType = t; }
  int RoleID() const { return nRoleID; }
  const CRoleData* RoleData() const { return CurRoleData; }
  const CRolePrefabData* RolePrefabData() const { return CurRolePrefabData; }
  // Both rows found.
  bool IsValid() const { return CurRoleData && CurRolePrefabData; }

 private:
  std::uint32_t nPlayerID = 0;
  RoleType_Enum nPlayerType = RoleType_Enum::FiremanType;
  int nRoleID = 0;
  const CRoleData* CurRoleData = nullptr;
  const CRolePrefabData* CurRolePrefabData = nullptr;
};
