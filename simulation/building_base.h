// A building (room) of the station and the base of the garage, the hotline
// room and the visitor house. It owns its furniture items, builds its model
// for the player's map level under its node of the map's "BuildingRoot",
// sums its items' properties into CurPropertyDictionary (revenue, trip pay,
// interaction times and visitor-house values are read from it) and saves
// its items under "{0}={1}" (player id, building id) once the tutorial is
// done.
//
//   CBuildingBase* b = nullptr;
//   if (CGameMapManager::GetInstance().GetBuilding(104, b)) {
//     CFurniture* sofa = nullptr;
//     if (b->GetFurniture(4100, sofa)) { ++sofa->CurSubLevel; b->CalculationProperty(sofa); }
//   }
//
// Life: the map manager makes a building with the factory, then
// LoadBuildingData (items from the save or the server snapshot), then
// LoadBuilding (model and the items of the table lists). The map manager
// owns it for the life of the map and drops it without DestoryBuilding.
// Failures are logged and loading goes on. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/building_data_mgr.h"
#include "engine/routines/routine.h"
#include "engine/scene/handle.h"
#include "simulation/furniture.h"
#include "simulation/role_type_enum.h"

class ConstructData;
struct CTaskData;

class CBuildingBase {
 public:
  using PropertyMap = CFurniture::PropertyMap;

  CBuildingBase() = default;
  virtual ~CBuildingBase();
  CBuildingBase(const CBuildingBase&) = delete;
  CBuildingBase& operator=(const CBuildingBase&) = delete;

  // --- virtual operations, in slot order --------------------------------------
  virtual float GetBuildingIncomePercentage() { return 0; }
  virtual float GetBuildingUpgradeCostPercentage() { return 0; }
  virtual float GetBuildingGrossEarningsPercentage() { return 0; }
  // floor(0.5 + MoneyType x income rate): the pay of a trip or of an item's use.
  virtual std::int64_t CalculationBuildingTotalMoney();
  // The registered item, made empty and registered on first request.
  virtual CFurniture* GetFurnitureObject(int FurnitureID);
  // Where the HUD hangs this building's widgets: the model, or none.
  virtual engine::ObjectHandle GetBuindingUIParentTransform();
  // Builds the model for the map level and the items of the table lists;
  // false (logged) without a row, a node or a model for the level.
  virtual bool LoadBuilding(int BuildingID, engine::ObjectHandle root, bool FirstCreateState);
  // Every character registered to the building (the id is not used here).
  virtual void GetBuildingPlayer(int ID, std::vector<std::uint32_t>& PlayerIDList);
  // Marks the item as waiting for its staff and spawns its workers at once.
  virtual void AddPreCreatedFurnitureID(int ID);
  virtual void AddBuildingPlayerData(std::uint32_t PlayerID, int FurnitureID);
  // Items from the local save, else from the server snapshot.
  virtual void LoadBuildingData(int BuildingID);
  virtual void SaveBuildingData();
  virtual void DestoryBuilding();

  // --- accessors ---------------------------------------------------------------
  const CBuildingData* BuildingData() const { return CurBuildingData; }
  const PropertyMap& PropertyDictionary() const { return CurPropertyDictionary; }
  // A purchase the store refused puts the sums back as they were.
  void RestorePropertyDictionary(PropertyMap sums) { CurPropertyDictionary = std::move(sums); }
  float CurBuildingLevel() const { return fCurBuildingLevel; }
  void SetCurBuildingLevel(float v) { fCurBuildingLevel = v; }
  float MaxBuildingLevel() const { return fMaxBuildingLevel; }
  void SetMaxBuildingLevel(float v) { fMaxBuildingLevel = v; }
  engine::ObjectHandle GetBuindingObject() const { return CurBuildingObject; }
  // The building id of the row; 0 before LoadBuilding.
  int BuildingID() const { return CurBuildingData ? CurBuildingData->ID : 0; }

  // --- properties and factors ------------------------------------------------------
  // Advances the item's sums and moves the difference into the building's.
  void CalculationProperty(CFurniture* Furniture);
  float GetBuildingInteractionTime() const;
  float GetBuildingInteractionTimePercentage() const;

  // --- saving and the server snapshot ------------------------------------------------
  void GetAllDefaultFurnituer(ConstructData& data) const;

  // --- item queries ----------------------------------------------------------------
  bool GetFurniture(int FurnitureID, CFurniture*& OutFurniture) const;
  // Built items of that kind; always true.
  bool GetInteractiveFurnitureList(int ObjectID, std::vector<CFurniture*>& OutList) const;
  // Built items whose kind is the key of one of the pairs; always true.
  bool GetInteractiveFurnitureList(const std::vector<std::pair<int, int>>& Pairs,
                                   std::vector<CFurniture*>& OutList) const;
  // True while some item of the task's kind is below the task's level.
  bool CheckGameTaskState(const CTaskData& task) const;
  // count = items of the task's kind at or above its level; always true.
  bool CheckGameTaskState(const CTaskData& task, int& count) const;

  // --- staff -----------------------------------------------------------------------
  // Spawns the staff of every waiting item, then forgets them: queued for
  // the spawn timer (firemen) or at once at the item's "StaffSlot"
  // (workers) or a random inside born point.
  void SpawnPlayerCallback(bool OnTheHourState, RoleType_Enum role);
  bool GetBuildingPlayerByFurniture(int FurnitureID, std::uint32_t& PlayerID) const;
  // The item of a registered character; false when there is none.
  bool GetBuildingFurnitureByPlayer(std::uint32_t PlayerID, CFurniture*& OutFurniture) const;
  void AddFurnitureQueuing(int FurnitureID, std::uint32_t PlayerID);
  // Walks every registered character the character manager still has to
  // this building's entry target (target index 0).
  void RefershNavMeshAgent(bool WorkState);
  // Nobody waits in a line yet: the routine ends at once.
  engine::Routine WaitInLineByFurniture();

  // Children the code looks up in a building model and an item anchor.
  static constexpr const char* EnterTriggerPointName = "EnterTriggerPoint";
  static constexpr const char* StaffSlotName = "StaffSlot";

  // floor(0.5 + value) as the 32-bit count the revenue is kept in (an exact
  // half goes up; beyond the 32-bit range it saturates).
  static std::int64_t RoundRevenue(float value);

  // The anchor path of an item in a building row's model:
  // "ObjPointRoot/{kind}", or "ObjPointRoot/{kind}/{occurrence + 1}" for a
  // kind that occurs more than once in the row's lists.
  static std::string FurnitureAnchorPath(const CBuildingData& row, int FurnitureID);

  // Fields (the panels read and raise the level sums directly).
  float fCurBuildingLevel = 0;
  float fMaxBuildingLevel = 0;
  const CBuildingData* CurBuildingData = nullptr;
  engine::ObjectHandle CurBuildingObject;
  std::set<int> CurPreCreatedFurnitureIDSet;
  std::map<std::uint32_t, int> CurBuildingPlayerDictionary;
  std::map<int, std::unique_ptr<CFurniture>> FurnitureDictionary;
  std::map<int, std::vector<std::uint32_t>> QueuingFurnitureDictionary;
  PropertyMap CurPropertyDictionary;

 protected:
  // Registers a loaded item, replacing one of the same id.
  void RegisterFurniture(std::unique_ptr<CFurniture> item);
  std::string SaveKey(int BuildingID) const;

 private:
  void CreateFurniture(int FurnitureID, bool DefaultState);
};
