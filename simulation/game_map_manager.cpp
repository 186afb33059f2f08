#include "simulation/game_map_manager.h"

#include "engine/log/log.h"

CGameMapManager& CGameMapManager::GetInstance() {
  static CGameMapManager m;
  return m;
}

void CGameMapManager::LoadMapData(int mapId) { curMapId_ = mapId; }

void CGameMapManager::LoadGameMap() { engine::Log::Info("buildings are not available yet"); }

void CGameMapManager::DestoryGame() { curMapId_ = 0; }
