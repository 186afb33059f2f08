// The role-model table "RolePrefabCsv.txt": a character's model and its three
// body textures (everyday, on duty, after a shower).
#pragma once

#include <string>

#include "data/table_dictionary.h"

struct CRolePrefabData {
  int ID = 0;
  std::string PrefabeName;
  std::string NomalTexture;
  std::string AttendanceTexture;
  std::string ShowerTexture;
};

class CRolePrefabDataMgr {
 public:
  void LoadRolePrefabDataFile();
  bool GetRolePrefabData(int ID, const CRolePrefabData*& OutRolePrefabeData) const;

  TableDictionary<int, CRolePrefabData> RolePrefabDataDictionary;
};
