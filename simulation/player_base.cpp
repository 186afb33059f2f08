/*
 * Gives a character a body in the scene and drives its movement and animation. CreatePlayer makes
 * the body and keeps its handle; later calls look up the agent and animator through that handle,
 * and without a body they do nothing or return a default. StartPlayerMove and StopPlayerMove both
 * go through SetPlayerSpeed, which also switches the agent on and off. DestoryPlayer clears the
 * handle again.
 */
#include "simulation/player_base.h"

#include <cstdlib>
#include <string_view>

#include <fmt/format.h>

#include "core/game_main.h"
#include "data/role_data_mgr.h"
#include "data/role_prefab_data_mgr.h"
#include "engine/animation/animator.h"
#include "engine/graphics/shape_renderer.h"
#include "engine/log/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "simulation/building_assets.h"
#include "simulation/building_path_manager.h"

namespace {
// The co_return is what makes this a coroutine; its body has no work, so it serves as the default
// behaviour.
engine::Routine EndAtOnce() { co_return; }

// "name|kind|value": the first three "|"-separated parts, read in place; the
// count says how many the text has (three at most are looked at).
struct BarParts {
  // These views point into the text that was split, so that text must outlive them.
  std::string_view part[3];
  std::size_t count = 0;
};

BarParts SplitBar(std::string_view text) {
  BarParts out;
  while (true) {
    const std::size_t bar = text.find('|');
    // Without a further bar, bar is npos and substr takes the rest. "open|trigger" gives count 2
    // and an empty third part; "a|b|c|d" gives count 4 with "c" as the third part, the "d" being
    // counted but not kept.
    if (out.count < 3) out.part[out.count] = text.substr(0, bar);
    ++out.count;
    if (bar == std::string_view::npos) break;
    text.remove_prefix(bar + 1);
  }
  return out;
}

bool ParseBool(std::string_view v) { return v == "True" || v == "true" || v == "TRUE" || v == "1"; }

// The whole text read by `read` (strtol or strtof rules), else 0; copied
// to the stack to end it, as table values are short.
template <class Read>
auto WholeNumber(std::string_view v, Read read) {
  // The C parsers need a terminated text, which a view into a longer string does not have. The
  // buffer takes up to 31 characters plus the terminator; anything longer goes through the string.
  char shortCopy[32];
  std::string longCopy;
  const char* text = shortCopy;
  if (v.size() < sizeof shortCopy) {
    v.copy(shortCopy, v.size());
    shortCopy[v.size()] = '\0';
  } else {
    longCopy.assign(v);
    text = longCopy.c_str();
  }
  char* end = nullptr;
  const auto n = read(text, &end);
  // The parser must have stopped at the very end: "12" gives 12, while "12a" and an empty text
  // give 0.
  return end && *end == '\0' && !v.empty() ? n : decltype(n){};
}
}  // namespace

CPlayerBase::CPlayerBase(std::unique_ptr<CPlayerData> Data) : RoleData(std::move(Data)) {
  // The manager is fetched when the action runs, not when the character is constructed. The action
  // is a replaceable member, and InvokeNavMeshAgent skips it when it is empty.
  AssignBuildingAgentAction = [](int BuildingID, engine::NavMeshAgent* Agent, int TargetIndex) {
    CBuildingPathManager::GetInstance().RegisterPlayerBuildingPathNavMeshAgent(BuildingID, Agent, TargetIndex);
  };
}

CPlayerBase::~CPlayerBase() = default;

// Searched through the handle on every call instead of being cached, so no agent pointer is kept
// past the life of the body.
engine::NavMeshAgent* CPlayerBase::PlayerNavMeshAgent() const {
  engine::Object* body = PlayerObject_.Get();
  return body ? body->GetComponentInChildren<engine::NavMeshAgent>() : nullptr;
}

engine::Animator* CPlayerBase::PlayerAnimator() const {
  engine::Object* body = PlayerObject_.Get();
  return body ? body->GetComponentInChildren<engine::Animator>() : nullptr;
}

bool CPlayerBase::CreatePlayer(engine::ObjectHandle SpawnPointTransform, int /*BuildingID*/) {
  const CRolePrefabData* look = RoleData ? RoleData->RolePrefabData() : nullptr;
  engine::Object* point = SpawnPointTransform.Get();
  // Both the look and the spawn point are needed, and they are checked before anything is created,
  // so a failure here leaves an existing body handle unchanged.
  if (!look || !point) {
    engine::Log::Error(fmt::format("character {0}: {1}", RoleData ? RoleData->PlayerID() : 0,
                                   look ? "no point to stand at" : "no look to make a body from"));
    return false;
  }
  PlayerObject_ = InstantiateBuildingAsset(look->PrefabeName, SpawnPointTransform);
  engine::Object* body = PlayerObject_.Get();
  if (!body) return false;
  // A body without an agent still counts as created; it just skips this placement.
  if (engine::NavMeshAgent* agent = PlayerNavMeshAgent()) agent->Warp(point->position());
  return true;
}

engine::Routine CPlayerBase::ExecuteBehaviourLogic() { return EndAtOnce(); }

void CPlayerBase::InvokeNavMeshAgent(int BuildingID, bool /*WorkState*/, int TargetIndex) {
  // The agent passed on is null when there is no body or the body has no agent.
  if (AssignBuildingAgentAction) AssignBuildingAgentAction(BuildingID, PlayerNavMeshAgent(), TargetIndex);
}

void CPlayerBase::SetPlayerAction(PlayerActionState PlayerAction, const std::vector<std::any>& /*args*/) {
  CurPlayerAction = PlayerAction;
}

void CPlayerBase::DestoryPlayer() {
  if (BehaviourLogicIenumerator) GameMain::ST(BehaviourLogicIenumerator);
  BehaviourLogicIenumerator = {};
  // The tweens are killed while the handle still names the body, before the object is destroyed.
  // Clearing the handle afterwards lets a second call find nothing to destroy.
  if (PlayerObject_.IsValid()) {
    engine::Tweens::Kill(PlayerObject_);
    engine::World::Get().Destroy(PlayerObject_);
  }
  PlayerObject_ = {};
}

glm::vec3 CPlayerBase::GetPlayerPostion() const {
  const engine::Object* body = PlayerObject_.Get();
  // Without a body this answers the origin, which a caller cannot tell from a body standing there.
  return body ? body->position() : glm::vec3(0.0f);
}

bool CPlayerBase::IsMovingState() const {
  const engine::NavMeshAgent* agent = PlayerNavMeshAgent();
  // SetPlayerSpeed disables the agent on a stop, so this answers false even while the closing
  // slide is still running.
  if (!agent || !agent->isActiveAndEnabled()) return false;
  // A path still being computed counts as moving, since the remaining distance is not yet
  // meaningful.
  return agent->pathPending() || agent->remainingDistance() > agent->stoppingDistance();
}

void CPlayerBase::SetPlayerActiveState(bool activeState) {
  if (engine::Object* body = PlayerObject_.Get()) body->SetActive(activeState);
}

bool CPlayerBase::IsPlayerActiveState() const {
  const engine::Object* body = PlayerObject_.Get();
  return body && body->activeSelf();
}

// Returns how many seconds the caller should allow for the change: 0.1, or the length of the slide
// plus 0.1 after a normal stop. BreakState stops the character where it is, without the slide.
float CPlayerBase::SetPlayerSpeed(float Speed, bool BreakState) {
  float result = 0.1f;
  if (engine::NavMeshAgent* agent = PlayerNavMeshAgent()) {
    float previous = agent->speed();
    // An agent already at speed 0 would give the slide no duration, so the role's walking speed
    // stands in.
    if (previous == 0 && RoleData && RoleData->RoleData()) previous = RoleData->RoleData()->Speed;
    const float stopping = agent->stoppingDistance();
    agent->SetSpeed(Speed);
    // The old speed, stopping distance and destination are all collected before the agent is
    // disabled, because the slide below depends on them.
    const glm::vec3 destination = agent->destination();
    agent->SetEnabled(Speed > 0);
    if (!BreakState && !agent->enabled()) {
      // A normal stop slides over the last stopping distance at the old speed.
      const float duration = previous > 0 ? stopping / previous : 0.0f;
      // A stopping distance of 0.5 at an old speed of 2 slides for 0.25 seconds, and the result is
      // 0.35.
      engine::Object* body = PlayerObject_.Get();
      engine::Object* parent = body ? body->parentObject() : nullptr;
      // The destination is in world space but the tween moves the local position, so it is brought
      // into the parent's space first. Without a parent the two are the same.
      const glm::vec3 local = parent ? glm::vec3(glm::inverse(parent->WorldMatrix()) * glm::vec4(destination, 1.0f))
                                     : destination;
      if (body) {
        if (duration > 0) engine::Tweens::LocalMove(PlayerObject_, local, duration);
        else body->transform().localPosition = local;
      }
      result = duration + 0.1f;
    }
  }
  // Set for every speed, even when there is no agent, so the animation follows the requested
  // speed.
  if (engine::Animator* animator = PlayerAnimator()) animator->SetFloat("spd", Speed);
  return result;
}

float CPlayerBase::StartPlayerMove(bool bRunState) {
  const CRoleData* role = RoleData ? RoleData->RoleData() : nullptr;
  // Missing role data gives speed 0, which turns the start into a normal stop with its slide.
  const float speed = role ? (bRunState ? role->RunSpeed : role->Speed) : 0.0f;
  return SetPlayerSpeed(speed, false);
}

float CPlayerBase::StopPlayerMove(bool BreakState) { return SetPlayerSpeed(0, BreakState); }

void CPlayerBase::SetNavMeshAgent(glm::vec3 Destination) {
  if (engine::NavMeshAgent* agent = PlayerNavMeshAgent()) agent->SetDestination(Destination);
}

void CPlayerBase::SetNavMeshAgentEnable(bool bEnabled) {
  if (engine::NavMeshAgent* agent = PlayerNavMeshAgent()) agent->SetEnabled(bEnabled);
}

void CPlayerBase::PlayInteractionAction(const std::string& AnimatorName) {
  if (AnimatorName.empty()) return;
  const BarParts parts = SplitBar(AnimatorName);
  // A name and a kind are the least that is needed: "open|trigger" works without a value, while
  // "open" alone is ignored. A kind not matched below is ignored too.
  if (parts.count < 2) return;
  const std::string name(parts.part[0]);  // parameter names are short: no allocation
  const std::string_view kind = parts.part[1];
  const std::string_view value = parts.part[2];
  if (kind == "bool") {
    PlayAnimation(name, ParseBool(value));
  } else if (kind == "integer") {
    // The cast picks the int overload. strtol returns a long, which converts equally well to bool,
    // int and float, so the call would be ambiguous without it.
    PlayAnimation(name, static_cast<int>(WholeNumber(value, [](const char* t, char** e) { return std::strtol(t, e, 10); })));
  } else if (kind == "float") {
    // strtof returns a float, so the float overload is chosen without a cast.
    PlayAnimation(name, WholeNumber(value, [](const char* t, char** e) { return std::strtof(t, e); }));
  } else if (kind == "trigger") {
    PlayAnimation(name);
  }
}

void CPlayerBase::PlayAnimation(const std::string& Name, bool Value) {
  if (engine::Animator* a = PlayerAnimator()) a->SetBool(Name, Value);
}
void CPlayerBase::PlayAnimation(const std::string& Name, int Value) {
  if (engine::Animator* a = PlayerAnimator()) a->SetInteger(Name, Value);
}
void CPlayerBase::PlayAnimation(const std::string& Name, float Value) {
  if (engine::Animator* a = PlayerAnimator()) a->SetFloat(Name, Value);
}
void CPlayerBase::PlayAnimation(const std::string& Name) {
  if (engine::Animator* a = PlayerAnimator()) a->SetTrigger(Name);
}

float CPlayerBase::GetAnimationLength() const {
  const engine::Animator* a = PlayerAnimator();
  // With no animator a short length is returned instead of 0, so a caller that waits for it still
  // pauses briefly.
  return a ? a->GetCurrentStateLength(0) : 0.1f;
}

void CPlayerBase::SetPlayerApparel(const std::string& ApparelName, bool ActiveState) {
  engine::Object* body = PlayerObject_.Get();
  if (!body) return;
  // A name that finds no part of the body changes nothing.
  if (engine::Object* part = body->Find(ApparelName).Get()) part->SetActive(ActiveState);
}

void CPlayerBase::SetPlayerMainTexture(const std::string& TextureName) {
  engine::Object* body = PlayerObject_.Get();
  if (!body || TextureName.empty()) return;
  // Only the part named "body" is repainted, and every ShapeRenderer on it gets the same picture;
  // an empty texture name has already returned, so it cannot blank the sprite.
  engine::Object* part = body->Find("body").Get();
  if (!part) return;
  // The body's picture is the texture's sprite of the picture set.
  for (const auto& c : part->components())
    if (auto* shape = dynamic_cast<engine::ShapeRenderer*>(c.get())) shape->sprite = TextureName;
}
