// The role table "RoleCsv.txt": character roles (fireman, desk operator, ...)
// with their walking speeds and the looks a character of the role picks from.
#pragma once

#include <string>
#include <vector>

#include "data/table_dictionary.h"

struct CRoleData {
  int ID = 0;
  float Speed = 0;
  float RunSpeed = 0;
  std::string Name;
  std::vector<int> PrefabIDList;  // role-model ids
};

class CRoleDataMgr {
 public:
  void LoadRoleDataFile();
  bool GetRoleData(int ID, const CRoleData*& OutRoleData) const;

  TableDictionary<int, CRoleData> RoleDataDictionary;
};
