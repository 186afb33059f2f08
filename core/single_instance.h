// The game's single instances: one object per class, made on first use,
// dropped by a reset. An instance registers its reset when it is first
// made, so the hand-over's ResetAll() cannot forget one.
//
//   CGameMapManager& CGameMapManager::GetInstance() {
//     return SingleInstance<CGameMapManager>::Get(&CGameMapManager::ResetInstance);
//   }
//   void CGameMapManager::ResetInstance() { SingleInstance<CGameMapManager>::Drop(); }
//
//   SingleInstanceResets::ResetAll();   // every registered reset, newest first
//
// Rules: a reset is registered once, however often its instance is made
// again; ResetAll runs them in the reverse order of registration (a later
// instance may use an earlier one while it goes). A reset may make another
// instance again; ResetAll does not run resets registered during it.
// Main thread only.
#pragma once

#include <memory>
#include <vector>

class SingleInstanceResets {
 public:
  using Reset = void (*)();
  static void Register(Reset reset);
  static void ResetAll();

 private:
  static std::vector<Reset>& List();
};

template <class T>
class SingleInstance {
 public:
  // The instance, made on first use; its making registers `reset` (the
  // class's own reset when it does more than drop the object).
  static T& Get(SingleInstanceResets::Reset reset = &Drop) {
    auto& slot = Slot();
    if (!slot) {
      slot = std::make_unique<T>();
      SingleInstanceResets::Register(reset);
    }
    return *slot;
  }
  // The instance when it exists, without making it.
  static T* Existing() { return Slot().get(); }
  static void Drop() { Slot().reset(); }

 private:
  static std::unique_ptr<T>& Slot() {
    static std::unique_ptr<T> slot;
    return slot;
  }
};
