/*
 * Chooses a character's current animation state from its parameters and the last fired trigger.
 * Configure fills the state list and registers the parameters those states test. Nothing is
 * advanced per frame: Current works out the answer from the clock and the parameter maps at each
 * query, and the name and length getters both go through it.
 */
#include "engine/animation/animator.h"

#include "engine/properties/property_parse.h"
#include "engine/time/time.h"

namespace engine {

// Replaces the state list; a spec without "States" leaves it empty. An item with several condition
// keys uses the first found in the order trigger, bool, int, float. An item with none stays
// Always, which Current reaches only as the first-listed fallback.
void Animator::Configure(const ComponentDesc& spec) {
  states_.clear();
  auto it = spec.lists.find("States");
  if (it == spec.lists.end()) return;
  for (const PropertyMap& item : it->second) {
    AnimatorState s;
    s.name = props::String(item, "name");
    s.length = props::Float(item, "length", 1.0f);
    auto has = [&](const char* key) { return item.count(key) != 0; };
    if (has("trigger")) {
      s.when = AnimatorState::When::Trigger;
      s.parameter = props::String(item, "trigger");
    } else if (has("bool")) {
      s.when = AnimatorState::When::Bool;
      s.parameter = props::String(item, "bool");
    } else if (has("int")) {
      s.when = AnimatorState::When::Int;
      s.parameter = props::String(item, "int");
      s.value = static_cast<float>(props::Int(item, "equals", 1));
    } else if (has("float")) {
      s.when = AnimatorState::When::FloatAbove;
      s.parameter = props::String(item, "float");
      s.value = props::Float(item, "above", 0.0f);
    }
    states_.push_back(std::move(s));
  }
  AddStateParameters();
}

// try_emplace keeps a value that is already set, so registering again does not reset parameters.
// Triggers get no entry, since firing one is recorded in triggered_ instead.
void Animator::AddStateParameters() {
  for (const AnimatorState& s : states_) {
    switch (s.when) {
      case AnimatorState::When::Bool: bools_.try_emplace(s.parameter, false); break;
      case AnimatorState::When::Int: ints_.try_emplace(s.parameter, 0); break;
      case AnimatorState::When::FloatAbove: floats_.try_emplace(s.parameter, 0.0f); break;
      default: break;
    }
  }
}

// The first state with this trigger wins, and firing it again restarts its time. The stored
// pointer refers to an element of states_.
void Animator::SetTrigger(std::string_view name) {
  for (const AnimatorState& s : states_)
    if (s.when == AnimatorState::When::Trigger && s.parameter == name) {
      triggered_ = &s;
      triggeredAt_ = Time::time();
      return;
    }
}

bool Animator::GetBool(std::string_view name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}
int Animator::GetInteger(std::string_view name) const {
  auto it = ints_.find(name);
  return it == ints_.end() ? 0 : it->second;
}
float Animator::GetFloat(std::string_view name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

const AnimatorState* Animator::Current() const {
  if (states_.empty()) return nullptr;
  // A trigger overrides the parameters until its length has passed: fired at 10.0 with length 1.5,
  // it holds until just before 11.5. The pointer is not cleared afterwards; this time test alone
  // ends it.
  if (triggered_ && Time::time() - triggeredAt_ < triggered_->length) return triggered_;
  // List order is the priority when several conditions hold. The float test is strict, so a value
  // equal to the threshold does not match.
  for (const AnimatorState& s : states_) {
    switch (s.when) {
      case AnimatorState::When::Bool:
        if (GetBool(s.parameter)) return &s;
        break;
      case AnimatorState::When::Int:
        if (GetInteger(s.parameter) == static_cast<int>(s.value)) return &s;
        break;
      case AnimatorState::When::FloatAbove:
        if (GetFloat(s.parameter) > s.value) return &s;
        break;
      default:
        break;
    }
  }
  // Returned whatever its own condition is, even if that does not hold.
  return &states_.front();
}

std::string Animator::CurrentStateName() const {
  const AnimatorState* s = Current();
  return s ? s->name : std::string();
}

float Animator::GetCurrentStateLength(int layer) const {
  if (layer != 0) return 0.0f;
  const AnimatorState* s = Current();
  return s ? s->length : 0.0f;
}

}  // namespace engine
