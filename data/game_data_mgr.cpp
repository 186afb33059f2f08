/*
 * Owns the managers of all configuration tables and controls when they are emptied and filled.
 * LoadAllCsv clears the tables and then loads them one after another, while ResetInstance also
 * empties the two bundle-version managers.
 */
#include "data/game_data_mgr.h"

#include "core/single_instance.h"

CGameDataMgr& CGameDataMgr::Instance() { return SingleInstance<CGameDataMgr>::Get(&CGameDataMgr::ResetInstance); }

void CGameDataMgr::ResetInstance() {
  // The object itself survives, so references to the registry stay valid, but record pointers
  // taken from it do not.
  CGameDataMgr& mgr = Instance();
  mgr.SerABVerDataMgr = {};
  mgr.LocalABVerDataMgr = {};
  mgr.ClearTables();
}

// Each manager that LoadAllCsv fills needs a line here too; otherwise a second load would meet the
// rows of the first, and a repeated event id, for one, is an error.
void CGameDataMgr::ClearTables() {
  TipsDataMgr = {};
  AudioDataMgr = {};
  MapDataMgr = {};
  BuildingDataMgr = {};
  ObjectDataMgr = {};
  RoleDataMgr = {};
  TaskDataMgr = {};
  EventDataMgr = {};
  GuideDataMgr = {};
  ShopDataMgr = {};
  CardDataMgr = {};
  RolePrefabDataMgr = {};
  FireRaidDataMgr = {};
  MedalDatMgr = {};
  LoginRwardDataMgr = {};
  TurntableDataMgr = {};
  QuestionDataMgr = {};
  ObstacleDataMgr = {};
  EmailDataMgr = {};
  StarUnlockMgr = {};
}

void CGameDataMgr::LoadAllCsv() {
  ClearTables();
  TipsDataMgr.LoadTipsCsvFile();
  AudioDataMgr.LoadAudioDataFile();
  MapDataMgr.LoadGameMapDataFile();
  BuildingDataMgr.LoadBuidingDataFile();
  ObjectDataMgr.LoadObjectDataFile();
  RoleDataMgr.LoadRoleDataFile();
  TaskDataMgr.LoadTaskDataFile();
  EventDataMgr.LoadEventDataFile();
  GuideDataMgr.LoadGuideDataFile();
  ShopDataMgr.LoadShopDataFile();
  CardDataMgr.LoadCardDataFile();
  RolePrefabDataMgr.LoadRolePrefabDataFile();
  FireRaidDataMgr.LoadFireRaidDataFile();
  MedalDatMgr.LoadMedalDataFile();
  LoginRwardDataMgr.LoadLoginRewardDataFile();
  TurntableDataMgr.LoadTurntableDataFile();
  QuestionDataMgr.LoadAnswerRewardDataFile();
  QuestionDataMgr.LoadQuestionDataFile();
  QuestionDataMgr.LoadAnswerGroundRewardDataFile();
  ObstacleDataMgr.LoadObstacleDataFile();
  EmailDataMgr.LoadEmailDataFile();
  StarUnlockMgr.LoadStarUnlocDataFile();
}
