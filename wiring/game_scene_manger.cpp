/*
 * Each SwitchScene overload resolves its argument to a scene name and gives LoadSceneEnumerator to
 * GameMain::SC as a coroutine. The coroutine starts the load with activation held back, shows the
 * panel and waits for isDone. Meanwhile Update moves the bar and is the one place that lifts the
 * hold, so it has to be called on every frame. The operation, the flag and the fill are single
 * members, so they describe one load at a time. The panel stays up after activation until
 * ActivationGameScene is called.
 */
#include "wiring/game_scene_manger.h"

#include "core/single_instance.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "core/game_define.h"
#include "core/game_main.h"
#include "wiring/game_controller.h"
#include "data/game_data_mgr.h"
#include "simulation/player_controller.h"
#include "engine/assets/asset_bundle.h"
#include "engine/log/log.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "services/asset_bundle_manager.h"

CGameSceneManger& CGameSceneManger::GetInstance() { return SingleInstance<CGameSceneManger>::Get(&CGameSceneManger::ResetInstance); }

void CGameSceneManger::ResetInstance() { SingleInstance<CGameSceneManger>::Drop(); }

// True means only that the coroutine was handed over. If the row's scene turns out to be missing,
// LoadSceneEnumerator logs it later and finishAction is not called.
bool CGameSceneManger::SwitchScene(std::int32_t mapID, FinishAction finishAction) {
  const CMapData* row = nullptr;
  const int level = CPlayerController::GetInstance().MapLevel();
  if (!CGameDataMgr::Instance().MapDataMgr.GetMapData(mapID, row, level)) {
    engine::Log::Error(fmt::format("加载场景 ID={0}失败!!! (no map row at level {1})", mapID, level));
    return false;
  }
  // The action and the ID are captured by value because the lambda runs after this call has
  // returned. An empty action is tested for, since calling an empty std::function throws.
  GameMain::SC(LoadSceneEnumerator(row->ScenePerfab, [finishAction = std::move(finishAction), mapID] {
    if (finishAction) finishAction(GameState_Enum::GameState_Game, mapID);
  }));
  return true;
}

namespace {
// Captures just the state and looks the controller up when the load ends, so no reference to it is
// held during the load.
std::function<void()> ControllerFinish(GameState_Enum eGameState) {
  return [eGameState] { CGameController::GetInstance().LoadSceneFinishCallBack(eGameState); };
}
}  // namespace

bool CGameSceneManger::SwitchScene(const std::string& scenename, GameState_Enum eGameState) {
  // The bundle load comes first because the next check searches scenes that are already loaded.
  // Its result is ignored: the lookup decides.
  AssetBundleManager::LoadAssetBundleFromLocal(GameDefine::AssetBundleSavePath(), GameDefine::SceneAssetBundle);
  if (!engine::AssetBundle::FindLoadedScene(scenename)) {
    engine::Log::Error("加载场景 " + scenename + " 失败!!! (no such scene)");
    return false;
  }
  GameMain::SC(LoadSceneEnumerator(scenename, ControllerFinish(eGameState)));
  return true;
}

// The index counts sorted names without their extension. With assets "b.scene", "a.scene" and
// "c.png" the list is a, b: index 1 loads b and index 2 is refused. A null bundle leaves the list
// empty, so any index fails.
bool CGameSceneManger::SwitchScene(std::int32_t sceneindex, GameState_Enum eGameState) {
  AssetBundleManager::LoadAssetBundleFromLocal(GameDefine::AssetBundleSavePath(), GameDefine::SceneAssetBundle);
  const engine::AssetBundle* bundle = AssetBundleManager::GetAssetBundle(GameDefine::SceneAssetBundle);
  std::vector<std::string> scenes;
  if (bundle)
    for (const std::string& asset : bundle->AssetNames()) {
      constexpr std::string_view ext = ".scene";
      // The size test keeps the subtraction from wrapping on short names and leaves out an asset
      // called just ".scene".
      if (asset.size() > ext.size() && asset.compare(asset.size() - ext.size(), ext.size(), ext) == 0)
        scenes.push_back(asset.substr(0, asset.size() - ext.size()));
    }
  std::sort(scenes.begin(), scenes.end());
  // The sign is tested before the cast, which would turn a negative index into a huge one.
  if (sceneindex < 0 || static_cast<std::size_t>(sceneindex) >= scenes.size()) {
    engine::Log::Error(fmt::format("加载场景 index={0}失败!!! ({1} scenes in {2})", sceneindex, scenes.size(),
                                   GameDefine::SceneAssetBundle));
    return false;
  }
  GameMain::SC(LoadSceneEnumerator(scenes[static_cast<std::size_t>(sceneindex)], ControllerFinish(eGameState)));
  return true;
}

// Both parameters are taken by value so that the coroutine frame owns them across the wait.
engine::Routine CGameSceneManger::LoadSceneEnumerator(std::string sceneName, std::function<void()> finished) {
  AssetBundleManager::LoadAssetBundleFromLocal(GameDefine::AssetBundleSavePath(), GameDefine::SceneAssetBundle);
  auto op = engine::SceneManager::Get().LoadSceneAsync(sceneName);
  if (!op) {
    engine::Log::Error("map scene " + sceneName + " is missing from " + GameDefine::SceneAssetBundle);
    co_return;
  }
  bAsyncLoadingScene = true;
  op->allowSceneActivation = false;
  AsyncLoadSceneOperation = op;
  ShowLoadingProgressUI();
  // The lambda holds its own shared_ptr, so this wait stays on its own operation even if a later
  // load replaces AsyncLoadSceneOperation.
  auto loaded = engine::WaitUntil([op] { return op->isDone(); });
  co_await loaded;
  finished();
}

void CGameSceneManger::Update(float /*timedelta*/) {
  if (bAsyncLoadingScene) UpdateAsyncLoadProgress();
}

void CGameSceneManger::UpdateAsyncLoadProgress() {
  if (!AsyncLoadSceneOperation) return;
  const float progress = AsyncLoadSceneOperation->progress();
  // If the last fill below the threshold was 0.88, the next frames give 0.93, 0.98 and 1.03, and
  // the third one activates the scene.
  if (progress < 0.9f) {
    fAsyncLoadProgress = progress;
  } else {
    fAsyncLoadProgress += 0.05f;
  }
  // A missing panel, bar or image only skips the drawing; the fill still advances, so the load can
  // finish without a panel.
  if (engine::Object* panel = LoadingProgressUI.Get()) {
    if (engine::Object* bar = panel->Find("ImageBG/Img_ProcessBar").Get())
      if (auto* image = bar->GetComponent<engine::ui::Image>()) image->SetFillAmount(fAsyncLoadProgress);
  }
  if (fAsyncLoadProgress > 1.0f) {
    bAsyncLoadingScene = false;
    AsyncLoadSceneOperation->allowSceneActivation = true;
  }
}

// Reuses the panel if the handle is still set. Without the template it logs and returns, and the
// load goes on unseen.
void CGameSceneManger::ShowLoadingProgressUI() {
  if (!LoadingProgressUI) {
    const engine::AssetBundle* ui = AssetBundleManager::GetAssetBundle(GameDefine::UIAssetBundle);
    auto tmpl = ui ? ui->LoadTemplate("Loading") : nullptr;
    if (!tmpl) {
      engine::Log::Error("the loading panel template \"Loading\" is missing from " +
                         std::string(GameDefine::UIAssetBundle));
      return;
    }
    LoadingProgressUI = GameMain::instantiate(*tmpl, GameMain::PromptUIPointTransform());
  }
  engine::Object* panel = LoadingProgressUI.Get();
  if (!panel) return;
  if (engine::Object* label = panel->Find("ImageBG/Text_Level").Get())
    if (auto* text = label->GetComponent<engine::ui::Text>()) {
      const GameMain* gm = GameMain::Instance();
      text->text = fmt::format("v{0}", gm ? gm->GetAppCodeVersion() : std::string("1.0.0"));
    }
  panel->SetActive(true);
}

// Does nothing until the bar has filled and activation was allowed. Clearing the handle makes a
// repeated call harmless and lets the next load build a new panel.
void CGameSceneManger::ActivationGameScene() {
  engine::Object* panel = LoadingProgressUI.Get();
  if (bAsyncLoadingScene || !AsyncLoadSceneOperation || !panel) return;
  if (!AsyncLoadSceneOperation->allowSceneActivation || !panel->activeSelf()) return;
  panel->SetActive(false);
  engine::World::Get().DestroyImmediate(LoadingProgressUI);
  LoadingProgressUI = {};
}
