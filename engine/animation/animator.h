// engine/animation: the animation controller of a character's body: named
// parameters (bool, int, float, trigger) choose the state it is in, and
// every state has a length. Nothing is drawn from it headless; the window
// and the game read the state and its length.
//
//   <component type="Animator">
//     <list name="States">
//       <item name="Idle" length="1"/>                        (the first is the default)
//       <item name="Walk" length="0.8" float="spd" above="0.1"/>
//       <item name="Sit" length="1" bool="Sit"/>
//       <item name="Work" length="1" int="Work" equals="1"/>
//       <item name="Dress" length="1.5" trigger="Dress"/>
//     </list>
//   </component>
//
//   animator->SetBool("Sit", true);
//   animator->SetTrigger("Dress");
//   float seconds = animator->GetCurrentStateLength(0);
//
// Rules: a fired trigger whose state exists plays that state for its length
// (scaled time), then the parameters choose again; a trigger without a state
// is dropped. Otherwise the first listed state whose condition holds is the
// current one, else the first state. Parameters never set read as false, 0
// and 0. Only layer 0 exists; another layer answers 0.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/properties/configurable.h"
#include "engine/scene/component.h"

namespace engine {

struct AnimatorState {
  std::string name;
  float length = 1.0f;
  enum class When { Always, Bool, Int, FloatAbove, Trigger } when = When::Always;
  std::string parameter;
  float value = 0;
};

class Animator : public Component, public Configurable {
 public:
  void Configure(const ComponentDesc& spec) override;

  void SetBool(std::string_view name, bool value) { Set(bools_, name, value); }
  void SetInteger(std::string_view name, int value) { Set(ints_, name, value); }
  void SetFloat(std::string_view name, float value) { Set(floats_, name, value); }
  void SetTrigger(std::string_view name);
  bool GetBool(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  float GetFloat(std::string_view name) const;

  // The state layer 0 is in now; empty without states.
  std::string CurrentStateName() const;
  float GetCurrentStateLength(int layer) const;
  const std::vector<AnimatorState>& states() const { return states_; }
  void SetStates(std::vector<AnimatorState> states) {
    states_ = std::move(states);
    triggered_ = nullptr;
    AddStateParameters();
  }

 private:
  template <class T>
  using Parameters = std::map<std::string, T, std::less<>>;

  // A parameter already there is set in place: no key is made per call.
  template <class T>
  static void Set(Parameters<T>& map, std::string_view name, T value) {
    if (auto it = map.find(name); it != map.end()) it->second = value;
    else map.emplace(std::string(name), value);
  }
  // The parameters the states read exist from the start (unset values), so
  // setting them later never adds an entry.
  void AddStateParameters();
  const AnimatorState* Current() const;
  std::vector<AnimatorState> states_;
  Parameters<bool> bools_;
  Parameters<int> ints_;
  Parameters<float> floats_;
  const AnimatorState* triggered_ = nullptr;
  double triggeredAt_ = 0;
};

}  // namespace engine
