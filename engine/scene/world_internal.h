// engine/scene, internal: the world's bookkeeping. Only the scene's own
// sources include this; callers use world.h.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/world.h"

namespace engine {

struct World::State {
  struct Slot {
    std::unique_ptr<Object> object;
    std::uint32_t generation = 1;
  };
  std::vector<Slot> slots;
  // World::Resolve, inline for the scene's own sources (a placement resolves
  // a parent at every level up).
  Object* Resolve(ObjectHandle h) const {
    if (h.index == 0 || h.index >= slots.size()) return nullptr;
    const Slot& s = slots[h.index];
    return s.generation == h.generation ? s.object.get() : nullptr;
  }
  std::vector<std::uint32_t> freeSlots;
  std::vector<ObjectHandle> roots;
  // A listed component and whether it is active and enabled, kept as that
  // changes: the frame's walks skip the switched-off ones without touching
  // them (most ticking components sit in hidden panels).
  struct Listed {
    Component* component;
    bool live;
  };
  std::vector<Listed> componentLists[kComponentLists];
  bool listGaps = false;
  std::vector<ObjectHandle> pendingDestroy;
  struct KeyedSystem {
    const void* key;
    std::unique_ptr<WorldSystem> system;
  };
  std::vector<KeyedSystem> worldSystems;
  std::vector<std::pair<int, FrameSystem>> systems;
  // Added or removed while the systems run: applied after the pass, so a
  // running system is never moved or destroyed under itself.
  std::vector<std::pair<int, FrameSystem>> systemsToAdd;
  std::vector<int> systemsToRemove;
  bool inSystems = false;
  int nextSystemId = 1;
  std::uint64_t nextComponentId = 1;
  std::uint64_t objectsMade = 0;
  bool inUpdate = false;
};

}  // namespace engine
