#include "data/map_data_mgr.h"

// Least version until the table reader lands: map 101 level 1 only.
void CMapDataMgr::LoadGameMapDataFile() {
  GameMapDataList.clear();
  auto row = std::make_unique<CMapData>();
  row->ID = 101;
  row->Level = 1;
  row->ScenePerfab = "Map101";
  GameMapDataList.push_back(std::move(row));
}

bool CMapDataMgr::GetMapData(int ID, const CMapData*& OutMap, int Level) const {
  for (auto& row : GameMapDataList)
    if (row->ID == ID && row->Level == Level) {
      OutMap = row.get();
      return true;
    }
  OutMap = nullptr;
  return false;
}

void CMapDataMgr::GetAllMapData(std::vector<const CMapData*>& MapDataList) const {
  MapDataList.clear();
  for (auto& row : GameMapDataList) MapDataList.push_back(row.get());
}
