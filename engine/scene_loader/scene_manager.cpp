/*
 * Swaps whole scenes, at once or spread over frames. LoadScene does the swap itself; a background
 * load waits in a list while Advance moves its progress, then ends in the same LoadScene through
 * Activate. Caller and list share each operation, so the caller's activation flag is read afresh
 * on each pass.
 */
#include "engine/scene_loader/scene_manager.h"

#include <algorithm>

#include "engine/assets/asset_bundle.h"
#include "engine/log/log.h"
#include "engine/scene/world.h"

namespace engine {
namespace {
const char kSceneManagerKey = 0;
}  // namespace

SceneManager& SceneManager::Get() { return World::Get().System<SceneManager>(&kSceneManagerKey); }

void SceneManager::LoadScene(const SceneAsset& scene) {
  auto& world = World::Get();
  for (auto h : world.Roots()) {
    Object* o = h.Get();
    if (o && !o->keptAcrossLoads()) world.DestroyImmediate(h);
  }
  for (auto& spec : scene.roots) Instantiate(spec);
  active_ = scene.name;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto scene = AssetBundle::FindLoadedScene(name);
  if (!scene) {
    Log::Error("scene not found in any loaded bundle: " + name);
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->scene_ = std::move(scene);
  // The first step is what the load reports as soon as it is asked for.
  op->progress_ = steps_.empty() ? 0.9f : std::min(steps_[0], 0.9f);
  op->step_ = 1;
  loads_.push_back(op);
  return op;
}

void SceneManager::Advance() {
  // Walks a copy: activation builds objects, and code run by that may start another load, which
  // would grow loads_ mid-loop.
  auto loads = loads_;
  for (auto& op : loads) {
    if (op->done_) continue;
    if (op->progress_ < 0.9f) {
      // With the default steps a load shows 0.3 when requested, 0.6 and 0.9 after the next two
      // calls, and activates on the third.
      op->progress_ = op->step_ < steps_.size() ? steps_[op->step_] : 0.9f;
      ++op->step_;
      if (op->progress_ > 0.9f) op->progress_ = 0.9f;
      continue;  // a step never activates on the frame it reaches 0.9
    }
    if (op->allowSceneActivation) Activate(*op);
  }
  std::erase_if(loads_, [](const auto& op) { return op->done_; });
}

void SceneManager::Activate(AsyncOperation& op) {
  LoadScene(*op.scene_);
  op.progress_ = 1.0f;
  op.done_ = true;
}

}  // namespace engine
