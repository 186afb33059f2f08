// engine/scene: a part of the frame that a folder above the scene brings
// (routines, scene loads). The world owns one of each kind, made on first
// use, and calls it at the phases of World::Step (world.h):
//
//   class SceneLoads : public engine::WorldSystem {
//     void OnPhase(engine::FramePhase phase) override { ... }
//   };
//   const char kKey = 0;   // in the system's .cpp: its kind
//   auto& loads = engine::World::Get().System<SceneLoads>(&kKey);
//
// Rules: a system lives as long as its world (World::Reset makes new ones);
// it hears of every component leaving the world, and of the world's
// shutdown before any object is destroyed. Main thread only.
#pragma once

namespace engine {

class Component;

// The phases of the frame a system can run in; the numbers are World::Step's.
enum class FramePhase {
  Routines,         // 3. after component updates
  AfterLateUpdate,  // between 5 and 6: what the frame shows is settled
  EndOfFrame,       // 6.
  SceneLoads,       // 8. after deferred destroys
};

class WorldSystem {
 public:
  WorldSystem() = default;
  WorldSystem(const WorldSystem&) = delete;
  WorldSystem& operator=(const WorldSystem&) = delete;
  virtual ~WorldSystem() = default;

  virtual void OnPhase(FramePhase /*phase*/) {}
  // The component is being removed or its object destroyed; its OnDestroy
  // has run or runs next.
  virtual void OnComponentGone(const Component& /*component*/) {}
  // World::Reset: before the objects are destroyed.
  virtual void OnShutdown() {}
};

}  // namespace engine
