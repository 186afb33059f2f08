// CGameDataMgr: the registry of the configuration tables, one manager per
// table, loaded once at start-up from the bundle "csv.resource".
//
//   CGameDataMgr::Instance().LoadAllCsv();          // the game start, once
//   const CTaskData* task = nullptr;
//   if (CGameDataMgr::Instance().TaskDataMgr.GetTaskData(1001, task)) ...
//
// Rules:
// - One instance for the process, made empty on first use. Managers own
//   their records; lookups hand out the shared records (read-only, except
//   the obstacle links and the event rows' run-time fields).
// - A missing bundle or table file leaves that table empty, silently.
// - A table error (CTableError) stops loading at its row: the rows before
//   it stay, no later table is loaded, and the error leaves LoadAllCsv.
// - LoadAllCsv starts from empty table managers each time, so a retried
//   start-up loads cleanly. It leaves the two bundle-version tables alone:
//   the launcher fills those before the tables load.
// - Main thread only.
#pragma once

#include "data/ab_version_data_mgr.h"
#include "data/audio_data_mgr.h"
#include "data/building_data_mgr.h"
#include "data/card_data_mgr.h"
#include "data/email_data_mgr.h"
#include "data/event_data_mgr.h"
#include "data/fire_raid_data_mgr.h"
#include "data/guide_data_mgr.h"
#include "data/login_reward_data_mgr.h"
#include "data/map_data_mgr.h"
#include "data/medal_data_mgr.h"
#include "data/object_data_mgr.h"
#include "data/obstacle_data_mgr.h"
#include "data/question_data_mgr.h"
#include "data/role_data_mgr.h"
#include "data/role_prefab_data_mgr.h"
#include "data/shop_data_mgr.h"
#include "data/star_unlock_data_mgr.h"
#include "data/table_error.h"
#include "data/task_data_mgr.h"
#include "data/tips_data_mgr.h"
#include "data/turntable_data_mgr.h"

template <class T>
class SingleInstance;

class CGameDataMgr {
 public:
  static CGameDataMgr& Instance();
  static CGameDataMgr& GetInstance() { return Instance(); }
  // The hand-over (and tests): every manager empty again, the bundle-version
  // tables included; the object stays.
  static void ResetInstance();

  // Loads every table in the fixed order; throws CTableError.
  void LoadAllCsv();

  CGameDataMgr(const CGameDataMgr&) = delete;
  CGameDataMgr& operator=(const CGameDataMgr&) = delete;

  CServerABVerDataMgr SerABVerDataMgr;
  CLocalABVerDataMgr LocalABVerDataMgr;
  CTipsDataMgr TipsDataMgr;
  CAudioDataMgr AudioDataMgr;
  CMapDataMgr MapDataMgr;
  CBuildingDataMgr BuildingDataMgr;
  CObjectDataMgr ObjectDataMgr;
  CRoleDataMgr RoleDataMgr;
  CTaskDataMgr TaskDataMgr;
  CEventDataMgr EventDataMgr;
  CGuideDataMgr GuideDataMgr;
  CShopDataMgr ShopDataMgr;
  CCardDataMgr CardDataMgr;
  CRolePrefabDataMgr RolePrefabDataMgr;
  CFireRaidDataMgr FireRaidDataMgr;
  CMedalDataMgr MedalDatMgr;
  CLoginRewardDataMgr LoginRwardDataMgr;
  CTurntableDataMgr TurntableDataMgr;
  CQuestionDataMgr QuestionDataMgr;
  CObstacleDataMgr ObstacleDataMgr;
  CEmailDataMgr EmailDataMgr;
  CStarUnlocDataMgr StarUnlockMgr;

 private:
  friend class SingleInstance<CGameDataMgr>;
  CGameDataMgr() = default;
  void ClearTables();
};
