// A garage (building types 1 and 8): its vehicles, their crews of firemen,
// the dispatch that sends a vehicle out for each pending call of its kind
// (fire calls for type 1, rescue calls for type 8) and the trips.
//
//   CGarage* garage = ...;                 // made by the map manager
//   // every 0.1 s: a pending call + a vehicle at home + four idle crew
//   //   -> the crew is called out, boards, the vehicle drives its path out
//   //      and back, the crew gets off and the station is paid.
//   int trips = 0;
//   garage->CheckFireTruckAttendanceTaskState(trips);   // loads (and creates) the counter
//
// Rules:
// - A vehicle is registered only when its model carries a waypoint mover,
//   its anchor a "Waypoint" node with at least one path and its row a model
//   to drive: otherwise it is logged and never dispatched, so no call is
//   taken for it. A trip that still cannot start puts its call back.
// - The attendance counter is one per garage type (all garages of a type
//   share its key); it counts only once a task has loaded it.
// - Leaving the map stops the routines first: a trip under way is neither
//   paid nor counted; the driving copy of the vehicle goes with the scene.
#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/routines/routine.h"
#include "engine/scene/handle.h"
#include "simulation/building_base.h"

namespace engine {
class WaypointMover;
}
class CPlayerBase;
class CHotlineRoom;

class CGarage : public CBuildingBase {
 public:
  explicit CGarage(BuildingType_Enum BuildingType);

  CFurniture* GetFurnitureObject(int FurnitureID) override;
  void GetBuildingPlayer(int ID, std::vector<std::uint32_t>& PlayerIDList) override;
  void AddPreCreatedFurnitureID(int ID) override;
  void AddBuildingPlayerData(std::uint32_t PlayerID, int FurnitureID) override;
  void DestoryBuilding() override;

  // A vehicle item's model was (re)built.
  void RegisteredAttendanceEvent(CFurniture& Furniture);
  engine::Routine RefreshFireTruckAttendanceBehaviourLogic();
  engine::Routine ExecuteFireTruckAttendanceBehaviourLogic(int CurFurnitureID);
  // One pass of the dispatch over the vehicles (every 0.1 s).
  void DispatchPass(CHotlineRoom& room);
  // Reads the counter (0 when absent), keeps it, writes it back, returns it.
  void CheckFireTruckAttendanceTaskState(int& OutAttendanceCount);
  // (InteractiveTime + time bonus) x time factor.
  float AttendanceTime() const;

  int GarageAttendanceCount() const { return CurFireTruckAttendanceCount; }
  void SetGarageAttendanceCount(int value) { CurFireTruckAttendanceCount = value; }
  // The crew member and the vehicle the tutorial follows; none outside it.
  CPlayerBase* GuidePlayer() const;
  engine::WaypointMover* GuideVehicleMover() const;

  BuildingType_Enum CurBuildingType;
  std::string AttendanceCountKey;
  int CurFireTruckAttendanceCount = -1;
  bool GuidePlayerMoveState = true;
  bool GuideVehicleMoverState = true;
  std::uint32_t CurGuidePlayer = 0;
  engine::ObjectHandle GuideVehicleObject;
  engine::RoutineHandle CurGarageBehavioralLogicIEnumerator;
  // Vehicle item id -> crew of the trip under way (empty: at home).
  std::map<int, std::vector<std::uint32_t>> FireTruckDictionary;
  // Vehicle item id -> its whole crew.
  std::map<int, std::set<std::uint32_t>> CurPlayerFiremanDictioary;
  std::vector<engine::RoutineHandle> tripRoutines_;
  // Reused by every dispatch pass (ten a second), for their buffers.
  std::vector<CBuildingBase*> sameTypeScratch_;
  std::vector<std::uint32_t> idleScratch_;
  // What a crew member is told on setting out: the vehicle (kept for its room).
  std::vector<std::any> attendanceArgs_;
};
