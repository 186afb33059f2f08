/*
 * Loads the obstacle table into a dictionary keyed by obstacle id and looks rows up by that id.
 */
#include "data/obstacle_data_mgr.h"

#include "data/table_row.h"

void CObstacleDataMgr::LoadObstacleDataFile() {
  LoadTableRows("ObstructCsv.txt", "CObstacleDataMgr::LoadObstacleDataFile", [&](const CTableRow& row) {
    auto o = std::make_unique<CObstacleData>();
    o->ID = row.Get<int>(0);
    o->ObstaclePrefab = row.Get<std::string>(1);
    o->PreID = row.Get<int>(2);
    o->NeedMoney = row.Get<int>(3);
    o->NeedTime = row.Get<int>(4);
    o->UnlockIconList = CReadCsvBase::Split(row.Cell(5), '|');
    // The id is copied before o is moved away in the call below.
    const int id = o->ID;
    AddTableRecord(ObstacleDataDictionary, id, std::move(o), row, 0);
  });
}

bool CObstacleDataMgr::GetObstacleData(int ID, const CObstacleData*& OutObstacleData) const {
  OutObstacleData = ObstacleDataDictionary.Find(ID);
  // For an unknown id the caller's pointer is set to null, so no earlier row lingers in it.
  return OutObstacleData != nullptr;
}
