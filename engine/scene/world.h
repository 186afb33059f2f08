// engine/scene: the world, owner of every scene object, and the frame loop.
//
// One world per process (tests call World::Reset() for a fresh one).
//
// Frame order of World::Step(dt), fixed and relied on by tests:
//   1. input events (engine/input) become this frame's state
//   2. component updates in creation order (Start first for new ones)
//   3. routines whose waits are over (engine/routines)
//   4. frame systems: navigation, movers and tweens advance
//   5. late updates
//   6. end-of-frame routines
//   7. deferred destroys
//   8. background scene loads advance (engine/scene_loader)
// Phases 3, 6 and 8, and the count of what the frame shows after 5, are the
// world systems' (world_system.h): the folders above the scene bring them.
//
//   auto& world = engine::World::Get();
//   auto h = world.CreateObject("Panel", parent);
//   world.Destroy(h);      // gone at the end of the frame; h then reads as null
//   world.Step(1.0f / 30); // one frame
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/scene/world_system.h"

namespace engine {

class World {
 public:
  // What the engine's facilities add to every new world and clear with it;
  // set once at start-up (engine/builtins). Without it a world is bare.
  struct Setup {
    void (*onMake)(World&) = nullptr;
    void (*onReset)() = nullptr;
  };
  static void SetSetup(Setup setup);

  static World& Get();
  // Destroys every object (OnDestroy runs) and starts a new world: time,
  // input and loaded scenes are reset too.
  static void Reset();

  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  ObjectHandle CreateObject(std::string name, ObjectHandle parent = {});
  Object* Resolve(ObjectHandle h) const;

  // Deferred to the end of the frame (phase 7); children go with the parent.
  void Destroy(ObjectHandle h);
  // Destroys now. Avoid inside iteration over the same objects.
  void DestroyImmediate(ObjectHandle h);

  // Root objects in creation order.
  std::vector<ObjectHandle> Roots() const;
  // "Root/Child/..." from an active root object; a plain "Name" matches an
  // active root first, then any active object (depth first).
  ObjectHandle Find(std::string_view path) const;
  // Every live object with that tag, active ones only.
  std::vector<ObjectHandle> FindWithTag(std::string_view tag) const;
  std::size_t ObjectCount() const;
  // Objects created since this world began (benchmarks tell spawning frames by it).
  std::uint64_t ObjectsMade() const;
  // Calls `visit` for every active object, parents before their children in
  // sibling order; an inactive object's subtree is skipped. Objects made or
  // destroyed during the walk are not seen.
  void ForEachActive(const std::function<void(Object&)>& visit) const;

  // Advances one frame of `dt` unscaled seconds.
  void Step(float dt);

  // The system of that kind, made by `make` on first use. The key is the
  // address of something of the system's own (one per kind).
  using MakeSystem = std::unique_ptr<WorldSystem> (*)();
  WorldSystem& System(const void* key, MakeSystem make);
  template <class T>
  T& System(const void* key) {
    return static_cast<T&>(System(key, []() -> std::unique_ptr<WorldSystem> { return std::make_unique<T>(); }));
  }

  // Phase 4 of the frame: systems advance with the scaled frame time.
  using FrameSystem = std::function<void(float dt)>;
  int AddFrameSystem(FrameSystem system);
  void RemoveFrameSystem(int id);

  // App lifecycle, broadcast to every component.
  void SetApplicationPaused(bool paused);
  void Quit();
  bool quitRequested() const { return quitRequested_; }

 private:
  World();
  static World& Make();
  void Shutdown();
  // Object calls these three as components come and go and objects switch.
  void RegisterComponent(Component* c);
  void UnregisterComponent(Component* c);
  void OnHierarchyActiveChanged(Object& o, bool nowActive);
  // After a component's enabled flag or its object's activeInHierarchy changed.
  void RelistLive(Component& c);
  void DestroyNow(Object& o);
  void ComponentGone(const Component& c);
  void RunSystems(FramePhase phase);
  // Every component in creation order, and those the frame still ticks:
  // one that never overrides Update (or LateUpdate) leaves that list after
  // its first call. Null when removed; closed up at the frame's end.
  enum ComponentList { kAllComponents, kUpdating, kLateUpdating, kComponentLists };
  // `liveOnly`: only those active and enabled.
  template <class F>
  void ForEachComponent(ComponentList list, bool liveOnly, F&& f);
  void Unlist(Component& c, ComponentList list);
  void CloseListGaps();

  // The objects' slots, the component lists, the systems (world_internal.h).
  struct State;
  std::unique_ptr<State> state_;
  bool quitRequested_ = false;

  friend class Object;
  friend class Component;
};

}  // namespace engine
