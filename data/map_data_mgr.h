// The map table "MapCsv.txt": one row per map id and map level, in file
// order. The scene, floor and raid assets of a level, its price and income
// factors, its first task and the highest furniture level it allows.
//
//   const CMapData* map = nullptr;
//   if (CGameDataMgr::Instance().MapDataMgr.GetMapData(101, map, 1)) load(map->ScenePerfab);
#pragma once

#include <memory>
#include <string>
#include <vector>

struct CMapData {
  int ID = 0;
  int Level = 0;
  int LockConditon = 0;  // coins to reach this level; -1 shows it locked
  int StarConditon = 0;  // stars to reach this level
  int TaskStartID = 0;
  int ObjMaxLevel = 0;
  float CostRate = 0;    // prices are multiplied by 1 + CostRate
  float UpCostRate = 0;  // carried, not used
  float MoneyRate = 0;   // added to the income multiplier
  std::string Name;
  std::string IconPrefab;
  std::string ScenePerfab;
  std::string FloorPrefab;
  std::string RaidPerfab;
  std::string Describe;  // a backslash followed by n is a line break on screen
  std::string ObstaclePrefab;
  std::vector<int> DefaultBuildIDList;
  std::vector<int> LockBuildIDList;
  std::vector<std::string> MapIconList;
};

class CMapDataMgr {
 public:
  void LoadGameMapDataFile();

  // The first row in file order with that id and level.
  bool GetMapData(int ID, const CMapData*& OutMap, int Level) const;
  // The level of map `ID` nearest to `Level` (the lower of two as near);
  // `Level` itself when the table has no row of that map.
  int NearestLevel(int ID, int Level) const;
  // Every row in file order.
  void GetAllMapData(std::vector<const CMapData*>& MapDataList) const;

  std::vector<std::unique_ptr<CMapData>> GameMapDataList;
};
