#include "simulation/garage.h"

#include <fmt/format.h>

#include "core/state_storage.h"
#include "data/game_data_mgr.h"
#include "data/player_controller.h"

namespace {
constexpr int kFireTruckType = 119;
constexpr int kAmbulanceType = 120;
}  // namespace

CGarage::CGarage(BuildingType_Enum BuildingType) : CurBuildingType(BuildingType) {
  const std::uint32_t player = CPlayerController::GetInstance().PlayerData().PlayerID();
  if (BuildingType == BuildingType_Enum::GarageType) AttendanceCountKey = fmt::format("-AttendanceCount-{0}", player);
  if (BuildingType == BuildingType_Enum::AmbulanceGarage)
    AttendanceCountKey = fmt::format("-AmbulanceGarageCount-{0}", player);
}

CFurniture* CGarage::GetFurnitureObject(int FurnitureID) {
  CFurniture* item = CBuildingBase::GetFurnitureObject(FurnitureID);
  const CObjectData* row = nullptr;
  if (item && CGameDataMgr::Instance().ObjectDataMgr.GetObjectData(FurnitureID / 100, 1, row) &&
      (row->ObjectType == kFireTruckType || row->ObjectType == kAmbulanceType))
    item->FireTruckAction = [this](CFurniture& f) { RegisteredAttendanceEvent(f); };
  return item;
}

void CGarage::RegisteredAttendanceEvent(CFurniture& Furniture) {
  // Each vehicle is registered once, whatever the number of rebuilds.
  FireTruckDictionary.try_emplace(Furniture.ID);
}

void CGarage::AddPreCreatedFurnitureID(int ID) {
  CurPreCreatedFurnitureIDSet.insert(ID);
  SpawnPlayerCallback(true, RoleType_Enum::FiremanType);
}

void CGarage::AddBuildingPlayerData(std::uint32_t PlayerID, int FurnitureID) {
  CurPlayerFiremanDictioary[FurnitureID].insert(PlayerID);
}

void CGarage::GetBuildingPlayer(int ID, std::vector<std::uint32_t>& PlayerIDList) {
  PlayerIDList.clear();
  for (const auto& [vehicle, crew] : CurPlayerFiremanDictioary)
    if (ID < 0 || vehicle == ID) PlayerIDList.insert(PlayerIDList.end(), crew.begin(), crew.end());
}

void CGarage::CheckFireTruckAttendanceTaskState(int& OutAttendanceCount) {
  OutAttendanceCount = 0;
  if (AttendanceCountKey.empty()) return;
  StateStorage::TryLoadData<int>(AttendanceCountKey, OutAttendanceCount);
  CurFireTruckAttendanceCount = OutAttendanceCount;
  StateStorage::SaveData<int>(AttendanceCountKey, OutAttendanceCount);
}

void CGarage::DestoryBuilding() {
  CBuildingBase::DestoryBuilding();
  FireTruckDictionary.clear();
  CurPlayerFiremanDictioary.clear();
}
