// The map manager. Least version: it selects the current map row; the
// buildings, revenue and task progress over buildings come later.
#pragma once

#include <cstdint>
#include <optional>

#include "data/map_data_mgr.h"
#include "engine/scene/handle.h"

struct CTaskData;

class CGameMapManager {
 public:
  static CGameMapManager& GetInstance();
  // Selects the row of the map at the player's map level.
  void LoadMapData(int mapId);
  void LoadGameMap();
  void DestoryGame();
  int CurMapId() const { return curMapId_; }
  // The current map row; null before a map was selected or without a row.
  const CMapData* CurMapData() const { return curMapData_ ? &*curMapData_ : nullptr; }

  // The scene's building root ("BuildingRoot"); false when the scene has none.
  bool GetDuplicateParentTransform(engine::ObjectHandle& out) const;
  // Not available yet: logs and answers no progress (false, 0).
  bool CheckGameTaskState(const CTaskData& task, std::int32_t& progress) const;
  // Not available yet: logs and plays nothing.
  void PlayerBuildingEffect(engine::ObjectHandle parent, bool upgrade);
  // Revenue per game hour over the buildings; none exist yet, so 0 (logged).
  std::int64_t CalculationGameRevenue();

 private:
  int curMapId_ = 0;
  std::optional<CMapData> curMapData_;  // a copy: it outlives a reload of the tables
};
