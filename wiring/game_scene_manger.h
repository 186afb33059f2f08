// The scene manager: loads a map's scene in the background behind the
// loading panel, holds the new scene back until the bar is full, then hands
// control back through the finish action.
//
// The bar follows the load's real progress up to 0.9 and then grows by 0.05
// a frame from its last value; the scene is activated on the first frame on
// which the fill exceeds 1.0. The fill is never reset between loads.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/game_state_enum.h"
#include "engine/routines/routine.h"
#include "engine/scene/handle.h"
#include "engine/scene_loader/scene_manager.h"

class CGameSceneManger {
 public:
  using FinishAction = std::function<void(GameState_Enum, std::int32_t)>;

  static CGameSceneManger& GetInstance();
  static void ResetInstance();

  // False (nothing starts, nothing changes) when the map has no row at the
  // player's map level.
  bool SwitchScene(std::int32_t mapID, FinishAction finishAction);
  // A scene by name, or by its build index (its place among the scene
  // bundle's scenes in name order), loaded the same way; the controller's
  // LoadSceneFinishCallBack(eGameState) follows. False when there is no
  // such scene.
  bool SwitchScene(const std::string& scenename, GameState_Enum eGameState);
  bool SwitchScene(std::int32_t sceneindex, GameState_Enum eGameState);
  void Update(float timedelta);
  void ShowLoadingProgressUI();
  void ActivationGameScene();

  engine::ObjectHandle LoadingProgressUI;
  std::shared_ptr<engine::AsyncOperation> AsyncLoadSceneOperation;
  bool bAsyncLoadingScene = false;
  float fAsyncLoadProgress = 0;

 private:
  engine::Routine LoadSceneEnumerator(std::string sceneName, std::function<void()> finished);
  void UpdateAsyncLoadProgress();
};
