// The game's single instances: one object per class, made on first use,
// dropped by a reset. An instance registers its reset when it is first
// made, so the hand-over's ResetAll() cannot forget one.
//
//   CGameMapManager& CGameMapManager::GetInstance() {
//     return SingleInstance<CGameMapManager>::Get(&CGameMapManager::ResetInstance);
//   }
//   void CGameMapManager::ResetInstance() { SingleInstance<CGameMapManager>::Drop(); }
//
//   SingleInstanceResets::ResetAll();   // every registered reset
//
// Rules: a reset is registered once, however often its instance is made
// again. ResetAll runs the resets of instances that own a worker thread
// first (`ResetStage::Worker`: the worker may still feed the others), then
// the rest; within a stage in the reverse order of registration (a later
// instance may use an earlier one while it goes). A reset may make another
// instance again; ResetAll does not run resets registered during it.
// A class may keep its constructor private and befriend SingleInstance<T>.
// Main thread only, unless the class guards its own Get with a lock.
#pragma once

#include <memory>
#include <utility>
#include <vector>

enum class ResetStage { Worker, Plain };

class SingleInstanceResets {
 public:
  using Reset = void (*)();
  static void Register(Reset reset, ResetStage stage = ResetStage::Plain);
  static void ResetAll();

 private:
  struct Entry {
    Reset reset;
    ResetStage stage;
  };
  static std::vector<Entry>& List();
};

template <class T>
class SingleInstance {
 public:
  // The instance, made on first use; its making registers `reset` (the
  // class's own reset when it does more than drop the object).
  static T& Get(SingleInstanceResets::Reset reset = &Drop, ResetStage stage = ResetStage::Plain) {
    auto& slot = Slot();
    if (!slot) {
      // Not make_unique: the constructor may be private to this friend.
      slot.reset(new T());
      SingleInstanceResets::Register(reset, stage);
    }
    return *slot;
  }
  // The instance when it exists, without making it.
  static T* Existing() { return Slot().get(); }
  static void Drop() { Slot().reset(); }
  // A fresh object at the same address, for a class whose callers keep a
  // reference across a reset; nothing when there is none yet.
  static void Renew() {
    if (T* p = Slot().get()) {
      std::destroy_at(p);
      std::construct_at(p);
    }
  }
  // Hands the instance over without destroying it, for a reset that must
  // let it go outside a lock (its destructor joins a worker).
  static std::unique_ptr<T> Release() { return std::move(Slot()); }

 private:
  static std::unique_ptr<T>& Slot() {
    static std::unique_ptr<T> slot;
    return slot;
  }
};
