// A fireman: one endless cycle on the root component. He picks a room that
// fits his action state, walks there and works through the room's action
// list (one furniture item per entry: walk to it, sit on a seat, play its
// animations for the room's interaction time, get paid, change clothes,
// shower), waiting in line when the room or the item is full and patrolling
// when an idle room has nothing free. A garage calls him out by setting
// StartAttendance with its vehicle item; the same cycle then takes him to
// the gear, into the vehicle (hidden while it is out), back to return the
// gear and to a rest room.
//
//   CFireman* f = ...;                       // made by CPlayerManager
//   f->SetPlayerAction(PlayerActionState::StartAttendance, {static_cast<CFurniture*>(truck)});
//   ... the garage waits until the crew is FireTruckSetOff, sends the truck, then
//   f->SetPlayerAction(PlayerActionState::EndOfFireTruck, {});
//
// Rules: the cycle holds rooms and items by pointer only while the map
// lives; leaving the map stops every routine before the buildings go. A
// room or item that is missing ends the visit; nothing here waits forever
// except for a room of the kind his state needs (a content error the lint
// catches).
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "simulation/player_base.h"

class CBuildingBase;
class CFurniture;
struct CBuildingData;
struct CObjectData;

class CFireman : public CPlayerBase {
 public:
  explicit CFireman(std::unique_ptr<CPlayerData> Data);

  bool CreatePlayer(engine::ObjectHandle SpawnPointTransform, int BuildingID) override;
  engine::Routine ExecuteBehaviourLogic() override;
  // StartAttendance takes args[0], the vehicle item (CFurniture*).
  void SetPlayerAction(PlayerActionState PlayerAction, const std::vector<std::any>& args) override;
  void SetGuideInteractiveTime(bool InteractiveTimeState, bool InteractiveMark) override;
  void DestoryPlayer() override;

  engine::Routine RandonInteractiveBuildingBehaviourLogic();
  // Where he walks to at the taken item.
  engine::ObjectHandle GetTriggetPointTransform() const;
  engine::Routine WaitInLineBehavioralLogic(engine::ObjectHandle QueuePointTransform, std::vector<CFurniture*> CurFurnitureList,
                                            int ID, bool BuildingState);

  // The rooms his state sends him to (the previous list while called out).
  // Filled in place (it is polled every frame while he waits for a room).
  const std::vector<CBuildingBase*>& CandidateBuildings();
  // The state change at the top of every cycle.
  void AdvanceStateAtTop();

  static int CurAvoidancePriority;
  int CurInteractiveID = 0;
  bool CurGuideInteractiveTimeState = false;
  bool CurGuideInteractiveObjectMark = false;
  CFurniture* CurInteractiveFurniture = nullptr;
  CFurniture* CurAttendanceFurniture = nullptr;
  engine::ObjectHandle CurPlayerSlotTransform;
  CBuildingBase* CurActionBuilding = nullptr;
  const CBuildingData* CurBuildingData = nullptr;

 private:
  engine::Routine Cycle();
  engine::Routine Visit();
  engine::Routine BuildActionList(engine::ObjectHandle lineNode, int lineId);
  engine::Routine ServePair(std::pair<int, int> pair);
  engine::Routine UseAndLeave(CFurniture* item);
  engine::Routine Patrol(engine::ObjectHandle patrolNode);
  // The walk every step uses; to a building's entry when BuildingID > 0.
  engine::Routine Walk(glm::vec3 Destination, int BuildingID, int TargetIndex);
  void Release(CFurniture* item);
  // The line wait itself; the list is read, not copied, so it must outlive
  // the wait (his own buffer, or the frame of the routine that awaits it).
  engine::Routine WaitInLine(engine::ObjectHandle QueuePointTransform, const std::vector<CFurniture*>& CurFurnitureList,
                             int ID, bool BuildingState);
  // Adds him to a room's line; a line that starts now reuses the entry of
  // a closed one (CPlayerManager::SpareLines), and has room for one per place.
  void JoinLine(CBuildingBase* room, int lineId, engine::ObjectHandle places);
  bool Called() const { return CurPlayerAction == PlayerActionState::StartAttendance; }
  // Room for his kept lists, made with him: the map's buildings bound them.
  void ReserveLists();

  std::vector<CBuildingBase*> lastCandidates_;
  // Kept buffers of his routines (one visit at a time), so a visit makes no vectors once warm.
  std::vector<CFurniture*> serveItems_;
  std::vector<CFurniture*> scratchItems_;
  std::vector<CFurniture*> waitItems_;
  std::vector<std::pair<int, int>> visitPairs_;
  int position_ = 0;
  engine::ObjectHandle lineNode_;
  int lineId_ = 0;
  bool visitOver_ = false;
};
