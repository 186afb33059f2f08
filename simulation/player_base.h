// A character on the station: its record, its body (an object template of
// "building.resource" named by its look) with the body's navigation agent
// and animation controller, and the movement and animation operations the
// behaviours use. Firemen (fireman.h) and workers (worker.h) derive from it.
//
//   CWorker w(std::make_unique<CPlayerData>(id, 2, RoleType_Enum::WorkerType));
//   w.CreatePlayer(staffSlot, -1);          // the body stands at the point
//   float wait = w.StartPlayerMove(false);  // walking speed
//   w.SetNavMeshAgent(target);
//   ... while (w.IsMovingState()) ...
//   co_await engine::WaitForSeconds(w.StopPlayerMove(false));   // slides the last bit
//
// Rules: the character owns its body and destroys it in DestoryPlayer. The
// agent and the controller are looked up through the body's handle, so a
// body destroyed elsewhere (a scene unload) reads as missing: every
// operation skips the part that is not there.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/routines/routine.h"
#include "engine/scene/handle.h"
#include "simulation/player_action_state.h"
#include "simulation/player_data.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

class CPlayerBase {
 public:
  explicit CPlayerBase(std::unique_ptr<CPlayerData> Data);
  virtual ~CPlayerBase();
  CPlayerBase(const CPlayerBase&) = delete;
  CPlayerBase& operator=(const CPlayerBase&) = delete;

  // Makes the body under the point, placed there; false (logged) without a
  // look, a template or a point.
  virtual bool CreatePlayer(engine::ObjectHandle SpawnPointTransform, int BuildingID);
  virtual engine::Routine ExecuteBehaviourLogic();
  virtual void InvokeNavMeshAgent(int BuildingID, bool WorkState, int TargetIndex);
  virtual void InitPalyerData() {}
  virtual void SetPlayerAction(PlayerActionState PlayerAction, const std::vector<std::any>& args);
  virtual bool ProcessTick(float /*timedelta*/) { return true; }
  virtual void SetGuideInteractiveTime(bool /*InteractiveTimeState*/, bool /*InteractiveMark*/) {}
  // Stops the behaviour routine and destroys the body.
  virtual void DestoryPlayer();

  // World position of the body; zero without a body.
  glm::vec3 GetPlayerPostion() const;
  bool IsMovingState() const;
  void SetPlayerActiveState(bool activeState);
  bool IsPlayerActiveState() const;
  // The seconds the caller waits: 0.1, or a normal stop's slide + 0.1.
  float SetPlayerSpeed(float Speed, bool BreakState);
  float StartPlayerMove(bool bRunState);
  float StopPlayerMove(bool BreakState);
  void SetNavMeshAgent(glm::vec3 Destination);
  void SetNavMeshAgentEnable(bool bEnabled);
  // "name|kind|value" with kind bool, integer, float or trigger.
  void PlayInteractionAction(const std::string& AnimatorName);
  void PlayAnimation(const std::string& Name, bool Value);
  void PlayAnimation(const std::string& Name, int Value);
  void PlayAnimation(const std::string& Name, float Value);
  void PlayAnimation(const std::string& Name);
  // The current state's length on layer 0; 0.1 without a controller.
  float GetAnimationLength() const;
  void SetPlayerApparel(const std::string& ApparelName, bool ActiveState);
  void SetPlayerMainTexture(const std::string& TextureName);

  PlayerActionState PlayerAction() const { return CurPlayerAction; }
  const CPlayerData& PlayerData() const { return *RoleData; }
  std::uint32_t PlayerID() const { return RoleData->PlayerID(); }
  engine::ObjectHandle PlayerObject() const { return PlayerObject_; }
  engine::NavMeshAgent* PlayerNavMeshAgent() const;
  engine::Animator* PlayerAnimator() const;

  std::function<void(int BuildingID, engine::NavMeshAgent* Agent, int TargetIndex)> AssignBuildingAgentAction;

 protected:
  PlayerActionState CurPlayerAction = PlayerActionState::Casual;
  std::unique_ptr<CPlayerData> RoleData;
  engine::ObjectHandle PlayerObject_;
  engine::RoutineHandle BehaviourLogicIenumerator;
};
