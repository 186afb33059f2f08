#include "simulation/game_map_manager.h"

#include "data/game_data_mgr.h"
#include "data/player_controller.h"
#include "engine/log/log.h"
#include "engine/scene/world.h"

CGameMapManager& CGameMapManager::GetInstance() {
  static CGameMapManager m;
  return m;
}

void CGameMapManager::LoadMapData(int mapId) {
  curMapId_ = mapId;
  curMapData_.reset();
  const CMapData* row = nullptr;
  if (CGameDataMgr::Instance().MapDataMgr.GetMapData(mapId, row, CPlayerController::GetInstance().MapLevel()))
    curMapData_ = *row;
}

void CGameMapManager::LoadGameMap() { engine::Log::Info("buildings are not available yet"); }

void CGameMapManager::DestoryGame() { curMapId_ = 0; }

bool CGameMapManager::GetDuplicateParentTransform(engine::ObjectHandle& out) const {
  out = engine::World::Get().Find("BuildingRoot");
  return static_cast<bool>(out);
}

bool CGameMapManager::CheckGameTaskState(const CTaskData&, std::int32_t& progress) const {
  engine::Log::Info("task progress over buildings is not available yet");
  progress = 0;
  return false;
}

void CGameMapManager::PlayerBuildingEffect(engine::ObjectHandle, bool) {
  engine::Log::Info("building effects are not available yet");
}

std::int64_t CGameMapManager::CalculationGameRevenue() {
  engine::Log::Info("revenue over buildings is not available yet");
  return 0;
}
