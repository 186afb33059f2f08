// engine/scene: components, the behaviour attached to scene objects.
//
// A component belongs to exactly one object, which owns it. Hooks, all on the
// main thread:
//   Awake      right after it is added (or its template is instantiated)
//   OnEnable   when it becomes active and enabled; OnDisable the reverse
//   Start      once, before its first Update
//   Update / LateUpdate   every frame while active and enabled, in creation
//                         order of the components
//   OnApplicationPause / OnApplicationQuit   broadcast to every component
//   OnDestroy  when its object is destroyed (frame end, or immediately)
// Routines are hosted on a RoutineHost (engine/routines/routine_host.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/scene/handle.h"

namespace engine {

class Object;

// Kinds of component an object keeps at hand, so the per-frame passes (UI
// rects and layout) find them without a search. At most the first of each
// kind on an object is kept.
enum class ComponentSlot : std::uint8_t { None, RectTransform, Canvas, LayoutGroup, ContentSizeFitter, Text, Count };

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  // A component that does not override these is skipped by the frame loop
  // after their first (empty) call: most components never tick.
  virtual void Update() { hasUpdate_ = false; }
  virtual void LateUpdate() { hasLateUpdate_ = false; }
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnDestroy() {}

  Object& object() const { return *object_; }
  ObjectHandle objectHandle() const { return handle_; }
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and its object active in the hierarchy (kept as either changes).
  bool isActiveAndEnabled() const { return live_; }

  std::uint64_t componentId() const { return id_; }

  // The slot its object keeps it in; most components have none.
  virtual ComponentSlot cacheSlot() const { return ComponentSlot::None; }

 private:
  friend class Object;
  friend class World;
  Object* object_ = nullptr;
  ObjectHandle handle_;
  std::uint64_t id_ = 0;
  bool enabled_ = true;
  bool started_ = false;
  bool enabledCalled_ = false;
  bool hasUpdate_ = true;
  bool hasLateUpdate_ = true;
  bool live_ = false;
  // Where the world lists it (all, updating, late updating); npos when not.
  static constexpr std::size_t kNotListed = static_cast<std::size_t>(-1);
  std::size_t listSlots_[3] = {kNotListed, kNotListed, kNotListed};
};

}  // namespace engine
