// The hotline room (building type 2): its desks raise fire and rescue calls
// on their timers into two pending counters (0..99) that the room's task
// board shows and the garages take calls from; every 120 s its fire chief
// remarks on the workload.
//
//   CHotlineRoom* room = ...;                                // made by the map manager
//   room->RefreshAttendanceNumber(+1, BuildingType_Enum::GarageType);   // a fire call
//   int pending = room->GetAttendanceNumber(BuildingType_Enum::GarageType);
//
// The counters are not saved: a loaded map starts with none pending. The
// call routine and the chief's timer run on the root component and the
// timer service, so leaving a map stops them.
#pragma once

#include <memory>
#include <vector>

#include "engine/routines/routine.h"
#include "engine/scene/handle.h"
#include "simulation/building_base.h"

class CPlayerBase;
class CTimerCirculateCall;
struct CObjectData;

class CHotlineRoom : public CBuildingBase {
 public:
  struct CommanderTimeData {
    CommanderTimeData(CFurniture* Furniture, const CObjectData* Row) : CurFurniture(Furniture), CurObjectData(Row) {}
    void ResetTime(float Time) {
      if (CurObjectData) MaxTime = Time;
    }
    float CurTime = 0;
    float MaxTime = 0;
    std::uint32_t Player = 0;  // the desk's operator, by id; 0 until found
    CFurniture* CurFurniture = nullptr;
    const CObjectData* CurObjectData = nullptr;
  };

  CHotlineRoom();
  ~CHotlineRoom() override;

  CFurniture* GetFurnitureObject(int FurnitureID) override;
  void DestoryBuilding() override;

  // A desk item's model was (re)built.
  void RegisteredCommanderEvent(CFurniture& Furniture);
  void RefreshPlayerTopUI(CommanderTimeData& CurCommanderData);
  engine::Routine UpdateCommanderTime();
  int GetAttendanceNumber(BuildingType_Enum BuildingType) const;
  void RefreshAttendanceNumber(int ChangeNumber, BuildingType_Enum BuildingType);
  void OnFireChiefTimeEvent();
  // (InteractiveTime + time bonus) x time factor.
  float AttendanceTime() const;

  // Desk item ids in registration order.
  std::vector<int> CommanderDeskList;
  std::vector<CommanderTimeData> CommanderTimeList;
  int CurFireAttendanceNumber = 0;
  int CurRescueAttendanceNumber = 0;
  bool GuideHotineTimeState = true;
  engine::ObjectHandle CurFireTextMesh;
  engine::ObjectHandle CurRescueTextMesh;
  engine::RoutineHandle CommanderTimeIEnumerator;

 private:
  void ShowCounters();
  bool AmbulanceGarageStands();
  std::vector<CBuildingBase*> garageScratch_;  // kept for its room: asked every second
  std::shared_ptr<CTimerCirculateCall> FireChiefTimeCriculate;
  bool indicatorsReady_ = false;
};
