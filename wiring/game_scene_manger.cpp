#include "wiring/game_scene_manger.h"

#include "core/single_instance.h"

#include <fmt/format.h>

#include "core/game_define.h"
#include "core/game_main.h"
#include "data/game_data_mgr.h"
#include "simulation/player_controller.h"
#include "engine/log/log.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "services/asset_bundle_manager.h"

CGameSceneManger& CGameSceneManger::GetInstance() { return SingleInstance<CGameSceneManger>::Get(&CGameSceneManger::ResetInstance); }

void CGameSceneManger::ResetInstance() { SingleInstance<CGameSceneManger>::Drop(); }

bool CGameSceneManger::SwitchScene(std::int32_t mapID, FinishAction finishAction) {
  const CMapData* row = nullptr;
  const int level = CPlayerController::GetInstance().MapLevel();
  if (!CGameDataMgr::Instance().MapDataMgr.GetMapData(mapID, row, level)) {
    engine::Log::Error(fmt::format("加载场景 ID={0}失败!!! (no map row at level {1})", mapID, level));
    return false;
  }
  GameMain::SC(LoadSceneEnumerator(row->ScenePerfab, mapID, std::move(finishAction)));
  return true;
}

engine::Routine CGameSceneManger::LoadSceneEnumerator(std::string sceneName, std::int32_t mapID,
                                                      FinishAction finishAction) {
  AssetBundleManager::LoadAssetBundleFromLocal(GameDefine::AssetBundleSavePath(), GameDefine::SceneAssetBundle);
  auto op = engine::World::Get().scenes().LoadSceneAsync(sceneName);
  if (!op) {
    engine::Log::Error("map scene " + sceneName + " is missing from " + GameDefine::SceneAssetBundle);
    co_return;
  }
  bAsyncLoadingScene = true;
  op->allowSceneActivation = false;
  AsyncLoadSceneOperation = op;
  ShowLoadingProgressUI();
  auto loaded = engine::WaitUntil([op] { return op->isDone(); });
  co_await loaded;
  if (finishAction) finishAction(GameState_Enum::GameState_Game, mapID);
}

void CGameSceneManger::Update(float /*timedelta*/) {
  if (bAsyncLoadingScene) UpdateAsyncLoadProgress();
}

void CGameSceneManger::UpdateAsyncLoadProgress() {
  if (!AsyncLoadSceneOperation) return;
  const float progress = AsyncLoadSceneOperation->progress();
  if (progress < 0.9f) {
    fAsyncLoadProgress = progress;
  } else {
    fAsyncLoadProgress += 0.05f;
  }
  if (engine::Object* panel = LoadingProgressUI.Get()) {
    if (engine::Object* bar = panel->Find("ImageBG/Img_ProcessBar").Get())
      if (auto* image = bar->GetComponent<engine::ui::Image>()) image->SetFillAmount(fAsyncLoadProgress);
  }
  if (fAsyncLoadProgress > 1.0f) {
    bAsyncLoadingScene = false;
    AsyncLoadSceneOperation->allowSceneActivation = true;
  }
}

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

void CGameSceneManger::ActivationGameScene() {
  engine::Object* panel = LoadingProgressUI.Get();
  if (bAsyncLoadingScene || !AsyncLoadSceneOperation || !panel) return;
  if (!AsyncLoadSceneOperation->allowSceneActivation || !panel->activeSelf()) return;
  panel->SetActive(false);
  engine::World::Get().DestroyImmediate(LoadingProgressUI);
  LoadingProgressUI = {};
}
