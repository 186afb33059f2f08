#include "data/role_prefab_data_mgr.h"

#include "data/table_row.h"

void CRolePrefabDataMgr::LoadRolePrefabDataFile() {
  LoadTableRows("RolePrefabCsv.txt", "CRolePrefabDataMgr::LoadRolePrefabDataFile", [&](const CTableRow& row) {
    auto p = std::make_unique<CRolePrefabData>();
    p->ID = row.Get<int>(0);
    p->PrefabeName = row.Get<std::string>(2);
    p->NomalTexture = row.Get<std::string>(3);
    p->AttendanceTexture = row.Get<std::string>(4);
    p->ShowerTexture = row.Get<std::string>(5);
    const int id = p->ID;
    AddTableRecord(RolePrefabDataDictionary, id, std::move(p), row, 0);
  });
}

bool CRolePrefabDataMgr::GetRolePrefabData(int ID, const CRolePrefabData*& OutRolePrefabeData) const {
  OutRolePrefabeData = RolePrefabDataDictionary.Find(ID);
  return OutRolePrefabeData != nullptr;
}
