#include "data/role_data_mgr.h"

#include "data/table_row.h"

void CRoleDataMgr::LoadRoleDataFile() {
  LoadTableRows("RoleCsv.txt", "CRoleDataMgr::LoadRoleDataFile", [&](const CTableRow& row) {
    auto r = std::make_unique<CRoleData>();
    r->ID = row.Get<int>(0);
    r->Name = row.Get<std::string>(1);
    r->PrefabIDList = WholeNumberItems(row.Cell(2));
    r->Speed = row.Get<float>(3);
    r->RunSpeed = row.Get<float>(4);
    const int id = r->ID;
    AddTableRecord(RoleDataDictionary, id, std::move(r), row, 0);
  });
}

bool CRoleDataMgr::GetRoleData(int ID, const CRoleData*& OutRoleData) const {
  OutRoleData = RoleDataDictionary.Find(ID);
  return OutRoleData != nullptr;
}
