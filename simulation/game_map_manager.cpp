/*
 * Turns the selected map's row and a list of building ids into live buildings and their scene
 * objects, and keeps them in one list of id and owner pairs. LoadMapData must come first: it picks
 * the row and registers the buildings with their data, and LoadGameMap then puts floor, models,
 * locks and effects into the scene. Both stages get buildings through GetBuildingObject, so an id
 * registered in the first is reused in the second. Lookups, task progress, revenue and saving all
 * walk that same list until DestoryGame empties it.
 */
#include "simulation/game_map_manager.h"

#include "core/single_instance.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/game_main.h"
#include "core/state_storage.h"
#include "data/game_data_mgr.h"
#include "data/map_data.h"
#include "simulation/player_controller.h"
#include "engine/log/log.h"
#include "engine/navigation/navigation.h"
#include "engine/particles/particle_effect.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "simulation/building_assets.h"
#include "simulation/building_base.h"
#include "simulation/building_path_manager.h"
#include "simulation/garage.h"
#include "simulation/hourly_income.h"
#include "simulation/hotline_room.h"
#include "simulation/station_economy.h"
#include "simulation/station_save.h"
#include "simulation/x_house.h"

namespace {


// The building factory: the subclass by the row's type.
std::unique_ptr<CBuildingBase> CreateBuilding(const CBuildingData& row) {
  // One class serves both garage types, so the type goes into its constructor. A type without a
  // case here becomes a plain CBuildingBase rather than an error.
  switch (static_cast<BuildingType_Enum>(row.BuildingType)) {
    case BuildingType_Enum::GarageType:
    case BuildingType_Enum::AmbulanceGarage:
      return std::make_unique<CGarage>(static_cast<BuildingType_Enum>(row.BuildingType));
    case BuildingType_Enum::HotlineRoomType: return std::make_unique<CHotlineRoom>();
    case BuildingType_Enum::XHouseType: return std::make_unique<CXHouse>();
    default: return std::make_unique<CBuildingBase>();
  }
}

}  // namespace

CGameMapManager& CGameMapManager::GetInstance() { return SingleInstance<CGameMapManager>::Get(&CGameMapManager::ResetInstance); }

void CGameMapManager::ResetInstance() { SingleInstance<CGameMapManager>::Drop(); }

CGameMapManager::CGameMapManager() : CurFountainMoneyTime(DateTime::Now()) {}

// Defined here because the header only forward-declares CBuildingBase and CStationEconomy, and the
// unique_ptr members need the complete types to delete them.
CGameMapManager::~CGameMapManager() = default;

// Searches the scene again once the cached handle is no longer valid, so the manager can outlive a
// scene. Null means the current scene has no such root.
engine::Object* CGameMapManager::BuildingRoot() {
  if (!BuildingObjectRoot.IsValid()) BuildingObjectRoot = engine::World::Get().Find(BuildingRootName);
  return BuildingObjectRoot.Get();
}

// Player 7 on map 101 gives "7**101". LoadMapData formats the same pattern itself from its MapID,
// so the two must change together or saved lists are no longer found.
std::string CGameMapManager::BuildingListKey() const {
  return fmt::format("{0}**{1}", CPlayerController::GetInstance().PlayerData().PlayerID(), curMapData ? curMapData->ID : 0);
}

// alsoBuilt goes into the written list but not into BuildingDictionary. With rooms 1 and 2
// registered, passing 3 writes 1, 2, 3, while passing 2 writes 1, 2 without a repeat.
void CGameMapManager::SaveBuildingList(int alsoBuilt) const {
  std::vector<std::int32_t> ids;
  ids.reserve(BuildingDictionary.size() + 1);
  for (const auto& [id, building] : BuildingDictionary) ids.push_back(id);
  if (alsoBuilt != 0 && std::find(ids.begin(), ids.end(), alsoBuilt) == ids.end()) ids.push_back(alsoBuilt);
  StateStorage::SaveData(BuildingListKey(), ids);
}

// --- loading -----------------------------------------------------------------------

void CGameMapManager::LoadMapData(int MapID) {
  auto& player = CPlayerController::GetInstance();
  // Screens register their currency listeners again after every map load.
  player.PlayerData().ClearListenerPlayerDataAction();
  // Cleared before the lookup, so an unknown map leaves no row behind: LoadGameMap then builds
  // nothing and SaveMapData writes nothing.
  curMapData.reset();
  const CMapData* row = nullptr;
  if (!CGameDataMgr::Instance().MapDataMgr.GetMapData(MapID, row, player.MapLevel())) return;
  curMapData = *row;
  curMapId_ = MapID;

  std::vector<std::int32_t> ids;
  const std::string key = fmt::format("{0}**{1}", CPlayerController::GetInstance().PlayerData().PlayerID(), MapID);
  // The sources are alternatives and are not merged: a saved list wins, then a snapshot that has
  // buildings, then the row's defaults. A default id absent from a saved list is still built
  // later, because LoadGameMap goes through all the defaults.
  if (!LoadStationValue(key, ids)) {
    const MapData& snapshot = player.PlayerData().CurMapData;
    if (!snapshot.CstDataMap.empty()) {
      for (const auto& [id, construct] : snapshot.CstDataMap) ids.push_back(id);
    } else {
      ids = row->DefaultBuildIDList;
    }
  }
  const CBuildingDataMgr& buildings = CGameDataMgr::Instance().BuildingDataMgr;
  for (std::int32_t id : ids) {
    const CBuildingData* b = nullptr;
    // An id the table does not know is logged and skipped, so one stale entry does not stop the
    // buildings after it.
    if (!buildings.GetBuidingData(id, b)) {
      engine::Log::Error(fmt::format("建筑表ID = {0}查找失败!!!", id));
      continue;
    }
    if (CBuildingBase* building = GetBuildingObject(id)) building->LoadBuildingData(id);
  }
}

bool CGameMapManager::LoadGameMap(int /*MapID*/) {
  if (!curMapData) return false;
  engine::Object* root = BuildingRoot();
  if (!root) {
    engine::Log::Error(fmt::format("map {0} has no BuildingRoot: the station cannot be built", curMapData->ID));
    return false;
  }
  CBuildingPathManager::GetInstance().RegisterSpawnPontTransformList();
  CurFloorObject = InstantiateBuildingAsset(curMapData->FloorPrefab, BuildingObjectRoot);
  // Emptied first so that a floor that fails to load, or has no coin model, leaves an invalid
  // handle; StartFountainSwing then returns at once.
  MoneyTransform = {};
  if (engine::Object* floor = CurFloorObject.Get()) {
    MoneyTransform = floor->Find(FountainMoneyPath);
    if (!MoneyTransform) engine::Log::Error(fmt::format("floor {0} has no {1}", curMapData->FloorPrefab, FountainMoneyPath));
  }
  if (!curMapData->ObstaclePrefab.empty())
    CurObstacleObject = InstantiateBuildingAsset(curMapData->ObstaclePrefab, BuildingObjectRoot);

  const CMapData& row = *curMapData;
  for (int id : row.DefaultBuildIDList) LoadGameBuilding(id, false);
  // Being registered is what marks a lockable building as built. If the row locks 5 and 6 and the
  // loaded list held 5, then 5 is built and 6 gets a lock icon.
  for (int id : row.LockBuildIDList) {
    CBuildingBase* known = nullptr;
    if (GetBuilding(id, known)) LoadGameBuilding(id, false);
    else LoadLockBuildingIocn(id);
  }
  // One smoke and one level-up object serve the whole map. They wait inactive until
  // PlayerBuildingEffect moves one under a building and plays it.
  if (!CurSmokeObject.IsValid()) {
    CurSmokeObject = InstantiateBuildingAsset(SmokeEffectTemplate);
    if (engine::Object* o = CurSmokeObject.Get()) o->SetActive(false);
  }
  if (!CurUpgradeObject.IsValid()) {
    CurUpgradeObject = InstantiateBuildingAsset(LevelUpEffectTemplate);
    if (engine::Object* o = CurUpgradeObject.Get()) o->SetActive(false);
  }
  // The floor and every room's walls are in place: the characters' mesh.
  engine::Navigation::BakeFromScene();
  StartFountainSwing(true);
  // FillFountain loops without end on the shared CurFountainMoney, so two of them running at once
  // would add two coins a second.
  if (fountainFilling_) GameMain::ST(fountainFilling_);
  fountainFilling_ = GameMain::SC(FillFountain());
  return false;
}

// LoadGameMap passes false for FirstCreateState and bakes the navigation mesh once after all its
// buildings; true makes this call bake for the single new room.
void CGameMapManager::LoadGameBuilding(int BuildingID, bool FirstCreateState) {
  engine::Object* root = BuildingRoot();
  // The lock goes before the checks below, so even a call for a building that already stands
  // clears a leftover lock.
  if (root)
    if (engine::ObjectHandle lock = root->Find(fmt::format("{0}/{1}", BuildingID, LockAnchorName))) engine::World::Get().Destroy(lock);
  CBuildingBase* building = GetBuildingObject(BuildingID);
  if (!building) {
    engine::Log::Error(fmt::format("创建建筑 = {0}失败!!!", BuildingID));
    return;
  }
  // A building that LoadMapData registered but that has no scene object yet passes this test; the
  // object, not the registration, tells that it stands.
  if (building->GetBuindingObject().IsValid()) {
    // A second build would add its items and their sums once more.
    engine::Log::Warning(fmt::format("building {0} is built already", BuildingID));
    return;
  }
  building->LoadBuilding(BuildingID, BuildingObjectRoot, FirstCreateState);
  // GetBuildingObject has already registered the id, so the list contains it without alsoBuilt.
  SaveBuildingList();
  building->SaveBuildingData();
  const CBuildingData* row = building->BuildingData();
  // Needed on every load and not just the first build, since LoadGameMap creates a new floor each
  // time. An empty path means the building has nothing to show there.
  if (row && !row->UnlockObjectPath.empty())
    if (engine::Object* floor = CurFloorObject.Get()) {
      if (engine::Object* shown = floor->Find(row->UnlockObjectPath).Get()) shown->SetActive(true);
      else engine::Log::Error(fmt::format("floor has no {0} to show for building {1}", row->UnlockObjectPath, BuildingID));
    }
  // A room built in play brings walls the characters must walk round.
  if (FirstCreateState) engine::Navigation::BakeFromScene();
}

bool CGameMapManager::LoadLockBuildingIocn(int BuildingID) {
  engine::Object* root = BuildingRoot();
  engine::Object* node = root ? root->Find(std::to_string(BuildingID)).Get() : nullptr;
  if (!node) {
    engine::Log::Error(fmt::format("建筑ID={0}父节点查找不到!!!", BuildingID));
    return false;
  }
  engine::Object* lock = node->Find(LockAnchorName).Get();
  if (!lock) {
    engine::Log::Error(fmt::format("building node {0} has no {1}", BuildingID, LockAnchorName));
    return false;
  }
  lock->SetTag("BuildLockIcon");
  // A child under the anchor is taken as the icon from an earlier call, so repeated calls do not
  // stack icons. The tag is set before this test and so is renewed either way.
  if (lock->childCount() > 0) return false;
  const CBuildingData* row = nullptr;
  if (!CGameDataMgr::Instance().BuildingDataMgr.GetBuidingData(BuildingID, row)) return false;
  InstantiateBuildingAsset(row->LockPrefab, lock->handle());
  return false;
}

// A newly made building is registered without its data; the caller has to run LoadBuildingData or
// LoadBuilding on it.
CBuildingBase* CGameMapManager::GetBuildingObject(int BuildingID) {
  CBuildingBase* found = nullptr;
  if (GetBuilding(BuildingID, found)) return found;
  const CBuildingData* row = nullptr;
  if (!CGameDataMgr::Instance().BuildingDataMgr.GetBuidingData(BuildingID, row)) {
    engine::Log::Error(fmt::format("建筑表ID = {0}查找失败!!!", BuildingID));
    return nullptr;
  }
  auto building = CreateBuilding(*row);
  // Taken before the move empties the unique_ptr. The dictionary owns the building, and growth of
  // the list moves the owners but not the buildings, so the pointer stays good while the entry
  // exists.
  CBuildingBase* raw = building.get();
  BuildingDictionary.emplace_back(BuildingID, std::move(building));
  return raw;
}

// --- lookups -------------------------------------------------------------------------

bool CGameMapManager::GetBuilding(int BuildingID, CBuildingBase*& OutBuilding) const {
  OutBuilding = nullptr;
  for (const auto& [id, building] : BuildingDictionary)
    if (id == BuildingID) OutBuilding = building.get();
  return OutBuilding != nullptr;
}

bool CGameMapManager::GetBuilding(BuildingType_Enum BuildingType, std::vector<CBuildingBase*>& OutList) const {
  OutList.clear();
  for (const auto& [id, building] : BuildingDictionary)
    if (const CBuildingData* row = building->BuildingData(); row && row->BuildingType == static_cast<int>(BuildingType))
      OutList.push_back(building.get());
  return !OutList.empty();
}

// The argument's type picks the overload: a plain int matches Kind, a BuildingType_Enum matches
// BuildingType. Casting the enum to int at a call would silently search the other column.
bool CGameMapManager::GetBuilding(int Kind, std::vector<CBuildingBase*>& OutList) const {
  OutList.clear();
  for (const auto& [id, building] : BuildingDictionary)
    if (const CBuildingData* row = building->BuildingData(); row && row->Kind == Kind) OutList.push_back(building.get());
  return !OutList.empty();
}

bool CGameMapManager::GetFurniture(int BuildingID, int FurnitureID, CFurniture*& OutFurniture) const {
  OutFurniture = nullptr;
  CBuildingBase* building = nullptr;
  return GetBuilding(BuildingID, building) && building->GetFurniture(FurnitureID, OutFurniture);
}

// Being const, this reads the cached root and does not search for it, so it gives false until
// BuildingRoot has found the root in the current scene.
bool CGameMapManager::GetUnlockBuildingPostion(int BuildingID, glm::vec3& OutPosition) const {
  OutPosition = glm::vec3(0.0f);
  engine::Object* root = BuildingObjectRoot.Get();
  engine::Object* lock = root ? root->Find(fmt::format("{0}/{1}", BuildingID, LockAnchorName)).Get() : nullptr;
  if (!lock) return false;
  OutPosition = lock->position();
  return true;
}

// The BuildingRoot call in the condition refreshes BuildingObjectRoot before the handle is copied.
bool CGameMapManager::GetDuplicateParentTransform(engine::ObjectHandle& OutRoot) {
  OutRoot = BuildingRoot() ? BuildingObjectRoot : engine::ObjectHandle{};
  return OutRoot.IsValid();
}

bool CGameMapManager::CheckGameTaskState(const CTaskData& task, std::int32_t& progress) {
  progress = 0;
  std::vector<CBuildingBase*> buildings;
  GetBuilding(static_cast<BuildingType_Enum>(task.BuildType), buildings);
  switch (task.Type) {
    case TaskType_Enum::ObjectUpgrade:
      for (CBuildingBase* b : buildings) {
        int count = 0;
        b->CheckGameTaskState(task, count);
        progress += count;
      }
      break;
    case TaskType_Enum::UnlockBuildings: progress = static_cast<std::int32_t>(buildings.size()); break;
    // Done once the player's map level has reached the task's: a player who
    // unlocked past it still finishes it.
    case TaskType_Enum::UnlockMap: progress = CPlayerController::GetInstance().MapLevel() >= task.ObjectParam ? 1 : 0; break;
    case TaskType_Enum::AttendanceCount:
      // The garages of one type share one stored counter: each reloads it,
      // and it counts once.
      for (CBuildingBase* b : buildings)
        if (auto* garage = dynamic_cast<CGarage*>(b)) {
          int trips = 0;
          garage->CheckFireTruckAttendanceTaskState(trips);
          progress = trips;
        }
      break;
    // Levels are summed before dividing, so larger buildings weigh more: 3 of 10 and 5 of 20 give
    // 8 / 30, which floors to 26. With no levels at all the progress stays 0.
    case TaskType_Enum::UnlockProgress: {
      float current = 0, maximum = 0;
      for (CBuildingBase* b : buildings) {
        current += b->fCurBuildingLevel;
        maximum += b->fMaxBuildingLevel;
      }
      if (maximum != 0) progress = static_cast<std::int32_t>(std::floor(current / maximum * 100.0f));
      break;
    }
    default: break;
  }
  // True tells that there is some progress, not that the task is finished.
  return progress != 0;
}

// --- revenue ---------------------------------------------------------------------------

std::int64_t CGameMapManager::CalculationGameRevenue() {
  // Summed unrounded: two rooms of 10.4 at rate 1 give 20.8 and so 21, where rounding each room
  // would give 20. A building without a MoneyType entry adds nothing.
  float sum = 0;
  for (const auto& [id, building] : BuildingDictionary) {
    const auto& p = building->PropertyDictionary();
    if (auto it = p.find(ArticlePropertyType_Enum::MoneyType); it != p.end()) sum += it->second;
  }
  const std::int64_t revenue = CBuildingBase::RoundRevenue(sum * CPlayerController::GetInstance().GetPlayerIncomeRate());
  // Stored before the listeners run, so a listener that reads the economy finds the new revenue
  // there.
  Economy().HourlyIncome().SetRevenue(revenue);
  if (!CurGameRevenueUpdateAction.empty()) CurGameRevenueUpdateAction.Invoke(revenue);
  return revenue;
}

// The reference must not be kept across DestoryGame, which frees the object; the next call makes a
// new one.
CStationEconomy& CGameMapManager::Economy() {
  if (!economy_) economy_ = std::make_unique<CStationEconomy>();
  return *economy_;
}

// --- saving ----------------------------------------------------------------------------

void CGameMapManager::SaveMapData() {
  // Without a row BuildingListKey would end in 0 and file the list under map 0.
  if (!CPlayerController::GetInstance().PlayerData().TutorialDone() || !curMapData) return;
  SaveBuildingList();
  for (const auto& [id, building] : BuildingDictionary) building->SaveBuildingData();
}

void CGameMapManager::GetAllBuildingFurnituer(std::vector<ConstructData>& OutList) const {
  OutList.clear();
  for (const auto& [id, building] : BuildingDictionary) {
    ConstructData& data = OutList.emplace_back();
    data.nCstId = static_cast<std::uint8_t>(id);
    building->GetAllDefaultFurnituer(data);
  }
}

// --- effects -----------------------------------------------------------------------------

void CGameMapManager::PlayerBuildingEffect(engine::ObjectHandle parent, bool Upgrade) {
  // Because each effect is a single shared object, playing it at a second building takes it away
  // from the first.
  engine::Object* effect = (Upgrade ? CurUpgradeObject : CurSmokeObject).Get();
  engine::Object* anchor = parent.Get();
  if (!effect || !anchor) return;
  engine::ObjectHandle point = anchor->Find(EffectPointName);
  effect->SetParent(point ? point : parent, false);
  if (!effect->activeSelf()) effect->SetActive(true);
  std::vector<engine::ParticleEffect*> effects;
  effect->GetComponentsInChildren(effects);
  for (engine::ParticleEffect* fx : effects) fx->Play();
}

bool CGameMapManager::GetObstacle(int ID, engine::ObjectHandle& OutObstacle) const {
  OutObstacle = {};
  auto it = ObstacleDictionary.find(ID);
  // An entry whose object is already gone counts as missing, though it stays in the table until
  // DestoryObstacle erases it.
  if (it == ObstacleDictionary.end() || !it->second.IsValid()) return false;
  OutObstacle = it->second;
  return true;
}

void CGameMapManager::DestoryObstacle(int ID) {
  auto it = ObstacleDictionary.find(ID);
  if (it == ObstacleDictionary.end()) return;
  if (it->second.IsValid()) engine::World::Get().Destroy(it->second);
  ObstacleDictionary.erase(it);
}

// --- teardown -----------------------------------------------------------------------------

void CGameMapManager::DestoryGame() {
  // Frees the buildings, so pointers obtained from the lookups must not be used from here on.
  BuildingDictionary.clear();
  CurSmokeObject = {};
  // Revenue listeners have to be added again for the next map.
  CurGameRevenueUpdateAction.Clear();
  CurObstacleObject = {};
  ObstacleDictionary.clear();
  if (fountainFilling_) GameMain::ST(fountainFilling_);
  fountainFilling_ = {};
  economy_.reset();
  curMapId_ = 0;
}
