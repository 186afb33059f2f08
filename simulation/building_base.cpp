#include "simulation/building_base.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "core/state_storage.h"
#include "data/game_data_mgr.h"
#include "data/map_data.h"
#include "simulation/player_controller.h"
#include "engine/log/log.h"
#include "engine/scene/object.h"
#include "simulation/building_assets.h"
#include "simulation/building_path_manager.h"
#include "simulation/player_manager.h"
#include "simulation/station_save.h"

namespace {

const CObjectDataMgr& Objects() { return CGameDataMgr::Instance().ObjectDataMgr; }

bool HasFirstLevel(int kind) {
  const CObjectData* row = nullptr;
  return Objects().GetObjectData(kind, 1, row);
}

}  // namespace

CBuildingBase::~CBuildingBase() = default;

std::string CBuildingBase::SaveKey(int BuildingID) const {
  return fmt::format("{0}={1}", CPlayerController::GetInstance().PlayerData().PlayerID(), BuildingID);
}

std::int64_t CBuildingBase::RoundRevenue(float value) {
  const float rounded = std::floor(0.5f + value);
  // The stored form is 32 bits; out-of-range sums saturate instead of wrapping.
  if (!(rounded > static_cast<float>(std::numeric_limits<std::int32_t>::min()))) return std::numeric_limits<std::int32_t>::min();
  if (!(rounded < static_cast<float>(std::numeric_limits<std::int32_t>::max()))) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(rounded);
}

// --- loading -----------------------------------------------------------------------

void CBuildingBase::RegisterFurniture(std::unique_ptr<CFurniture> item) {
  const int id = item->ID;
  FurnitureDictionary[id] = std::move(item);
}

void CBuildingBase::LoadBuildingData(int BuildingID) {
  const std::string key = SaveKey(BuildingID);
  std::vector<CFurniture> saved;
  if (LoadStationValue(key, saved)) {
    for (const CFurniture& s : saved) {
      const int kind = s.ID / 100;
      if (!HasFirstLevel(kind)) {
        engine::Log::Warning(fmt::format("建筑{0}: saved item {1} has no object row; it is dropped", BuildingID, s.ID));
        continue;
      }
      auto item = std::make_unique<CFurniture>();
      item->ID = s.ID;
      item->MaxLevel = Objects().GetObjectMaxLevel(kind);
      item->CurLevel = std::clamp(s.CurLevel, 0, item->MaxLevel);
      item->CurSubLevel = s.CurSubLevel;
      if (s.CurLevel < 0 || s.CurSubLevel < 0)
        engine::Log::Error(fmt::format("建筑{0}: saved item {1} has a negative level ({2}, {3})", BuildingID, s.ID,
                                       s.CurLevel, s.CurSubLevel));
      if (s.CurLevel > item->MaxLevel)
        engine::Log::Warning(fmt::format("建筑{0}: saved item {1} at level {2} is above the table's {3}", BuildingID,
                                         s.ID, s.CurLevel, item->MaxLevel));
      // Steps toward a level that is not the next one would be counted on
      // the wrong row; a finished item has no level in progress.
      if (item->CurSubLevel < 0 || s.CurLevel > item->MaxLevel || item->CurLevel >= item->MaxLevel)
        item->CurSubLevel = 0;
      RegisterFurniture(std::move(item));
    }
    return;
  }
  const MapData& snapshot = CPlayerController::GetInstance().PlayerData().CurMapData;
  const ConstructData* construct = nullptr;
  if (!snapshot.GetConstructData(static_cast<std::uint8_t>(BuildingID), construct) || !construct) return;
  for (const auto& [id, level] : construct->WidgetDataMap) {
    const int kind = id / 100;
    if (!HasFirstLevel(kind)) continue;
    auto item = std::make_unique<CFurniture>();
    item->ID = id;
    item->CurLevel = std::clamp<int>(level, 0, Objects().GetObjectMaxLevel(kind));
    RegisterFurniture(std::move(item));
  }
}

bool CBuildingBase::LoadBuilding(int BuildingID, engine::ObjectHandle root, bool /*FirstCreateState*/) {
  const CBuildingData* row = nullptr;
  if (!CGameDataMgr::Instance().BuildingDataMgr.GetBuidingData(BuildingID, row)) {
    engine::Log::Error(fmt::format("建筑ID={0}数据配置错误!!!", BuildingID));
    return false;
  }
  CurBuildingData = row;
  engine::Object* rootObject = root.Get();
  engine::ObjectHandle node = rootObject ? rootObject->Find(std::to_string(BuildingID)) : engine::ObjectHandle{};
  if (!node) {
    engine::Log::Error(fmt::format("建筑ID={0}父节点查找不到!!!", BuildingID));
    return false;
  }
  const int level = CPlayerController::GetInstance().MapLevel();
  auto model = row->BuildPrefabDictionary.find(level);
  if (model == row->BuildPrefabDictionary.end()) {
    engine::Log::Error(fmt::format("当前地图等级{0}的建筑prefab资源丢失！！！", level));
    return false;
  }
  CurBuildingObject = InstantiateBuildingAsset(model->second, node);
  engine::Object* building = CurBuildingObject.Get();
  if (!building) return false;  // logged by the bundle lookup
  building->SetTag(row->BuildingTag);
  CBuildingPathManager::GetInstance().RegisterBuildingPath(BuildingID, building->Find(EnterTriggerPointName));
  for (const CBuildingObjectData& entry : row->DefaultObjectIDList)
    if (entry.MapLevel <= level) CreateFurniture(entry.ID, true);
  for (const CBuildingObjectData& entry : row->ObjectIDList)
    if (entry.MapLevel <= level) CreateFurniture(entry.ID, false);
  return true;
}

std::string CBuildingBase::FurnitureAnchorPath(const CBuildingData& row, int FurnitureID) {
  const int kind = FurnitureID / 100;
  auto repeated = row.ObjectIDDictionary.find(kind);
  if (repeated != row.ObjectIDDictionary.end() && repeated->second >= 1)
    return fmt::format("ObjPointRoot/{0}/{1}", kind, FurnitureID % 100 + 1);
  return fmt::format("ObjPointRoot/{0}", kind);
}

void CBuildingBase::CreateFurniture(int FurnitureID, bool DefaultState) {
  CFurniture* item = GetFurnitureObject(FurnitureID);
  if (!item) return;
  if (DefaultState && item->CurLevel == 0) item->CurLevel = 1;
  item->ID = FurnitureID;
  item->RoleCountAction = [this](int id) { AddPreCreatedFurnitureID(id); };
  const std::string path = FurnitureAnchorPath(*CurBuildingData, FurnitureID);
  engine::Object* building = CurBuildingObject.Get();
  engine::ObjectHandle anchor = building ? building->Find(path) : engine::ObjectHandle{};
  if (!anchor) {
    engine::Log::Error(fmt::format("建筑id = {0}物品ID={1}父节点查找不到!!!(路径={2})", CurBuildingData->ID,
                                   item->Kind(), path));
    return;
  }
  item->ParentRootTransform = anchor;
  item->MaxLevel = Objects().GetObjectMaxLevel(item->Kind());
  const CObjectData* row = nullptr;
  if (Objects().GetObjectData(item->Kind(), item->CurLevel, row)) item->Create(row->ObjectPrefab);
  fMaxBuildingLevel += static_cast<float>(item->MaxLevel);
  fCurBuildingLevel += static_cast<float>(item->CurLevel);
  CalculationProperty(item);
  SaveBuildingData();
}

CFurniture* CBuildingBase::GetFurnitureObject(int FurnitureID) {
  auto it = FurnitureDictionary.find(FurnitureID);
  if (it != FurnitureDictionary.end()) return it->second.get();
  auto item = std::make_unique<CFurniture>();
  item->ID = FurnitureID;
  CFurniture* raw = item.get();
  FurnitureDictionary.emplace(FurnitureID, std::move(item));
  return raw;
}

engine::ObjectHandle CBuildingBase::GetBuindingUIParentTransform() { return CurBuildingObject; }

// --- properties ----------------------------------------------------------------------

void CBuildingBase::CalculationProperty(CFurniture* Furniture) {
  if (!Furniture) return;
  const PropertyMap before = Furniture->ArticlePropertyDictionary;
  Furniture->CalculationProperty();
  for (const auto& [kind, value] : Furniture->ArticlePropertyDictionary) {
    auto it = CurPropertyDictionary.find(kind);
    if (it == CurPropertyDictionary.end()) {
      it = CurPropertyDictionary.emplace(kind, 0.0f).first;
    } else if (auto old = before.find(kind); old != before.end()) {
      it->second -= old->second;
    }
    it->second += value;
  }
}

std::int64_t CBuildingBase::CalculationBuildingTotalMoney() {
  auto it = CurPropertyDictionary.find(ArticlePropertyType_Enum::MoneyType);
  const float money = it == CurPropertyDictionary.end() ? 0.0f : it->second;
  return RoundRevenue(money * CPlayerController::GetInstance().GetPlayerIncomeRate());
}

float CBuildingBase::GetBuildingInteractionTime() const {
  auto it = CurPropertyDictionary.find(ArticlePropertyType_Enum::InteractionTime);
  return it == CurPropertyDictionary.end() ? 0.0f : it->second;
}

float CBuildingBase::GetBuildingInteractionTimePercentage() const {
  if (!CurBuildingData) return 1.0f;
  const CLocalPlayerData& player = CPlayerController::GetInstance().PlayerData();
  switch (static_cast<BuildingType_Enum>(CurBuildingData->BuildingType)) {
    case BuildingType_Enum::GarageType: return 1.0f - player.GetAttributeValue(PropertyType_Enum::FireTruckATType);
    case BuildingType_Enum::HotlineRoomType: return 1.0f - player.GetAttributeValue(PropertyType_Enum::HotlineTimeType);
    case BuildingType_Enum::RestaurantType: return 1.0f - player.GetAttributeValue(PropertyType_Enum::RestaurantITType);
    case BuildingType_Enum::ShowerRoomType: return 1.0f - player.GetAttributeValue(PropertyType_Enum::ShowerITType);
    default: return 1.0f;
  }
}

// --- saving ----------------------------------------------------------------------------

void CBuildingBase::SaveBuildingData() {
  if (!CurBuildingData || !CPlayerController::GetInstance().PlayerData().TutorialDone()) return;
  std::vector<CFurniture> items;
  items.reserve(FurnitureDictionary.size());
  for (const auto& [id, item] : FurnitureDictionary) {
    CFurniture& saved = items.emplace_back();
    saved.ID = item->ID;
    saved.CurLevel = item->CurLevel;
    saved.CurSubLevel = item->CurSubLevel;
    saved.MaxLevel = item->MaxLevel;
  }
  StateStorage::SaveData(SaveKey(CurBuildingData->ID), items);
}

void CBuildingBase::GetAllDefaultFurnituer(ConstructData& data) const {
  for (const auto& [id, item] : FurnitureDictionary) {
    if (item->CurLevel <= 0) continue;
    data.WidgetDataMap[static_cast<std::uint16_t>(item->ID)] = static_cast<std::uint8_t>(std::min(item->CurLevel, 255));
  }
}

// --- item queries ------------------------------------------------------------------------

bool CBuildingBase::GetFurniture(int FurnitureID, CFurniture*& OutFurniture) const {
  auto it = FurnitureDictionary.find(FurnitureID);
  OutFurniture = it == FurnitureDictionary.end() ? nullptr : it->second.get();
  return OutFurniture != nullptr;
}

bool CBuildingBase::GetInteractiveFurnitureList(int ObjectID, std::vector<CFurniture*>& OutList) const {
  OutList.clear();
  for (const auto& [id, item] : FurnitureDictionary)
    if (item->CurLevel != 0 && item->Kind() == ObjectID) OutList.push_back(item.get());
  return true;
}

bool CBuildingBase::GetInteractiveFurnitureList(const std::vector<std::pair<int, int>>& Pairs,
                                                std::vector<CFurniture*>& OutList) const {
  OutList.clear();
  for (const auto& [id, item] : FurnitureDictionary) {
    if (item->CurLevel == 0) continue;
    const int kind = item->Kind();
    if (std::any_of(Pairs.begin(), Pairs.end(), [kind](const auto& p) { return p.first == kind; }))
      OutList.push_back(item.get());
  }
  return true;
}

bool CBuildingBase::CheckGameTaskState(const CTaskData& task) const {
  return std::any_of(FurnitureDictionary.begin(), FurnitureDictionary.end(), [&task](const auto& entry) {
    return entry.second->Kind() == task.ObjectID && entry.second->CurLevel < task.ObjectParam;
  });
}

bool CBuildingBase::CheckGameTaskState(const CTaskData& task, int& count) const {
  count = static_cast<int>(std::count_if(FurnitureDictionary.begin(), FurnitureDictionary.end(), [&task](const auto& entry) {
    return entry.second->Kind() == task.ObjectID && entry.second->CurLevel >= task.ObjectParam;
  }));
  return true;
}

// --- staff -------------------------------------------------------------------------------

void CBuildingBase::AddPreCreatedFurnitureID(int ID) {
  CurPreCreatedFurnitureIDSet.insert(ID);
  SpawnPlayerCallback(false, RoleType_Enum::WorkerType);
}

void CBuildingBase::SpawnPlayerCallback(bool OnTheHourState, RoleType_Enum role) {
  if (CurPreCreatedFurnitureIDSet.empty()) return;
  auto& players = CPlayerManager::GetInstance();
  for (int id : CurPreCreatedFurnitureIDSet) {
    const CObjectData* row = nullptr;
    if (!Objects().GetObjectData(id / 100, 1, row)) {
      engine::Log::Error(fmt::format("ObjCsv表格数据ID ={0}查找不到!!!", id));
      continue;
    }
    CFurniture* item = nullptr;
    if (role == RoleType_Enum::WorkerType && !GetFurniture(id, item)) {
      engine::Log::Error(fmt::format("当前建筑里面物件ID ={0}查找不到!!!", id));
      continue;
    }
    for (int n = 0; n < row->RelatedRoleNumber; ++n) {
      std::uint32_t character = 0;
      if (OnTheHourState) {
        character = players.SpawnPlayer(row->RelatedRoleId, role, BuildingID());
      } else {
        engine::ObjectHandle point;
        if (role == RoleType_Enum::WorkerType) {
          engine::Object* anchor = item->ParentRootTransform.Get();
          point = anchor ? anchor->Find(StaffSlotName) : engine::ObjectHandle{};
        } else {
          point = CBuildingPathManager::GetInstance().GetRandSpawnPointTransform(true);
        }
        if (!point) {
          // Without a place the character cannot stand anywhere: leave it out.
          engine::Log::Error(fmt::format("建筑{0}物件{1}: no {2} for its staff; the character is skipped", BuildingID(),
                                         id, role == RoleType_Enum::WorkerType ? "StaffSlot" : "inside born point"));
          continue;
        }
        character = players.SpawnPlayer(row->RelatedRoleId, role, point);
      }
      if (character != 0) AddBuildingPlayerData(character, id);
    }
  }
  CurPreCreatedFurnitureIDSet.clear();
}

void CBuildingBase::AddBuildingPlayerData(std::uint32_t PlayerID, int FurnitureID) {
  CurBuildingPlayerDictionary[PlayerID] = FurnitureID;
}

void CBuildingBase::GetBuildingPlayer(int /*ID*/, std::vector<std::uint32_t>& PlayerIDList) {
  PlayerIDList.clear();
  for (const auto& [player, item] : CurBuildingPlayerDictionary) PlayerIDList.push_back(player);
}

bool CBuildingBase::GetBuildingPlayerByFurniture(int FurnitureID, std::uint32_t& PlayerID) const {
  PlayerID = 0;
  for (const auto& [player, item] : CurBuildingPlayerDictionary)
    if (item == FurnitureID) {
      PlayerID = player;
      return true;
    }
  return false;
}

bool CBuildingBase::GetBuildingFurnitureByPlayer(std::uint32_t PlayerID, CFurniture*& OutFurniture) const {
  OutFurniture = nullptr;
  auto it = CurBuildingPlayerDictionary.find(PlayerID);
  return it != CurBuildingPlayerDictionary.end() && GetFurniture(it->second, OutFurniture);
}

void CBuildingBase::AddFurnitureQueuing(int FurnitureID, std::uint32_t PlayerID) {
  QueuingFurnitureDictionary[FurnitureID].push_back(PlayerID);
}

void CBuildingBase::RefershNavMeshAgent(bool WorkState) {
  // A walk may end a character's registration: walk a copy of the ids.
  std::vector<std::uint32_t> ids;
  for (const auto& [id, item] : CurBuildingPlayerDictionary) ids.push_back(id);
  for (std::uint32_t id : ids) {
    CPlayerBase* who = nullptr;
    if (CPlayerManager::GetInstance().GetPlayer(id, who) && who) who->InvokeNavMeshAgent(BuildingID(), WorkState, 0);
  }
}

engine::Routine CBuildingBase::WaitInLineByFurniture() { co_return; }

void CBuildingBase::DestoryBuilding() {
  FurnitureDictionary.clear();
  CurPreCreatedFurnitureIDSet.clear();
  CurBuildingPlayerDictionary.clear();
}
