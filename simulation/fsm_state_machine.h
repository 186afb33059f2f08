// A small state machine with the character states of the old battle code.
//
//   CFSMStateMachine fsm(std::make_shared<CFSMIdleState>(PlayerState_Enum::ePlayerState_Idle, player));
//   fsm.AddState(std::make_shared<CFSMMoveState>(PlayerState_Enum::ePlayerState_Move, player));
//   fsm.TranslateState(PlayerState_Enum::ePlayerState_Move, {});   // exit idle, enter move
//   fsm.Update();                                                   // OnStateStay of the current one
//
// The states do nothing themselves; they are the place for a character's
// behaviour by state. Main thread only.
#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/routines/routine.h"

class CPlayerBase;

enum class PlayerState_Enum : std::int32_t {
  ePlayerState_Idle = 0,
  ePlayerState_Move = 1,
  ePlayerState_Skill = 2,
  ePlayerState_Anger = 3,
  ePlayerState_Hit = 4,
  ePlayerState_Dead = 5,
  PlayerState_Count = 6,
};

class CFSMState {
 public:
  using Args = std::vector<std::any>;
  explicit CFSMState(PlayerState_Enum id) : CurrentPlayerState(id) {}
  virtual ~CFSMState() = default;
  virtual bool TranslateStateCondition() { return true; }
  virtual void OnStateEnter(const Args&) {}
  virtual void OnStateStay() {}
  virtual void OnStateExit() {}

  PlayerState_Enum CurrentPlayerState;
};

template <class T>
class CFSMStateTemplate : public CFSMState {
 public:
  CFSMStateTemplate(PlayerState_Enum id, T* owner) : CFSMState(id), OwnerPlayer(owner) {}
  T* OwnerPlayer;  // not owned
};

#define FIRESTATION_FSM_STATE(Name)                                                     \
  class Name : public CFSMStateTemplate<CPlayerBase> {                                  \
   public:                                                                              \
    using CFSMStateTemplate::CFSMStateTemplate;                                         \
    void OnStateEnter(const Args&) override {}                                          \
    void OnStateStay() override {}                                                      \
    void OnStateExit() override {}

FIRESTATION_FSM_STATE(CFSMIdleState)
};
FIRESTATION_FSM_STATE(CFSMMoveState)
};
FIRESTATION_FSM_STATE(CFSMSkillState)
  bool TranslateStateCondition() override { return true; }
};
FIRESTATION_FSM_STATE(CFSMAngerState)
};
FIRESTATION_FSM_STATE(CFSMHitState)
};
FIRESTATION_FSM_STATE(CFSMDeadState)
  engine::RoutineHandle DalayDestoryEnumerator;  // nothing sets it
};
#undef FIRESTATION_FSM_STATE

class CFSMStateMachine {
 public:
  explicit CFSMStateMachine(std::shared_ptr<CFSMState> initial) {
    CurrentState = initial;
    AddState(initial);
    if (CurrentState) CurrentState->OnStateEnter({});
  }
  // The first state registered under an id stays.
  void AddState(std::shared_ptr<CFSMState> state) {
    if (state) PlayerStateDictionary.emplace(state->CurrentPlayerState, std::move(state));
  }
  bool TranslateState(PlayerState_Enum id, const CFSMState::Args& args) {
    if (CurrentState && CurrentState->CurrentPlayerState == id) return false;
    auto it = PlayerStateDictionary.find(id);
    if (it == PlayerStateDictionary.end()) return false;
    if (CurrentState && !CurrentState->TranslateStateCondition()) return false;
    LastState = CurrentState;
    if (LastState) LastState->OnStateExit();
    CurrentState = it->second;
    CurrentState->OnStateEnter(args);
    return true;
  }
  void Update() {
    if (CurrentState) CurrentState->OnStateStay();
  }
  bool IsPlayerState(PlayerState_Enum id) const { return CurrentState && CurrentState->CurrentPlayerState == id; }

  std::map<PlayerState_Enum, std::shared_ptr<CFSMState>> PlayerStateDictionary;
  std::shared_ptr<CFSMState> LastState;
  std::shared_ptr<CFSMState> CurrentState;
};
