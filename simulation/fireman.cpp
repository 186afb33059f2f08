/*
 * Drives one fireman as an endless routine: each round advances his state, picks a building for
 * it, walks there and works through the room's action list. Visit builds that list and hands its
 * pairs to ServePair, which finds an item, queues if it must, and passes it to UseAndLeave.
 * CurPlayerAction is the state machine they all share, and walks end early once Called() is true.
 * Lines live in the room's QueuingFurnitureDictionary, where 0 marks a vacated place. The item
 * lists are members reused between steps, so a callee can overwrite what its caller filled.
 */
#include "simulation/fireman.h"

#include <algorithm>
#include <any>
#include <initializer_list>

#include <fmt/format.h>

#include "core/game_main.h"
#include "data/game_data_mgr.h"
#include "simulation/player_controller.h"
#include "data/role_prefab_data_mgr.h"
#include "engine/log/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/object.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "simulation/building_base.h"
#include "simulation/furniture.h"
#include "simulation/furniture_capacity.h"
#include "simulation/game_map_manager.h"
#include "simulation/player_manager.h"

int CFireman::CurAvoidancePriority = 0;

namespace {
using State = PlayerActionState;
namespace cap = FurnitureCapacity;

// Null for an empty list, otherwise one entry at random.
template <class T>
T* Pick(const std::vector<T*>& list) {
  if (list.empty()) return nullptr;
  return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

// The table row for the item's kind at its current level, or null when there is none; UseAndLeave
// then gives the item up unused.
const CObjectData* ItemRow(const CFurniture& item) {
  const CObjectData* row = nullptr;
  return CGameDataMgr::Instance().ObjectDataMgr.GetObjectData(item.Kind(), item.CurLevel, row) ? row : nullptr;
}
}  // namespace

CFireman::CFireman(std::unique_ptr<CPlayerData> Data) : CPlayerBase(std::move(Data)) {}

bool CFireman::CreatePlayer(engine::ObjectHandle SpawnPointTransform, int BuildingID) {
  if (!CPlayerBase::CreatePlayer(SpawnPointTransform, BuildingID)) return false;
  const CBuildingData* row = nullptr;
  // Without a row CurBuildingData is left as it was, and CandidateBuildings takes a null one as
  // home type 0.
  if (CGameDataMgr::Instance().BuildingDataMgr.GetBuidingData(BuildingID, row)) CurBuildingData = row;
  if (engine::NavMeshAgent* agent = PlayerNavMeshAgent()) agent->SetAvoidancePriority(std::clamp(CurAvoidancePriority + 1, 0, 99));
  // A room his cycle needs and the map cannot have would keep him waiting: say so.
  auto& map = CGameMapManager::GetInstance();
  // Filled only to learn whether such rooms exist; a missing one is logged and he is created all
  // the same.
  std::vector<CBuildingBase*> rooms;
  const bool ambulance = CurBuildingData && CurBuildingData->BuildingType == static_cast<int>(BuildingType_Enum::AmbulanceGarage);
  if (!map.GetBuilding(2, rooms))
    engine::Log::Error(fmt::format("fireman {0}: the map has no idle room (Kind 2); he waits until one is built", PlayerID()));
  if (!map.GetBuilding(ambulance ? BuildingType_Enum::EquipmentRescueRoom : BuildingType_Enum::EquipmentRoom, rooms))
    engine::Log::Error(fmt::format("fireman {0}: the map has no equipment room for his garage; a call-out waits for one", PlayerID()));
  ReserveLists();
  // Started last, because the start may run the first steps at once and they already use the
  // building row and the reserved lists.
  BehaviourLogicIenumerator = GameMain::SC(ExecuteBehaviourLogic());
  return true;
}

// Sizes the reused lists for the largest case on the map, so later visits can fill them without
// growing them: room count for the candidates, the fullest room for the items, the longest action
// list for the pairs. Without map data nothing is reserved and the lists grow on use.
void CFireman::ReserveLists() {
  const CMapData* map = CGameMapManager::GetInstance().CurMapData();
  if (!map) return;
  std::size_t rooms = 0, items = 0, pairs = 0;
  for (const std::vector<int>* ids : {&map->DefaultBuildIDList, &map->LockBuildIDList})
    for (int id : *ids) {
      const CBuildingData* row = nullptr;
      if (!CGameDataMgr::Instance().BuildingDataMgr.GetBuidingData(id, row)) continue;
      ++rooms;
      std::size_t inRoom = 0;
      // The dictionary's value is a last index, so 2 stands for three items of that kind.
      for (const auto& [kind, last] : row->ObjectIDDictionary) inRoom += static_cast<std::size_t>(last) + 1;
      items = std::max(items, inRoom);
      pairs = std::max(pairs, row->ActionQueenList.size());
    }
  lastCandidates_.reserve(rooms);
  for (std::vector<CFurniture*>* list : {&serveItems_, &scratchItems_, &waitItems_}) list->reserve(items);
  visitPairs_.reserve(pairs);
}

engine::Routine CFireman::ExecuteBehaviourLogic() { return Cycle(); }

// Besides the state, StartAttendance can carry the vehicle as its first argument; ServePair takes
// it once the state is ReadyForAttendance. An argument of another type leaves the earlier vehicle
// in place.
void CFireman::SetPlayerAction(PlayerActionState PlayerAction, const std::vector<std::any>& args) {
  CPlayerBase::SetPlayerAction(PlayerAction, args);
  if (PlayerAction == State::StartAttendance && !args.empty())
    if (auto* vehicle = std::any_cast<CFurniture*>(&args[0])) CurAttendanceFurniture = *vehicle;
}

// While the time state is on, a Busy fireman goes to the restaurant (mark set) or the shower room
// (mark clear) and each use lasts 1 second. Release switches both off after a use in the Busy
// state.
void CFireman::SetGuideInteractiveTime(bool InteractiveTimeState, bool InteractiveMark) {
  CurGuideInteractiveTimeState = InteractiveTimeState;
  CurGuideInteractiveObjectMark = InteractiveMark;
}

void CFireman::DestoryPlayer() {
  // The items may be gone already (leaving a map drops the buildings first):
  // they are only forgotten here, never touched.
  CPlayerBase::DestoryPlayer();
  AssignBuildingAgentAction = nullptr;
  CurInteractiveFurniture = nullptr;
  CurAttendanceFurniture = nullptr;
  CurActionBuilding = nullptr;
}

// Moves the state on at the start of a round; states not listed stay. A full call-out goes
// StartAttendance to GetEquipment here, ReadyForAttendance in Release, FireTruckSetOff in
// UseAndLeave, which waits for EndOfFireTruck, then ReturnEquipment here, EndOfAttendance in Cycle
// and back to Busy here.
void CFireman::AdvanceStateAtTop() {
  switch (CurPlayerAction) {
    case State::Busy: CurPlayerAction = State::Casual; break;
    case State::StartAttendance:
      CurPlayerAction = State::GetEquipment;
      // A use broken off by the call does not take its time icon down, so it is removed here.
      if (IPlayerIndicators* top = CPlayerManager::GetInstance().PlayerTopUI()) top->RemovePlayerTimeIconUI(PlayerID());
      break;
    case State::EndOfFireTruck: CurPlayerAction = State::ReturnEquipment; break;
    case State::EndOfAttendance: CurPlayerAction = State::Busy; break;
    default: break;
  }
}

// Refills lastCandidates_ for the current state and returns that same list, so the reference
// changes with the next call.
const std::vector<CBuildingBase*>& CFireman::CandidateBuildings() {
  auto& map = CGameMapManager::GetInstance();
  std::vector<CBuildingBase*>& list = lastCandidates_;
  const int home = CurBuildingData ? CurBuildingData->BuildingType : 0;
  switch (CurPlayerAction) {
    case State::Casual: map.GetBuilding(2, list); break;
    case State::Busy:
      if (CurGuideInteractiveTimeState)
        map.GetBuilding(CurGuideInteractiveObjectMark ? BuildingType_Enum::RestaurantType : BuildingType_Enum::ShowerRoomType, list);
      else map.GetBuilding(1, list);
      break;
    case State::GetEquipment:
    case State::EndOfFireTruck:
    case State::ReturnEquipment:
    case State::EndOfAttendance:
      map.GetBuilding(home == static_cast<int>(BuildingType_Enum::AmbulanceGarage) ? BuildingType_Enum::EquipmentRescueRoom
                                                                                  : BuildingType_Enum::EquipmentRoom,
                      list);
      break;
    // The cast picks the overload that searches by building type; a plain int, as in the Casual
    // case, searches by Kind.
    case State::ReadyForAttendance: map.GetBuilding(static_cast<BuildingType_Enum>(home), list); break;
    case State::StartAttendance:
    case State::FireTruckSetOff: break;  // the last ones stand
  }
  return list;
}

// Heads for a building when BuildingID is above 0, otherwise for Destination. It also returns when
// he is called on the way, so callers test Called() before they rely on his having arrived.
engine::Routine CFireman::Walk(glm::vec3 Destination, int BuildingID, int TargetIndex) {
  StartPlayerMove(CurPlayerAction != State::Casual);
  if (BuildingID > 0) InvokeNavMeshAgent(BuildingID, false, TargetIndex);
  else SetNavMeshAgent(Destination);
  auto arrived = engine::WaitUntil([this] { return !IsMovingState() || Called(); });
  co_await arrived;
  co_await engine::WaitForSeconds(StopPlayerMove(Called()));
}

engine::Routine CFireman::RandonInteractiveBuildingBehaviourLogic() {
  // Each poll asks CandidateBuildings again, so a state change during the wait also changes the
  // rooms looked for. The last poll leaves lastCandidates_ filled, which is why Pick below cannot
  // answer null.
  auto found = engine::WaitUntil([this] { return !CandidateBuildings().empty(); });
  if (CandidateBuildings().empty()) co_await found;
  CurActionBuilding = Pick(lastCandidates_);
  // Target 1 when he returns equipment matches the second line that Visit chooses for that state.
  co_await Walk(glm::vec3(0.0f), CurActionBuilding->BuildingID(), CurPlayerAction == State::ReturnEquipment ? 1 : 0);
}

engine::Routine CFireman::Cycle() {
  while (true) {
    AdvanceStateAtTop();
    co_await RandonInteractiveBuildingBehaviourLogic();
    // Starts the round over, so AdvanceStateAtTop handles the new state before any item is
    // claimed.
    if (Called()) continue;
    co_await Visit();
    // Runs however the visit went, so a room without usable items cannot hold him in
    // ReturnEquipment. Forgetting the vehicle also lets his later uses earn income again.
    if (CurPlayerAction == State::ReturnEquipment) {
      CurPlayerAction = State::EndOfAttendance;
      CurAttendanceFurniture = nullptr;
    }
    visitPairs_.clear();
  }
}

// Works out which line belongs to this visit, then serves the pairs in order. ServePair sets
// visitOver_ to drop the remaining pairs; a plain return from it goes on to the next one.
engine::Routine CFireman::Visit() {
  CBuildingBase* room = CurActionBuilding;
  const CBuildingData* row = room ? room->BuildingData() : nullptr;
  if (!row) {
    // The pause keeps rounds without a building row from following each other with no delay.
    co_await engine::WaitForSeconds(1.0f);
    co_return;
  }
  position_ = 0;
  visitOver_ = false;
  lineId_ = row->ID;
  engine::Object* line = room->GetBuindingObject().Find("QueuePoint").Get();
  if (line && line->Find("QueuePonintChild")) {
    const bool second = CurPlayerAction == State::ReturnEquipment;
    // In a room with split lines, row 7 uses key 700 for the first line and 701 for returning
    // equipment; a room with a single line uses 7 itself.
    lineId_ = row->ID * 100 + (second ? 1 : 0);
    // A missing child leaves the node null, and this visit then skips the room's line altogether.
    line = line->childCount() > (second ? 1u : 0u) ? line->child(second ? 1 : 0) : nullptr;
  }
  lineNode_ = line ? line->handle() : engine::ObjectHandle{};
  co_await BuildActionList(lineNode_, lineId_);
  // By index: the list is his own and stays as built for the whole visit.
  for (std::size_t i = 0; i < visitPairs_.size(); ++i) {
    co_await ServePair(visitPairs_[i]);
    if (visitOver_) co_return;
  }
}

// Fills visitPairs_ by the room's Actiontype: 0 takes one pair at random, 1 and 2 take the whole
// list in order, 3 takes the first pair whose kind has a free seat, after a wait in line if
// needed. Other types leave the list empty and the visit does nothing.
engine::Routine CFireman::BuildActionList(engine::ObjectHandle lineNode, int lineId) {
  visitPairs_.clear();
  const CBuildingData* row = CurActionBuilding->BuildingData();
  const auto& list = row->ActionQueenList;
  switch (row->Actiontype) {
    case 1:
    case 2: visitPairs_ = list; break;
    case 0:
      if (!list.empty()) visitPairs_.push_back(list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))]);
      break;
    case 3: {
      std::vector<CFurniture*>& items = waitItems_;
      CurActionBuilding->GetInteractiveFurnitureList(list, items);
      if (lineNode) {
        auto& lines = CurActionBuilding->QueuingFurnitureDictionary;
        auto it = lines.find(lineId);
        const bool lineBusy = it != lines.end() && !it->second.empty();
        const bool anyFree = std::any_of(items.begin(), items.end(), [](CFurniture* f) { return cap::FreeSeat(*f); });
        // Someone already in line sends him to the back even when a seat is free, so he does not
        // overtake.
        if (lineBusy || !anyFree) {
          JoinLine(CurActionBuilding, lineId, lineNode);
          co_await WaitInLine(lineNode, items, lineId, true);
        }
      }
      // Chosen only after the wait, since seats can fill and empty while he stands in line.
      std::pair<int, int> chosen{0, 0};
      for (const auto& p : list) {
        std::vector<CFurniture*>& ofKind = scratchItems_;
        CurActionBuilding->GetInteractiveFurnitureList(p.first, ofKind);
        if (std::any_of(ofKind.begin(), ofKind.end(), [](CFurniture* f) { return cap::FreeSeat(*f); })) {
          chosen = p;
          break;
        }
      }
      visitPairs_.push_back(chosen);
      break;
    }
    default: break;
  }
}

// Finds one item of the pair's kind, claims it, walks to it and uses it. Expects CurActionBuilding
// to have a row, which Visit has checked.
engine::Routine CFireman::ServePair(std::pair<int, int> pair) {
  CBuildingBase* room = CurActionBuilding;
  const CBuildingData* row = room->BuildingData();
  std::vector<CFurniture*>& items = serveItems_;
  room->GetInteractiveFurnitureList(pair.first, items);
  if (items.empty()) {
    // Without items of this kind the whole visit ends, not just this pair.
    visitOver_ = true;
    co_return;
  }
  // The room's line is joined only for pairs of the first kind; later kinds are served without
  // queueing in it again.
  if (lineNode_ && !visitPairs_.empty() && pair.first == visitPairs_.front().first) {
    // Both lists stay as they are while he waits: only this visit fills them.
    const std::vector<CFurniture*>* waitFor = nullptr;
    // Types 0 and 1 need one open item. Type 2 needs as many free kinds as the action list has
    // pairs: with three pairs, two free kinds still mean waiting. Type 3 has already waited in
    // BuildActionList.
    if (row->Actiontype < 2) {
      const auto& lines = room->QueuingFurnitureDictionary;
      if (std::none_of(items.begin(), items.end(), [&](CFurniture* f) { return cap::Open(*f, lines); })) waitFor = &items;
    } else if (row->Actiontype == 2) {
      // A list of its own, because the items of this pair are still needed for the choice below.
      std::vector<CFurniture*>& all = waitItems_;
      room->GetInteractiveFurnitureList(visitPairs_, all);
      if (cap::FreeKinds(all) < static_cast<int>(row->ActionQueenList.size())) waitFor = &all;
    }
    if (waitFor && !waitFor->empty()) {
      JoinLine(room, lineId_, lineNode_);
      co_await WaitInLine(lineNode_, *waitFor, lineId_, true);
    }
  }
  CFurniture* item = nullptr;
  while (true) {
    // On a call-out the vehicle given with StartAttendance is taken whatever the pair says;
    // without one the visit ends below.
    if (CurPlayerAction == State::ReadyForAttendance) {
      item = CurAttendanceFurniture;
    } else if (pair.second != 0) {
      // A nonzero second value takes the items in list order. position_ belongs to the visit, so
      // the next pair carries on from it instead of starting at 0.
      if (position_ < static_cast<int>(items.size())) item = items[static_cast<std::size_t>(position_++)];
    } else {
      std::vector<CFurniture*>& reachable = scratchItems_;
      reachable.clear();
      for (CFurniture* f : items)
        if (cap::Reachable(*f)) reachable.push_back(f);
      // With nothing reachable the visit ends in a patrol where the room has a patrol point, or in
      // a one-second pause, which keeps empty rounds from repeating without delay.
      if (reachable.empty()) {
        visitOver_ = true;
        if (Called()) co_return;
        if (engine::Object* patrol = room->GetBuindingObject().Find("PatrolPoint").Get()) {
          co_await Patrol(patrol->handle());
          co_return;
        }
        co_await engine::WaitForSeconds(1.0f);
        co_return;
      }
      item = Pick(reachable);
    }
    if (!item) {
      visitOver_ = true;
      co_return;
    }
    const engine::ObjectHandle own = cap::ItemQueuePoint(*item);
    if (own && !cap::FreeSeat(*item)) {
      JoinLine(room, item->ID, own);
      // Narrows the wait to this item; the false passed below makes room types 0 and 1 test its
      // free seat rather than whether it is open.
      waitItems_.assign(1, item);
      co_await WaitInLine(own, waitItems_, item->ID, false);
    }
    // Tested again after the line, because the wait can also end without a seat, for example when
    // he is called away.
    if (cap::FreeSeat(*item)) break;
    co_await engine::WaitForSeconds(0.5f);
    ++position_;
    if (Called()) {
      visitOver_ = true;
      co_return;
    }
  }
  // Take it.
  item->InteractivePalyerIDSet.insert(PlayerID());
  CurInteractiveID = item->ID;
  CurInteractiveFurniture = item;
  CurPlayerSlotTransform = item->ParentRootTransform.Find("NpcSlot");
  engine::Object* trigger = GetTriggetPointTransform().Get();
  co_await Walk(trigger ? trigger->position() : GetPlayerPostion(), 0, 0);
  if (Called()) {
    // Takes the claim back, or the item would go on counting a user who never came.
    Release(item);
    co_return;
  }
  co_await UseAndLeave(item);
}

// Seats him, lets the use time pass, puts him back where he stood and applies the effect of the
// item's event type. Both ways out go through Release, so the claim does not outlast the use.
engine::Routine CFireman::UseAndLeave(CFurniture* item) {
  CBuildingBase* room = CurActionBuilding;
  const CObjectData* row = ItemRow(*item);
  if (!row) {
    Release(item);
    co_return;
  }
  engine::Object* slot = CurPlayerSlotTransform.Get();
  // The first child of the slot that has no children of its own is taken as the empty seat; if
  // there is none, he is attached to the slot itself.
  engine::Object* seat = slot;
  if (slot)
    for (engine::ObjectHandle h : slot->children())
      if (engine::Object* c = h.Get(); c && c->childCount() == 0) {
        seat = c;
        break;
      }
  PlayInteractionAction(row->StartAction);
  engine::Object* body = PlayerObject_.Get();
  // Remembered before he is attached to the seat; the leaving step restores both.
  const engine::ObjectHandle rememberedParent = body ? body->parent() : engine::ObjectHandle{};
  const glm::vec3 rememberedPosition = GetPlayerPostion();
  if (body && seat) {
    // A turn begun by WaitInLine may still be running and would go on changing the rotation set
    // below.
    engine::Tweens::Kill(PlayerObject_);
    body->SetParent(seat->handle(), true);
    body->transform().localPosition = glm::vec3(0.0f);
    body->transform().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  }
  std::uint32_t relatedId = 0;
  CPlayerBase* related = nullptr;
  if (row->RelatedRoleId != 0 && room && room->GetBuildingPlayerByFurniture(item->ID, relatedId) &&
      CPlayerManager::GetInstance().GetPlayer(relatedId, related))
    related->PlayInteractionAction(row->RelatedRoleStartAction);
  // For example, an InteractiveTime of 10 with a room time of 2 and a percentage factor of 0.5
  // lasts (10 + 2) * 0.5 = 6 seconds.
  float useTime = CurGuideInteractiveTimeState
                      ? 1.0f
                      : (CurActionBuilding->BuildingData()->InteractiveTime + room->GetBuildingInteractionTime()) *
                            room->GetBuildingInteractionTimePercentage();
  IPlayerIndicators* top = CPlayerManager::GetInstance().PlayerTopUI();
  if (row->bTimeUI && top) top->AddPlayerTimeIconUI(useTime, PlayerID());
  const CRolePrefabData* look = RoleData->RolePrefabData();
  engine::Object* water = item->ParentRootTransform.Find("EffectWater").Get();
  if (row->EventType == static_cast<int>(InteractiveEventType_Enum::ShowerEventType)) {
    if (look) SetPlayerMainTexture(look->ShowerTexture);
    if (water) water->SetActive(true);
  }
  // With the vehicle he is hidden and the use time is not counted; he stays away until the state
  // becomes EndOfFireTruck.
  if (CurPlayerAction == State::ReadyForAttendance) {
    SetPlayerActiveState(false);
    CurPlayerAction = State::FireTruckSetOff;
    auto back = engine::WaitUntil([this] { return CurPlayerAction == State::EndOfFireTruck; });
    co_await back;
    SetPlayerActiveState(true);
  } else {
    // Counted in steps of 0.1 s, so a call ends the use within about one step instead of after the
    // full time.
    while (useTime > 0) {
      co_await engine::WaitForSeconds(0.1f);
      useTime -= 0.1f;
      if (Called()) break;
    }
  }
  // Leave it.
  PlayInteractionAction(row->EndAction);
  // Looked up again, as the related player may have gone during the use; relatedId is still 0 when
  // none was found at the start.
  if (relatedId != 0 && CPlayerManager::GetInstance().GetPlayer(relatedId, related)) {
    related->PlayInteractionAction(row->RelatedRoleEndAction);
    co_await engine::WaitForSeconds(GetAnimationLength());
  }
  // Fetched again, because the object behind the handle may have been destroyed while he waited.
  if ((body = PlayerObject_.Get())) {
    body->SetParent(rememberedParent, false);
    body->SetPosition(rememberedPosition);
    if (engine::NavMeshAgent* agent = PlayerNavMeshAgent()) {
      agent->SetEnabled(true);
      agent->Warp(rememberedPosition);
    }
  }
  switch (static_cast<InteractiveEventType_Enum>(row->EventType)) {
    case InteractiveEventType_Enum::IncomeEventType:
      // The room pays only while he has no vehicle assigned, so a use during a call-out earns
      // nothing.
      if (room && !CurAttendanceFurniture) {
        CLocalPlayerData& data = CPlayerController::GetInstance().PlayerData();
        const std::int64_t before = data.PlayerCoin();
        data.ChangePlayerCoin(room->CalculationBuildingTotalMoney());
        // The difference in the balance is shown, not the computed sum, so the icon matches what
        // was really added. The test for more than 0 also keeps a loss from becoming a huge
        // unsigned number.
        const std::int64_t added = data.PlayerCoin() - before;
        if ((top = CPlayerManager::GetInstance().PlayerTopUI()) && added > 0)
          top->AddMoneyIconUI(static_cast<std::uint64_t>(added), GetPlayerPostion());
      }
      break;
    case InteractiveEventType_Enum::ActionEventType:
      // Depends on the state still being GetEquipment, so it has to come before Release, which
      // moves that state on.
      SetPlayerApparel("hat", CurPlayerAction == State::GetEquipment);
      if (look) SetPlayerMainTexture(CurPlayerAction == State::GetEquipment ? look->AttendanceTexture : look->NomalTexture);
      break;
    case InteractiveEventType_Enum::ShowerEventType:
      if (look) SetPlayerMainTexture(look->NomalTexture);
      if (water) water->SetActive(false);
      break;
    default: break;
  }
  Release(item);
}

// Drops the claim and clears what points at the item. It also turns GetEquipment into
// ReadyForAttendance, even when the use was broken off or the item had no row.
void CFireman::Release(CFurniture* item) {
  if (item) item->InteractivePalyerIDSet.erase(PlayerID());
  CurInteractiveFurniture = nullptr;
  CurPlayerSlotTransform = {};
  CurInteractiveID = 0;
  if (CurPlayerAction == State::Busy && CurGuideInteractiveTimeState) SetGuideInteractiveTime(false, false);
  if (CurPlayerAction == State::GetEquipment) CurPlayerAction = State::ReadyForAttendance;
}

// Walks between random children of the patrol node, 2 seconds apart, until he is called or the
// node is gone or has no children. The node is resolved anew after each pause, since the room may
// vanish meanwhile.
engine::Routine CFireman::Patrol(engine::ObjectHandle patrolNode) {
  while (true) {
    co_await engine::WaitForSeconds(2.0f);
    engine::Object* node = patrolNode.Get();
    if (!node || node->childCount() == 0) co_return;
    engine::Object* spot = node->child(static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(node->childCount()))));
    co_await Walk(spot ? spot->position() : GetPlayerPostion(), 0, 0);
    if (Called()) co_return;
  }
}

// Expects his ID to be in the item's user set already: as the third user he gets child 2. More
// users than children share child 0; without a trigger point the item's root serves.
engine::ObjectHandle CFireman::GetTriggetPointTransform() const {
  if (!CurInteractiveFurniture) return {};
  engine::Object* anchor = CurInteractiveFurniture->ParentRootTransform.Get();
  engine::Object* trigger = CurInteractiveFurniture->ParentRootTransform.Find("TriggerPoint").Get();
  if (!trigger) return anchor ? anchor->handle() : engine::ObjectHandle{};
  if (trigger->childCount() == 0) return trigger->handle();
  const std::size_t users = CurInteractiveFurniture->InteractivePalyerIDSet.size();
  const std::size_t index = users > 0 ? users - 1 : 0;
  engine::Object* child = index < trigger->childCount() ? trigger->child(index) : trigger->child(0);
  return child ? child->handle() : trigger->handle();
}

// The list is taken by value, so it lives in this routine's frame for as long as WaitInLine points
// to it.
engine::Routine CFireman::WaitInLineBehavioralLogic(engine::ObjectHandle QueuePointTransform,
                                                    std::vector<CFurniture*> CurFurnitureList, int ID, bool BuildingState) {
  co_await WaitInLine(QueuePointTransform, CurFurnitureList, ID, BuildingState);
}

// Puts him at the end of a line, opening it if needed. A new line reuses a map node from
// SpareLines under a new key; clearing its list keeps the capacity it already had.
void CFireman::JoinLine(CBuildingBase* room, int lineId, engine::ObjectHandle places) {
  auto& lines = room->QueuingFurnitureDictionary;
  if (!lines.contains(lineId)) {
    auto& spares = CPlayerManager::GetInstance().SpareLines();
    if (!spares.empty()) {
      auto& spare = spares.back();
      spare.key() = lineId;
      spare.mapped().clear();
      lines.insert(std::move(spare));
      spares.pop_back();
    }
    // One entry for each place in the scene, so the line need not grow until more wait than there
    // are places.
    if (const engine::Object* node = places.Get()) lines[lineId].reserve(node->childCount());
  }
  room->AddFurnitureQueuing(lineId, PlayerID());
}

// Holds his place in a line and moves up until he is at the head and the items are ready. Entries
// are player IDs and the index is the place. It also returns when his entry or the queue point is
// missing, or when he is called behind the head, so callers check for a seat again.
engine::Routine CFireman::WaitInLine(engine::ObjectHandle QueuePointTransform, const std::vector<CFurniture*>& CurFurnitureList,
                                     int ID, bool BuildingState) {
  CBuildingBase* room = CurActionBuilding;
  if (!QueuePointTransform.Get() || !room) co_return;
  const std::uint32_t me = PlayerID();
  int movedFrom = -1;
  // What the waits below read; they hold a pointer to it, which a
  // std::function keeps without the heap.
  struct {
    CBuildingBase* room;
    int ID;
    int place = 0;
    const CBuildingData* row = nullptr;
    int type = -1;
    // Points to the caller's list, which must outlive the wait and stay as it is; this struct
    // lives in the routine's frame, so pointers to it hold across suspensions.
    const std::vector<CFurniture*>* list;
    bool BuildingState;
  } at{room, ID, 0, nullptr, -1, &CurFurnitureList, BuildingState};
  while (true) {
    // Looked up anew in each round, because others join, move up and leave while he walks or
    // waits.
    auto& line = room->QueuingFurnitureDictionary[ID];
    auto found = std::find(line.begin(), line.end(), me);
    if (found == line.end()) co_return;
    const int place = at.place = static_cast<int>(found - line.begin());
    // The old place is freed only once he holds the new one. Player 7 in {0, 7, 8} first makes it
    // {7, 7, 8}, where the search finds the lower place, and then {7, 0, 8}, so 8 can follow. As
    // the last in line, {0, 7} becomes {7, 7} and then {7}.
    if (movedFrom >= 0) {
      if (movedFrom == static_cast<int>(line.size()) - 1) line.erase(line.begin() + movedFrom);
      else if (movedFrom < static_cast<int>(line.size())) line[static_cast<std::size_t>(movedFrom)] = 0;
      movedFrom = -1;
    }
    engine::Object* places = QueuePointTransform.Get();
    if (!places || places->childCount() == 0) co_return;
    // Those beyond the last place share it: with 4 children, place 6 stands at child 3.
    engine::Object* spot = places->child(std::min<std::size_t>(static_cast<std::size_t>(place), places->childCount() - 1));
    co_await Walk(spot ? spot->position() : GetPlayerPostion(), 0, 0);
    if ((spot = places->child(std::min<std::size_t>(static_cast<std::size_t>(place), places->childCount() - 1))))
      engine::Tweens::LocalRotate(PlayerObject_, engine::ToEulerDegrees(spot->rotation()), 0.1f);
    co_await engine::WaitForSeconds(0.1f);
    if (place > 0) {
      auto front = engine::WaitUntil([this, w = &at] {
        if (Called()) return true;
        auto& l = w->room->QueuingFurnitureDictionary[w->ID];
        return w->place - 1 < static_cast<int>(l.size()) && l[static_cast<std::size_t>(w->place - 1)] == 0;
      });
      co_await front;
      auto& l = room->QueuingFurnitureDictionary[ID];
      if (!Called() && place - 1 < static_cast<int>(l.size())) {
        l[static_cast<std::size_t>(place - 1)] = me;
        movedFrom = place;
      }
      if (Called()) {
        // Vacates his place on a call; left filled, it would block those behind him, who wait for
        // a 0.
        if (place < static_cast<int>(l.size()) && l[static_cast<std::size_t>(place)] == me) l[static_cast<std::size_t>(place)] = 0;
        co_return;
      }
      continue;
    }
    at.row = room->BuildingData();
    at.type = at.row ? at.row->Actiontype : -1;
    // What the head waits for depends on the room's type: one usable item below 2, enough free
    // kinds for 2, any free seat among the room's action kinds for 3. Other types let him through
    // at once.
    auto headReady = engine::WaitUntil([this, w = &at] {
      const auto& lines = w->room->QueuingFurnitureDictionary;
      const std::vector<CFurniture*>& CurFurnitureList = *w->list;
      if (w->type < 2)
        return std::any_of(CurFurnitureList.begin(), CurFurnitureList.end(), [&](CFurniture* f) {
          return w->BuildingState ? cap::Open(*f, lines) : cap::FreeSeat(*f);
        });
      if (w->type == 2) return cap::FreeKinds(CurFurnitureList) >= static_cast<int>(w->row->ActionQueenList.size());
      if (w->type == 3) {
        // scratchItems_ is refilled on each poll; waitItems_ may be the very list the caller is
        // waiting on.
        std::vector<CFurniture*>& all = scratchItems_;
        w->room->GetInteractiveFurnitureList(w->row->ActionQueenList, all);
        return std::any_of(all.begin(), all.end(), [](CFurniture* f) { return cap::FreeSeat(*f); });
      }
      return true;
    });
    co_await headReady;
    auto& l = room->QueuingFurnitureDictionary[ID];
    // Set to 0 rather than erased, so the places behind keep their index and the next in line sees
    // the gap.
    if (!l.empty()) l[0] = 0;
    // The closed line's entry is kept for the next line one of them starts.
    if (l.size() == 1) {
      // Taken out as a node, so its list keeps its capacity. It is stored only while the spare
      // list has room, which keeps that list from growing; otherwise the node is simply dropped.
      auto closed = room->QueuingFurnitureDictionary.extract(ID);
      auto& spares = CPlayerManager::GetInstance().SpareLines();
      if (spares.size() < spares.capacity()) spares.push_back(std::move(closed));
    }
    co_return;
  }
}
