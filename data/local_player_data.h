// The player's save model. Least version: the identity, the current map,
// the tutorial-done key and the away time; currencies, tasks and cards come
// with the save model proper.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct MapData {
  std::vector<std::int32_t> BuildingList;
  bool IsMapEmpty() const { return BuildingList.empty(); }
};

class CLocalPlayerData {
 public:
  std::uint32_t nPlayerID = 18888;
  std::string strGuideKey;
  std::uint8_t nCurMapId = 101;
  // Seconds the player was away; negative when the clock was set back.
  std::int64_t nOfflineTime = 0;
  MapData CurMapData;

  void ReadPlayerLocalData();
  void GetNewTaskID(int index);
};
