// The map manager: the one owner of the station on the current map. It
// selects the map's row, decides which buildings exist (local save, server
// snapshot or the map's defaults), builds the floor, every built building
// and a lock icon for each building still to be built, runs the fountain,
// answers building and item lookups, computes the revenue per game hour
// and pushes it to its listeners, reports task progress over buildings and
// saves the list of built buildings.
//
//   auto& map = CGameMapManager::GetInstance();
//   map.LoadMapData(101);          // the row and the buildings with their items
//   map.LoadGameMap(101);          // the scene side
//   ListenerToken t = map.GameRevenueUpdateAction().Add([](std::int64_t r) { show(r); });
//   std::int64_t perHour = map.CalculationGameRevenue();
//   map.DestoryGame();             // leaving the map (after routines and timers stopped)
//
// Rules: the buildings live as long as the map; the scene objects end with
// the scene. The built-building list "{0}**{1}" (player id, map id) is
// written whenever a building is built, also before the tutorial ends.
// Failures are logged and loading goes on. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "core/date_time.h"
#include "engine/listeners/listener_set.h"
#include "data/map_data_mgr.h"
#include "data/building_data_mgr.h"
#include "engine/routines/routine.h"
#include "engine/scene/handle.h"
#include "simulation/action_result.h"
#include "simulation/reward_credit.h"

class CBuildingBase;
class CFurniture;
class CStationEconomy;
class ConstructData;
struct CTaskData;

class CGameMapManager {
 public:
  using BuildingList = std::vector<std::pair<int, std::unique_ptr<CBuildingBase>>>;

  static constexpr std::uint32_t FountainMoneyLimit = 200;
  // Names the code looks up in the map scene and the map's templates.
  static constexpr const char* BuildingRootName = "BuildingRoot";
  static constexpr const char* LockAnchorName = "EffectLock";
  static constexpr const char* EffectPointName = "EffectPoint";
  static constexpr const char* FountainMoneyPath = "fountain_jt/money";
  static constexpr const char* FountainCoinTemplate = "money";
  static constexpr const char* SmokeEffectTemplate = "Effect_smoke";
  static constexpr const char* LevelUpEffectTemplate = "EffectLevelUp";

  static CGameMapManager& GetInstance();
  // Tests: a fresh manager (fountain at 1 coin) on the next GetInstance().
  static void ResetInstance();

  CGameMapManager();
  ~CGameMapManager();
  CGameMapManager(const CGameMapManager&) = delete;
  CGameMapManager& operator=(const CGameMapManager&) = delete;

  // --- loading and building -------------------------------------------------------
  void LoadMapData(int MapID);
  // Builds the scene side from the row LoadMapData chose (the id is not
  // used); always false.
  bool LoadGameMap(int MapID);
  // Builds one building: removes its lock, loads its model and items,
  // saves the built-building list and the items, shows its floor object.
  void LoadGameBuilding(int BuildingID, bool FirstCreateState);
  // Tags the building's "EffectLock" and puts the lock icon under it once;
  // always false.
  bool LoadLockBuildingIocn(int BuildingID);
  // The registered building, made by type when the table knows the id.
  CBuildingBase* GetBuildingObject(int BuildingID);

  // --- lookups ---------------------------------------------------------------------
  bool GetBuilding(int BuildingID, CBuildingBase*& OutBuilding) const;
  // Built buildings of that type; true when there is one.
  bool GetBuilding(BuildingType_Enum BuildingType, std::vector<CBuildingBase*>& OutList) const;
  // Built buildings of that kind; true when there is one.
  bool GetBuilding(int Kind, std::vector<CBuildingBase*>& OutList) const;
  bool GetFurniture(int BuildingID, int FurnitureID, CFurniture*& OutFurniture) const;
  // The world position of "{id}/EffectLock"; false and zero when missing.
  bool GetUnlockBuildingPostion(int BuildingID, glm::vec3& OutPosition) const;
  // The building root; false and null when the scene has none.
  bool GetDuplicateParentTransform(engine::ObjectHandle& OutRoot);
  // Progress of a task over the buildings of its BuildType; true when not 0.
  bool CheckGameTaskState(const CTaskData& task, std::int32_t& progress);
  // The scene object of an obstacle by id; false and null when there is
  // none. No map places an obstacle object by id yet, so the table stays
  // empty unless something fills it.
  bool GetObstacle(int ID, engine::ObjectHandle& OutObstacle) const;
  // Destroys an obstacle's object and forgets it; nothing for an unknown id.
  void DestoryObstacle(int ID);
  // The map has nothing to do per frame of its own.
  void ProcessTick() {}

  // --- revenue ---------------------------------------------------------------------
  // floor(0.5 + sum of the buildings' MoneyType x income rate), rounded once
  // over the sum; told to the listeners.
  std::int64_t CalculationGameRevenue();
  CListenerSet<std::int64_t>& GameRevenueUpdateAction() { return CurGameRevenueUpdateAction; }
  // The station's hourly income, boosts, speed-up energy and star track;
  // made on first use, dropped when the map is left.
  CStationEconomy& Economy();
  // What the HUD shows of the map: a visitor house's purse bubble (its id and
  // what a tap on it does, answering what the collection did), the purse's fill (id, current, maximum), and the
  // coins a fountain tap paid (amount, world position).
  CListenerSet<int, const std::function<CActionResult()>&>& HouseIconAddedAction() { return CurHouseIconAddedAction; }
  CListenerSet<int, float, float>& HouseIconRefreshAction() { return CurHouseIconRefreshAction; }
  CListenerSet<std::uint64_t, glm::vec3>& FountainMoneyAction() { return CurFountainMoneyAction; }
  // What a returning vehicle paid (amount; true for diamonds), for the HUD's prompt.
  CListenerSet<std::int64_t, bool>& FireTruckIncomeAction() { return CurFireTruckIncomeAction; }
  // A visitor house's coins or diamonds, already credited and saved: the
  // HUD flies them in (building id, currency, amount).
  CListenerSet<int, RewardCurrency, std::int64_t>& HouseCollectedAction() { return CurHouseCollectedAction; }

  // --- saving ----------------------------------------------------------------------
  // Built-building list and every building's items, once the tutorial is done.
  void SaveMapData();
  void GetAllBuildingFurnituer(std::vector<ConstructData>& OutList) const;

  // --- effects and the fountain -------------------------------------------------------
  // Plays the shared level-up (or smoke) effect under the parent's "EffectPoint".
  void PlayerBuildingEffect(engine::ObjectHandle parent, bool Upgrade);
  // A tap on the fountain: pays what it holds (at least 1), at most once per 0.3 s.
  void ReceiveFountainMoney(glm::vec3 position);
  std::uint32_t FountainMoney() const { return CurFountainMoney; }
  void SetFountainMoney(std::uint32_t value) { CurFountainMoney = value; }

  // --- teardown --------------------------------------------------------------------
  void DestoryGame();

  // The current map row; null before a map was selected or without a row.
  const CMapData* CurMapData() const { return curMapData ? &*curMapData : nullptr; }
  // The id of the map being shown; 0 after the teardown.
  int CurMapId() const { return curMapId_; }
  engine::ObjectHandle FountainMoneyTransform() const { return MoneyTransform; }

  BuildingList BuildingDictionary;
  std::map<int, engine::ObjectHandle> ObstacleDictionary;

  // Saves the list of built rooms with `alsoBuilt` among them (0: none), so
  // that a room build can land in the store before its room is loaded.
  void SaveBuildingList(int alsoBuilt = 0) const;

 private:
  engine::Object* BuildingRoot();
  std::string BuildingListKey() const;
  void StartFountainSwing(bool toRight);
  static engine::Routine FillFountain();

  std::uint32_t CurFountainMoney = 1;
  DateTime CurFountainMoneyTime;
  CListenerSet<std::int64_t> CurGameRevenueUpdateAction;
  CListenerSet<int, const std::function<CActionResult()>&> CurHouseIconAddedAction;
  CListenerSet<int, float, float> CurHouseIconRefreshAction;
  CListenerSet<std::uint64_t, glm::vec3> CurFountainMoneyAction;
  CListenerSet<std::int64_t, bool> CurFireTruckIncomeAction;
  CListenerSet<int, RewardCurrency, std::int64_t> CurHouseCollectedAction;
  std::optional<CMapData> curMapData;  // a copy: it outlives a reload of the tables
  int curMapId_ = 0;
  engine::ObjectHandle BuildingObjectRoot;
  engine::ObjectHandle CurSmokeObject;
  engine::ObjectHandle CurFloorObject;
  engine::ObjectHandle CurUpgradeObject;
  engine::ObjectHandle CurObstacleObject;
  engine::ObjectHandle MoneyTransform;
  engine::RoutineHandle fountainFilling_;
  std::unique_ptr<CStationEconomy> economy_;
};
