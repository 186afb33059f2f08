#include "data/game_data_mgr.h"

CGameDataMgr& CGameDataMgr::Instance() {
  static CGameDataMgr m;
  return m;
}

void CGameDataMgr::LoadAllCsv() { MapDataMgr.LoadGameMapDataFile(); }
