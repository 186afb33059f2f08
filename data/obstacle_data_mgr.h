// The obstacle table "ObstructCsv.txt": obstacles that block furniture until
// cleared (switched off in the shipped game, where the table is empty).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/table_dictionary.h"

struct CObstacleData {
  int ID = 0;
  int PreID = 0;
  int NeedMoney = 0;
  int NeedTime = 0;  // minutes
  std::string ObstaclePrefab;
  std::vector<std::string> UnlockIconList;
};

// Declared beside the obstacle table; nothing uses it.
struct CObstacleTimeData {
  int RemainingTime = 0;
  std::function<void(int)> RemainingTimeAction;
};

class CObstacleDataMgr {
 public:
  void LoadObstacleDataFile();
  bool GetObstacleData(int ID, const CObstacleData*& OutObstacleData) const;

  TableDictionary<int, CObstacleData> ObstacleDataDictionary;
};
