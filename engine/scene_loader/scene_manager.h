// engine/scene_loader: loading scenes into the world, at once or in the
// background with the activation held back.
//
//   auto op = engine::SceneManager::Get().LoadSceneAsync("Map101");   // from loaded bundles
//   op->allowSceneActivation = false;  // progress stops at 0.9
//   ... later: op->allowSceneActivation = true;  // next phase 8 activates
//   op->isDone()  // true once the new scene is active
//
// Activation replaces the current scene: every root object not kept across
// loads is destroyed, then the scene's objects are made. A background load
// reports its first progress step at once and advances in phase 8 of each
// frame by one step (0.3, 0.6, 0.9 by default; tests may script the steps). A scene name that no loaded
// bundle holds gives nullptr and a log line.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/world_system.h"
#include "engine/templates/object_template.h"

namespace engine {

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;
  const std::string& sceneName() const { return scene_ ? scene_->name : empty_; }

 private:
  friend class SceneManager;
  std::shared_ptr<const SceneAsset> scene_;
  std::size_t step_ = 0;
  float progress_ = 0;
  bool done_ = false;
  std::string empty_;
};

// A system of the world (one per world): a new world has no loads and no
// active scene name.
class SceneManager : public WorldSystem {
 public:
  // The current world's.
  static SceneManager& Get();

  // Replaces the current scene now.
  void LoadScene(const SceneAsset& scene);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  const std::string& activeSceneName() const { return active_; }

  // Progress reported on successive frames by loads started after this call;
  // a step of 0.9 or more means "ready, waiting for activation".
  void SetLoadProgressSteps(std::vector<float> steps) { steps_ = std::move(steps); }

  // Phase 8 of the frame.
  void Advance();
  void OnPhase(FramePhase phase) override {
    if (phase == FramePhase::SceneLoads) Advance();
  }

 private:
  void Activate(AsyncOperation& op);
  std::vector<std::shared_ptr<AsyncOperation>> loads_;
  std::vector<float> steps_{0.3f, 0.6f, 0.9f};
  std::string active_;
};

}  // namespace engine
