// The fire raid's battle: the raid scene of each map, the start of a battle,
// the staging routine (the truck drives in with the raid camera, the crew
// walk to the hoses, the water comes on), the per-second damage steps
// against the clock, the win (recorded and credited by ExecuteRaidWin) and
// the events the battle screen and the indicator layer follow. The
// progress controller owns one and answers for it under its own member
// names.
//
//   CRaidBattle& raid = CPlayerController::GetInstance().RaidBattle();
//   raid.LoadDuplicateResource();                   // once per map visit
//   raid.SetDuplicateResultAction([](bool won, std::int32_t level) { ... });
//   raid.ExecutionDuplicateLogic(level, squad);     // the routine runs the rest
//
// Rules: one battle at a time; a new start stops the running one. The
// listeners are single slots (whoever sets last wins). Every wait on a
// mover is bounded, so a broken path never holds the battle up. Timer
// ticks of a battle whose owner is gone do nothing. Main thread only.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "core/single_time_base.h"
#include "engine/listeners/listener_set.h"
#include "engine/routines/routine.h"
#include "engine/scene/handle.h"

class CPlayerController;
struct CActionResult;
struct CCardData;

class CRaidBattle {
 public:
  explicit CRaidBattle(CPlayerController& progress);
  ~CRaidBattle();
  CRaidBattle(const CRaidBattle&) = delete;
  CRaidBattle& operator=(const CRaidBattle&) = delete;

  // The raid scene of the current map under its building root; once per visit.
  void LoadDuplicateResource();
  // Starts a battle for a level with a squad (a copy is kept).
  void ExecutionDuplicateLogic(std::int32_t RaidID, const std::vector<std::uint8_t>& FiremanDataList);
  void RaidTimeCallBack(const std::vector<std::any>& args);
  void RefreshDuplicRoleDamage();
  // Removes the truck; with ResetState also ends the raid view.
  void DestoryDuplicate(bool ResetState);
  // The progress controller's teardown: the team, the raid objects, the
  // countdown, the listeners and the routine go.
  void Clear();

  std::int32_t CurRaidID() const { return CurRaidLevel; }
  std::int64_t CurRaidHp() const { return CurRaidHpValue; }
  bool RaidBattleRunning() const { return static_cast<bool>(CurDuplicateLogicIEnumerator); }
  engine::ObjectHandle DuplicateScene() const { return DuplicateObject; }
  engine::ObjectHandle DuplicateTruck() const { return DuplicateDynamicObject; }

  // The raid view begins (true) and ends (false): the indicator layers switch.
  void SetDuplicateStateAction(std::function<void(bool)> a) { CurDuplicateStateAvtion.Set(std::move(a)); }
  const CListenerSlot<bool>& DuplicateStateAction() const { return CurDuplicateStateAvtion; }
  void SetDuplicateTimeAction(std::function<void(float, bool)> a) { CurDuplicateTimeAction.Set(std::move(a)); }
  void SetRaidHpAction(std::function<void(std::int64_t)> a) { CurRaidHpAction.Set(std::move(a)); }
  void SetInitRaidHpAction(std::function<void(std::int64_t)> a) { RefreshRaidHpAction.Set(std::move(a)); }
  void SetDuplicateResultAction(std::function<void(bool, std::int32_t)> a) { CurDuplicateResultAction.Set(std::move(a)); }
  void SetDuplicateAction(std::function<void(std::int32_t, const std::vector<std::uint8_t>&)> a) {
    CurDuplicateAction.Set(std::move(a));
  }
  // The crew reached their places (the battle screen shows its fire button),
  // and one crew member's hit (the indicator layer's damage number).
  void SetRaidCrewReadyAction(std::function<void()> a) { RaidCrewReadyAction.Set(std::move(a)); }
  void SetRaidDamageAction(std::function<void(std::int64_t, glm::vec3, bool)> a) { RaidDamageAction.Set(std::move(a)); }
  // The win as recorded and credited when the fire went out (before the result).
  void SetRaidWinAction(std::function<void(const CActionResult&)> a) { RaidWinAction.Set(std::move(a)); }
  // Tests: the uniform float source of the crit and spread draws.
  void SetRaidRandomSource(std::function<float(float, float)> source) { RaidRandom = std::move(source); }

 private:
  engine::Routine DuplicateLogic(float RaidTime, std::vector<std::uint8_t> FiremanDataList);
  void EndDuplicateLogic();

  CPlayerController& progress_;
  std::vector<engine::ObjectHandle> CurFireFighterList;
  std::vector<std::pair<const CCardData*, engine::ObjectHandle>> CurDuplicateDataDictionary;
  engine::ObjectHandle DuplicateObject;
  engine::ObjectHandle DuplicateDynamicObject;
  engine::ObjectHandle DuplicateFireEffectObject;
  std::shared_ptr<CTimerPersecondCall> DuplicateTimerPersecondCall;
  CListenerSlot<float, bool> CurDuplicateTimeAction;
  CListenerSlot<std::int64_t> CurRaidHpAction;
  CListenerSlot<std::int64_t> RefreshRaidHpAction;
  CListenerSlot<bool, std::int32_t> CurDuplicateResultAction;
  CListenerSlot<std::int32_t, const std::vector<std::uint8_t>&> CurDuplicateAction;
  CListenerSlot<bool> CurDuplicateStateAvtion;
  CListenerSlot<> RaidCrewReadyAction;
  CListenerSlot<std::int64_t, glm::vec3, bool> RaidDamageAction;
  CListenerSlot<const CActionResult&> RaidWinAction;
  std::function<float(float, float)> RaidRandom;
  std::int32_t CurRaidLevel = 0;
  std::int64_t CurRaidHpValue = 0;
  std::vector<std::uint8_t> CurRaidSquad;
  engine::RoutineHandle CurDuplicateLogicIEnumerator;
  bool bRaidTimeUp = false;
  std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};
