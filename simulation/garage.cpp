/*
 * Turns pending calls into vehicle trips. Building a vehicle's model registers it in
 * FireTruckDictionary and starts one polling routine, which waits for a hotline room and then runs
 * DispatchPass again and again. A pass writes a crew into the vehicle's entry, takes one call from
 * the room and starts a trip routine; the trip clears the entry as its last step, so a non-empty
 * entry is what marks a vehicle as out. Trip and crew meet through player action states: the trip
 * sets StartAttendance, waits for FireTruckSetOff and sets EndOfFireTruck once the drive is over.
 */
#include "simulation/garage.h"

#include <algorithm>
#include <array>
#include <limits>
#include <span>

#include <fmt/format.h>

#include "core/game_constant.h"
#include "core/game_main.h"
#include "core/state_storage.h"
#include "data/card_data_mgr.h"
#include "data/game_data_mgr.h"
#include "simulation/player_controller.h"
#include "engine/log/log.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/waypoint/waypoint_mover.h"
#include "simulation/building_assets.h"
#include "simulation/fireman.h"
#include "simulation/game_map_manager.h"
#include "simulation/hotline_room.h"
#include "simulation/player_manager.h"

namespace {
constexpr int kFireTruckType = 119;
constexpr int kAmbulanceType = 120;
// The dispatch picks exactly this many firemen, the trip's seat array holds this many and the
// boarding wait counts up to it, so all three must keep using the one constant.
constexpr int kCrewSize = 4;
constexpr float kDispatchPeriod = 0.1f;

// The tutorial counts as running for as long as the player's guide key is absent from storage.
bool TutorialRunning() { return !StateStorage::HasKey(CPlayerController::GetInstance().PlayerData().GuideKey()); }

// Crews are kept as ids and looked up again at each use, so no player pointer is held across a
// wait. Null means either that the id is not found or that the player is not a CFireman.
CFireman* Fireman(std::uint32_t id) {
  CPlayerBase* p = nullptr;
  return CPlayerManager::GetInstance().GetPlayer(id, p) ? dynamic_cast<CFireman*>(p) : nullptr;
}

// Each child of this node is one path a trip can take. Null when the anchor handle no longer
// resolves or has no such node.
engine::Object* WaypointNode(const CFurniture& item) {
  engine::Object* anchor = item.ParentRootTransform.Get();
  return anchor ? anchor->Find("Waypoint").Get() : nullptr;
}
}  // namespace

// For a building type other than these two the key stays empty, which
// CheckFireTruckAttendanceTaskState takes as having no counter. Player 7 with GarageType gets
// "-AttendanceCount-7".
CGarage::CGarage(BuildingType_Enum BuildingType) : CurBuildingType(BuildingType) {
  const std::uint32_t player = CPlayerController::GetInstance().PlayerData().PlayerID();
  if (BuildingType == BuildingType_Enum::GarageType) AttendanceCountKey = fmt::format("-AttendanceCount-{0}", player);
  if (BuildingType == BuildingType_Enum::AmbulanceGarage)
    AttendanceCountKey = fmt::format("-AmbulanceGarageCount-{0}", player);
  idleScratch_.reserve(kCrewSize);
  attendanceArgs_.reserve(1);
}

// Integer division drops the last two digits of the item id, so 4203 looks up object 42. The level
// 1 row is enough to tell the type; the real level is read when the callback runs. The callback
// holds this garage's address, so it must not be called after the garage is gone.
CFurniture* CGarage::GetFurnitureObject(int FurnitureID) {
  CFurniture* item = CBuildingBase::GetFurnitureObject(FurnitureID);
  const CObjectData* row = nullptr;
  if (item && CGameDataMgr::Instance().ObjectDataMgr.GetObjectData(FurnitureID / 100, 1, row) &&
      (row->ObjectType == kFireTruckType || row->ObjectType == kAmbulanceType))
    item->FireTruckAction = [this](CFurniture& f) { RegisteredAttendanceEvent(f); };
  return item;
}

// Registering a vehicle again, as after a rebuild, keeps its existing entry, and with it the crew
// of a trip under way.
void CGarage::RegisteredAttendanceEvent(CFurniture& Furniture) {
  engine::Object* model = Furniture.FurnitureObject.Get();
  engine::WaypointMover* mover = model ? model->GetComponentInChildren<engine::WaypointMover>() : nullptr;
  engine::Object* paths = WaypointNode(Furniture);
  const CObjectData* row = nullptr;
  // The inner max keeps the upper bound from falling below 1, which std::clamp requires. Level 7
  // with a maximum of 5 reads row 5; level 0 with a maximum of 0 reads row 1.
  const bool rowFound = CGameDataMgr::Instance().ObjectDataMgr.GetObjectData(
      Furniture.Kind(), std::clamp(Furniture.CurLevel, 1, std::max(1, Furniture.MaxLevel)), row);
  // Checked here, so no call is ever taken for a vehicle that cannot drive.
  engine::Object* anchor = Furniture.ParentRootTransform.Get();
  engine::Object* seats = anchor ? anchor->Find("NpcSlot").Get() : nullptr;
  const bool seated = seats && seats->childCount() >= static_cast<std::size_t>(kCrewSize);
  // The order of the tests matters: paths is checked before its children are counted, and rowFound
  // before row is read.
  if (!mover || !paths || paths->childCount() == 0 || !rowFound || row->ObjectPrefab.empty() || !seated) {
    engine::Log::Error(fmt::format("garage {0}: vehicle {1} cannot drive ({2}); it is never sent out", BuildingID(), Furniture.ID,
                                   !mover                               ? "its model has no waypoint mover"
                                   : !paths || paths->childCount() == 0 ? "its anchor has no Waypoint path"
                                   : !seated                            ? "it has fewer than four NpcSlot seats"
                                                                        : "its row names no model"));
    return;
  }
  // Room for a crew and a trip per vehicle now, while the model is built, not
  // when a call is taken.
  FireTruckDictionary.try_emplace(Furniture.ID).first->second.reserve(kCrewSize);
  tripRoutines_.reserve(FireTruckDictionary.size());
  // Called for the vector it fills, which the dispatch passes reuse; the result is not needed
  // here.
  CGameMapManager::GetInstance().GetBuilding(CurBuildingType, sameTypeScratch_);
  // One routine serves the whole garage. Vehicles registered later need no routine of their own,
  // since each pass walks the dictionary anew.
  if (!CurGarageBehavioralLogicIEnumerator) CurGarageBehavioralLogicIEnumerator = GameMain::SC(RefreshFireTruckAttendanceBehaviourLogic());
}

// The id is stored first, so it is already in the set when the spawn callback runs.
void CGarage::AddPreCreatedFurnitureID(int ID) {
  CurPreCreatedFurnitureIDSet.insert(ID);
  SpawnPlayerCallback(true, RoleType_Enum::FiremanType);
}

// The first member creates the vehicle's crew, and adding the same player twice has no effect. A
// vehicle is not dispatched until its crew here has four members.
void CGarage::AddBuildingPlayerData(std::uint32_t PlayerID, int FurnitureID) {
  CurPlayerFiremanDictioary[FurnitureID].insert(PlayerID);
}

// A negative ID collects the crews of all vehicles. The list is emptied first, so an unknown
// vehicle gives an empty result.
void CGarage::GetBuildingPlayer(int ID, std::vector<std::uint32_t>& PlayerIDList) {
  PlayerIDList.clear();
  for (const auto& [vehicle, crew] : CurPlayerFiremanDictioary)
    if (ID < 0 || vehicle == ID) PlayerIDList.insert(PlayerIDList.end(), crew.begin(), crew.end());
}

// How long a vehicle stands at the far end of its path. A row time of 10, a bonus of 2 and a
// factor of 0.5 give (10 + 2) x 0.5 = 6 seconds; without a row the base is 0.
float CGarage::AttendanceTime() const {
  const CBuildingData* row = BuildingData();
  return ((row ? row->InteractiveTime : 0.0f) + GetBuildingInteractionTime()) * GetBuildingInteractionTimePercentage();
}

CPlayerBase* CGarage::GuidePlayer() const { return Fireman(CurGuidePlayer); }

engine::WaypointMover* CGarage::GuideVehicleMover() const {
  engine::Object* o = GuideVehicleObject.Get();
  return o ? o->GetComponentInChildren<engine::WaypointMover>() : nullptr;
}

engine::Routine CGarage::RefreshFireTruckAttendanceBehaviourLogic() {
  auto& map = CGameMapManager::GetInstance();
  std::vector<CBuildingBase*> rooms;  // kept across polls and passes for its buffer
  rooms.reserve(1);
  auto roomFound = engine::WaitUntil([&map, &rooms] { return map.GetBuilding(BuildingType_Enum::HotlineRoomType, rooms); });
  co_await roomFound;
  // The room is looked up again on each round, so its pointer is never kept across a wait. With no
  // room standing, the round does nothing.
  while (true) {
    if (map.GetBuilding(BuildingType_Enum::HotlineRoomType, rooms))
      if (auto* room = dynamic_cast<CHotlineRoom*>(rooms.front())) DispatchPass(*room);
    co_await engine::WaitForSeconds(kDispatchPeriod);
  }
}

// Vehicles are tried in ascending id order and the pending number is read again before each. With
// two calls and three ready vehicles, the two lowest ids leave and the third stays home.
void CGarage::DispatchPass(CHotlineRoom& room) {
  if (CurBuildingType != BuildingType_Enum::GarageType && CurBuildingType != BuildingType_Enum::AmbulanceGarage) return;
  for (auto& [vehicle, trip] : FireTruckDictionary) {
    if (room.GetAttendanceNumber(CurBuildingType) <= 0) return;
    if (vehicle == 0 || !trip.empty()) continue;
    if (!CGameMapManager::GetInstance().GetBuilding(CurBuildingType, sameTypeScratch_)) continue;
    auto crew = CurPlayerFiremanDictioary.find(vehicle);
    if (crew == CurPlayerFiremanDictioary.end() || crew->second.size() < kCrewSize) continue;
    auto& idle = idleScratch_;
    idle.clear();
    for (std::uint32_t id : crew->second) {
      CFireman* f = Fireman(id);
      if (f && f->PlayerAction() == PlayerActionState::Casual) idle.push_back(id);
      // Stops at four, so from a larger crew the idle members with the lowest ids go.
      if (idle.size() == kCrewSize) break;
    }
    if (idle.size() < kCrewSize) continue;
    // Filling the entry before the routine starts marks the vehicle as out, so a later pass cannot
    // send it a second time.
    trip = idle;
    room.RefreshAttendanceNumber(-1, CurBuildingType);
    // Handles of finished trips are dropped before the new one is added, which keeps the list from
    // growing with every trip.
    std::erase_if(tripRoutines_, [](engine::RoutineHandle h) { return !engine::RoutineScheduler::Get().IsRunning(h); });
    tripRoutines_.push_back(GameMain::SC(ExecuteFireTruckAttendanceBehaviourLogic(vehicle)));
  }
}

// The trip boards, drives out, stands, drives back, pays and counts, in that order. Objects that
// may vanish during a wait, such as the driving copy, are held by handle and resolved again
// afterwards.
engine::Routine CGarage::ExecuteFireTruckAttendanceBehaviourLogic(int CurFurnitureID) {
  CFurniture* vehicle = nullptr;
  GetFurniture(CurFurnitureID, vehicle);
  engine::Object* paths = vehicle ? WaypointNode(*vehicle) : nullptr;
  const CObjectData* row = nullptr;
  const bool rowFound = vehicle && CGameDataMgr::Instance().ObjectDataMgr.GetObjectData(vehicle->Kind(), vehicle->CurLevel, row);
  // Checked again although registration did so, because the vehicle or its anchor may have changed
  // since then.
  if (!vehicle || !paths || paths->childCount() == 0 || !rowFound) {
    // The call goes back: it was taken for a trip that cannot happen.
    FireTruckDictionary[CurFurnitureID].clear();
    std::vector<CBuildingBase*> rooms;
    if (CGameMapManager::GetInstance().GetBuilding(BuildingType_Enum::HotlineRoomType, rooms))
      if (auto* room = dynamic_cast<CHotlineRoom*>(rooms.front())) room->RefreshAttendanceNumber(1, CurBuildingType);
    engine::Log::Error(fmt::format("garage {0}: vehicle {1} cannot set out; its call is pending again", BuildingID(), CurFurnitureID));
    co_return;
  }
  // The index must stay below childCount, so this relies on Range leaving out its upper bound:
  // three paths give 0, 1 or 2.
  engine::ObjectHandle path = paths->child(static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(paths->childCount()))))->handle();
  float time = AttendanceTime();

  // A trip is at most one crew: it lives in this frame, not on the heap.
  std::array<std::uint32_t, kCrewSize> seats{};
  std::size_t aboard = 0;
  // Read before the loop, because the loop clears GuidePlayerMoveState and the test after it would
  // otherwise fail.
  const bool guideTrip = TutorialRunning() && GuidePlayerMoveState;
  attendanceArgs_.assign(1, std::any(vehicle));
  for (std::uint32_t id : FireTruckDictionary[CurFurnitureID]) {
    CFireman* f = Fireman(id);
    if (!f || aboard == seats.size()) continue;
    f->SetPlayerAction(PlayerActionState::StartAttendance, attendanceArgs_);
    seats[aboard++] = id;
    // The first crew member found becomes the one the tutorial follows. That trip stands for one
    // second and takes the second path if there is one; clearing the flag keeps this to a single
    // trip.
    if (TutorialRunning() && GuidePlayerMoveState) {
      time = 1.0f;
      CurGuidePlayer = id;
      if (paths->childCount() > 1) path = paths->child(1)->handle();
      GuidePlayerMoveState = false;
    }
  }
  attendanceArgs_.clear();
  const std::span<const std::uint32_t> crew(seats.data(), aboard);
  if (guideTrip)
    for (std::uint32_t id : crew)
      if (CFireman* f = Fireman(id)) f->SetGuideInteractiveTime(true, id == CurGuidePlayer);

  // By reference: the crew lives in this routine's frame, which outlasts the wait.
  auto boarded = engine::WaitUntil([&crew] {
    // Counted from zero at each check, since members reach the state at different moments.
    int seated = 0;
    for (std::uint32_t id : crew)
      if (CFireman* f = Fireman(id); f && f->PlayerAction() == PlayerActionState::FireTruckSetOff) ++seated;
    return seated == kCrewSize;
  });
  co_await boarded;

  // The trip drives a separate copy, while the parked model is hidden and shown again at the end.
  engine::ObjectHandle driving = InstantiateBuildingAsset(row->ObjectPrefab, vehicle->ParentRootTransform);
  engine::WaypointMover* mover = driving.Get() ? driving.Get()->GetComponentInChildren<engine::WaypointMover>() : nullptr;
  if (engine::Object* parked = vehicle->FurnitureObject.Get()) parked->SetActive(false);
  if (mover) {
    if (TutorialRunning() && GuideVehicleMoverState) {
      GuideVehicleObject = driving;
      GuideVehicleMoverState = false;
    }
    mover->SetPath(path);
    mover->StartMove();
    // The lambda copies the handle and resolves it at each check. A vanished copy or mover ends
    // the wait instead of blocking the trip. With 5 points, arrival means index 4 and no longer
    // moving.
    auto outThere = engine::WaitUntil([driving] {
      engine::Object* o = driving.Get();
      auto* m = o ? o->GetComponentInChildren<engine::WaypointMover>() : nullptr;
      return !m || (m->currentIndex() + 1 == m->count() && !m->moving());
    });
    co_await outThere;
    co_await engine::WaitForSeconds(time);
    // Fetched again because the pointer taken before the waits may no longer be valid.
    if ((mover = driving.Get() ? driving.Get()->GetComponentInChildren<engine::WaypointMover>() : nullptr)) {
      mover->Reverse();
      mover->StartMove();
      auto home = engine::WaitUntil([driving] {
        engine::Object* o = driving.Get();
        auto* m = o ? o->GetComponentInChildren<engine::WaypointMover>() : nullptr;
        return !m || (m->currentIndex() == 0 && !m->moving());
      });
      co_await home;
      if (auto* m = driving.Get() ? driving.Get()->GetComponentInChildren<engine::WaypointMover>() : nullptr) m->Stop();
    }
  } else {
    // Without a mover nothing drives, but the trip still takes its time and goes on to the pay.
    co_await engine::WaitForSeconds(time);
  }
  GuideVehicleObject = {};
  if (engine::Object* parked = vehicle->FurnitureObject.Get()) parked->SetActive(true);
  if (driving.IsValid()) engine::World::Get().Destroy(driving);
  for (std::uint32_t id : crew)
    if (CFireman* f = Fireman(id)) f->SetPlayerAction(PlayerActionState::EndOfFireTruck, {});

  // Pay and bonus.
  if (row->EventType == static_cast<int>(InteractiveEventType_Enum::IncomeEventType)) {
    CLocalPlayerData& data = CPlayerController::GetInstance().PlayerData();
    // The credited amount is measured from the balance, not taken from the calculation, so
    // listeners and the icon show what really arrived: 900 before and 1000 after report 100.
    const std::int64_t before = data.PlayerCoin();
    data.ChangePlayerCoin(CalculationBuildingTotalMoney());
    const std::int64_t added = data.PlayerCoin() - before;
    auto& map = CGameMapManager::GetInstance();
    map.FireTruckIncomeAction().Invoke(added, false);
    if (IPlayerIndicators* top = CPlayerManager::GetInstance().PlayerTopUI(); top && added > 0)
      if (engine::Object* anchor = vehicle->ParentRootTransform.Get()) top->AddMoneyIconUI(static_cast<std::uint64_t>(added), anchor->position());
    if (CurBuildingType == BuildingType_Enum::GarageType) {
      const float bonus = data.GetAttributeValue(PropertyType_Enum::FireTruckRewardType);
      const int draw = engine::Random::Range(0, 101);
      const GameConstant* tuning = GameConstant::GetInstance();
      const int diamonds = tuning ? tuning->FireTruckRewardDiamond : 0;
      // The draw is scaled to a fraction: a bonus of 0.25 wins on a draw of 20 (0.20) and loses on
      // 40 (0.40). Without tuning data diamonds is 0 and no reward is given.
      if (bonus >= static_cast<float>(draw) * 0.01f && diamonds > 0) {
        data.ChangePlayerDiamond(diamonds);
        map.FireTruckIncomeAction().Invoke(diamonds, true);
      }
    }
  }
  // The attendance counter, once a task has loaded it.
  if (CurFireTruckAttendanceCount >= 0 && StateStorage::HasKey(AttendanceCountKey)) {
    int shared = 0;
    StateStorage::TryLoadData<int>(AttendanceCountKey, shared);
    // Counts on from the stored value, since another garage of this type may have raised it: 3
    // cached here and 8 stored gives 9. A negative value restarts at 1, and the largest int stays
    // as it is instead of overflowing.
    CurFireTruckAttendanceCount = shared < std::numeric_limits<int>::max() ? std::max(shared, 0) + 1 : shared;
    StateStorage::SaveData<int>(AttendanceCountKey, CurFireTruckAttendanceCount);
    CPlayerController::GetInstance().CheckTaskState();
  }
  // Cleared last, so the vehicle is not sent out again until this trip is paid and counted.
  FireTruckDictionary[CurFurnitureID].clear();
}

void CGarage::CheckFireTruckAttendanceTaskState(int& OutAttendanceCount) {
  OutAttendanceCount = 0;
  if (AttendanceCountKey.empty()) return;
  StateStorage::TryLoadData<int>(AttendanceCountKey, OutAttendanceCount);
  CurFireTruckAttendanceCount = OutAttendanceCount;
  // Saving even an absent counter creates its key, and a trip counts only when that key exists and
  // the cached value is no longer -1.
  StateStorage::SaveData<int>(AttendanceCountKey, OutAttendanceCount);
}

void CGarage::DestoryBuilding() {
  CBuildingBase::DestoryBuilding();
  if (CurGarageBehavioralLogicIEnumerator) GameMain::ST(CurGarageBehavioralLogicIEnumerator);
  CurGarageBehavioralLogicIEnumerator = {};
  // Trips are stopped before the dictionaries are cleared, because a running trip reads and writes
  // its entry there.
  for (engine::RoutineHandle h : tripRoutines_)
    if (h) GameMain::ST(h);
  tripRoutines_.clear();
  GuideVehicleObject = {};
  FireTruckDictionary.clear();
  CurPlayerFiremanDictioary.clear();
}
