// The registry of the table managers. Least version until the table reader
// lands.
#pragma once

#include "data/map_data_mgr.h"

class CGameDataMgr {
 public:
  static CGameDataMgr& Instance();
  void LoadAllCsv();
  CMapDataMgr MapDataMgr;
};
