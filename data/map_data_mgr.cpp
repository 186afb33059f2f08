/*
 * Reads the map table into a list and answers lookups by walking it from the front. Each row lives
 * in its own unique_ptr, so a pointer handed out stays valid when the list grows. Repeated id and
 * level pairs are not checked on loading; the earlier row answers.
 */
#include "data/map_data_mgr.h"

#include <cstdlib>

#include "data/table_row.h"

void CMapDataMgr::LoadGameMapDataFile() {
  LoadTableRows("MapCsv.txt", "CMapDataMgr::LoadGameMapDataFile", [&](const CTableRow& row) {
    auto map = std::make_unique<CMapData>();
    map->ID = row.Get<int>(0);
    map->Level = row.Get<int>(1);
    map->Name = row.Get<std::string>(2);
    map->IconPrefab = row.Get<std::string>(3);
    map->ScenePerfab = row.Get<std::string>(4);
    map->StarConditon = row.Get<int>(5);
    map->LockConditon = row.Get<int>(6);
    map->FloorPrefab = row.Get<std::string>(7);
    map->DefaultBuildIDList = WholeNumberItems(row.Cell(8));
    map->LockBuildIDList = WholeNumberItems(row.Cell(9));
    map->CostRate = row.Get<float>(10);
    map->UpCostRate = row.Get<float>(11);
    map->TaskStartID = row.Get<int>(12);
    map->ObjMaxLevel = row.Get<int>(13);
    map->MoneyRate = row.Get<float>(14);
    map->Describe = row.Get<std::string>(15);
    map->RaidPerfab = row.Get<std::string>(16);
    map->ObstaclePrefab = row.Get<std::string>(17);
    // An empty cell leaves the icon list empty without calling Split.
    if (const std::string& icons = row.Cell(18); !icons.empty()) map->MapIconList = CReadCsvBase::Split(icons, '|');
    GameMapDataList.push_back(std::move(map));
  });
}

bool CMapDataMgr::GetMapData(int ID, const CMapData*& OutMap, int Level) const {
  OutMap = nullptr;
  for (const auto& map : GameMapDataList) {
    if (map->ID == ID && map->Level == Level) {
      OutMap = map.get();
      return true;
    }
  }
  return false;
}

int CMapDataMgr::NearestLevel(int ID, int Level) const {
  int best = Level;
  // A negative gap marks that no row of this map has been seen.
  long long bestGap = -1;
  for (const auto& map : GameMapDataList) {
    if (map->ID != ID) continue;
    // The subtraction is done in 64 bits, so levels far apart cannot overflow an int.
    const long long gap = std::llabs(static_cast<long long>(map->Level) - Level);
    // With levels 1 and 3 in the table and 2 asked for, both gaps are 1 and the result is 1,
    // whichever row comes first.
    if (bestGap < 0 || gap < bestGap || (gap == bestGap && map->Level < best)) {
      best = map->Level;
      bestGap = gap;
    }
  }
  return best;
}

void CMapDataMgr::GetAllMapData(std::vector<const CMapData*>& MapDataList) const {
  MapDataList.clear();
  for (const auto& map : GameMapDataList) MapDataList.push_back(map.get());
}
