/*
 * Moves the game between login and play. Login reloads the player's data and asks for the map
 * scene; the scene switch then calls LoadSceneFinishCallBack, which sets up the camera, map,
 * houses and panels. A map change first tears everything down with DeatoryGameData, then reloads
 * the data and takes the same way back through the scene switch. Scene callbacks use GetInstance
 * and hold no pointer, so they reach the controller that is current when they run.
 */
#include "wiring/game_controller.h"

#include "core/single_instance.h"

#include <memory>
#include <utility>

#include <fmt/format.h>

#include "core/game_constant.h"
#include "core/game_main.h"
#include "wiring/game_scene_manger.h"
#include "core/game_time_manger.h"
#include "core/net_work_client.h"
#include "core/player_save_keys.h"
#include "core/state_storage.h"
#include "core/timer_manager.h"
#include "data/game_data_mgr.h"
#include "simulation/player_controller.h"
#include "engine/application/application.h"
#include "engine/log/log.h"
#include "engine/tween/tween.h"
#include "engine/scene/world.h"
#include "services/intergrate_ad_sdk.h"
#include "simulation/building_path_manager.h"
#include "simulation/game_map_manager.h"
#include "simulation/building_base.h"
#include "simulation/player_manager.h"
#include "simulation/x_house.h"
#include "activities/fire_raid_ui.h"
#include "screens/map_arrival.h"
#include "screens/shop_ui.h"
#include "ui/game_ui_manager.h"
#include "ui/main_ui.h"
#include "ui/pending_reward_credits.h"
#include "ui/player_top_ui.h"
#include "ui/roll_text_ui.h"

bool CGameController::bDisconnectReconnection = false;

namespace {

void ShowPanel(GameUIEnum which) {
  if (CBaseUI* ui = CGameUIManager::GetInstance().GetGameUIObject(which)) ui->ShowUI(true);
}
}  // namespace

CGameController& CGameController::GetInstance() { return SingleInstance<CGameController>::Get(&CGameController::ResetInstance); }

void CGameController::ResetInstance() {
  SingleInstance<CGameController>::Drop();
  // The flag is static and would otherwise carry over into the next controller.
  bDisconnectReconnection = false;
}

std::uint32_t CGameController::GetPlayerID() const {
  return CPlayerController::GetInstance().PlayerData().PlayerID();
}

void CGameController::Initializtion() {
  GameState = GameState_Enum::GameState_Login;
  raidLevelToken_ = CPlayerController::GetInstance().PlayerData().AddListenerPassRaidLvAction(
      [](std::uint8_t) { CFireRaidUI::RefreshFireRaidRedDianTips(); });
  // A feature the star track opens shows its red dot at once.
  featureUnlockedToken_ = CMainUI::FeatureUnlockedAction().Add([](StarUnlockType type) {
    if (type == StarUnlockType::UrgentTask) CFireRaidUI::RefreshFireRaidRedDianTips();
    if (type == StarUnlockType::RecruitTheCaptain) CShopUI::RefreshFreeBoxReceiveTips();
  });
  LoadSceneFinishCallBack(GameState_Enum::GameState_Login);
}

// Every entry into a state starts with no panel open. A state other than login or game only gets
// its panels closed.
void CGameController::LoadSceneFinishCallBack(GameState_Enum state, std::int32_t /*MapID*/) {
  CGameUIManager::GetInstance().CloseAllActiveGameUI();
  if (state == GameState_Enum::GameState_Login) {
    EnterLoginState();
  } else if (state == GameState_Enum::GameState_Game) {
    EnterGameState();
  }
}

void CGameController::EnterLoginState() {
  auto& player = CPlayerController::GetInstance();
  // What the login writes (the daily resets, the flags of a new player)
  // lands in one commit, not one each.
  StateStorage::Transaction transaction;
  player.DestoryPlayerData();
  CLocalPlayerData& data = player.PlayerData();
  data.ReadPlayerLocalData();
  // Read after the local data is loaded, because the keys below are built from it: player 7 gets
  // "ObstacleRestartState===7".
  const std::uint32_t id = GetPlayerID();
  const std::string obstacleKey = fmt::format("ObstacleRestartState==={0}", id);
  if (!data.TutorialDone()) {
    // An unfinished tutorial starts this player again from nothing; the
    // saves of other ids (a local save before a server login) stay.
    const int deleted = DeletePlayerKeys(id);
    if (deleted > 0) engine::Log::Info(fmt::format("new player {0}: {1} saved keys of an unfinished start removed", id, deleted));
    // Both flags are written after the wipe, so that they are not among the keys it removes.
    StateStorage::SaveData<bool>(obstacleKey, true);
    StateStorage::SaveData<bool>(fmt::format("StarLockState==={0}", id), true);
  }
  const GameConstant* tuning = GameConstant::GetInstance();
  const bool buildingUnlock = tuning && tuning->BuildingUnlockState;
  // Obstacle data survives only if the tuning unlocks buildings and this player's key exists. A
  // missing GameConstant counts as not unlocked, so the data is cleared.
  if (!buildingUnlock || !StateStorage::HasKey(obstacleKey)) CGameDataMgr::Instance().BuildingDataMgr.ClearObstacleData();
  player.LoadGamePlayerData();
  // Ends the batch before the scene switch, so what entering the game saves later is not part of
  // it.
  StateStorage::CommitOrLog(transaction, "the values of the login");
  CGameSceneManger::GetInstance().SwitchScene(
      data.PlayerCurMapID(), [](GameState_Enum s, std::int32_t m) { GetInstance().LoadSceneFinishCallBack(s, m); });
}

void CGameController::EnterGameState() {
  auto& player = CPlayerController::GetInstance();
  CLocalPlayerData& data = player.PlayerData();
  const bool tutorialDone = data.TutorialDone();
  GameState = GameState_Enum::GameState_Game;
  engine::Log::Info(fmt::format("game state reached {0:.0f} ms after the process start",
                                engine::Application::MillisecondsSinceProcessStart()));

  engine::Object* camPos = engine::World::Get().Find("CamPosition").Get();
  // The marker is required and the camera is not: without the marker nothing of the map is loaded,
  // while without a main camera only the placing is skipped.
  if (!camPos) {
    engine::Log::Error(fmt::format("map scene of map {0} has no CamPosition: the map cannot start", data.PlayerCurMapID()));
    return;
  }
  if (engine::Object* cam = GameMain::MainCamera().Get()) {
    cam->SetPosition(camPos->position());
    cam->SetRotation(camPos->rotation());
  }

  // Characters reach the indicator layer through the panel registry.
  CPlayerManager::GetInstance().IndicatorsProvider = []() -> IPlayerIndicators* {
    // Looked up on each call instead of stored, because the panel is shown only further down and
    // the panels are taken down on every map change.
    return CGameUIManager::GetInstance().Get<CPlayerTopUI>();
  };
  auto& map = CGameMapManager::GetInstance();
  map.LoadMapData(data.PlayerCurMapID());
  map.LoadGameMap(data.PlayerCurMapID());
  player.LoadDuplicateResource();
  CGameTimeManger::GetInstance().InitGameTime(0);
  // A finished tutorial with no task list is a save that lost its tasks
  // (an end of the tutorial cut short): the first tasks are drawn again.
  if (tutorialDone && data.TaskIdList().empty())
    engine::Log::Warning("the tutorial is done but the save has no tasks: the first tasks are drawn again");
  // An unfinished tutorial draws three tasks whatever the list holds; a finished one draws them
  // only for an empty list, so a save with even one task left gets none.
  if (!tutorialDone || data.TaskIdList().empty())
    for (int i = 0; i < 3; ++i) data.GetNewTaskID(0);

  ShowPanel(GameUIEnum::InformationUI);
  ShowPanel(GameUIEnum::MainUI);
  // The HUD's red dots of the raid and the free card box.
  CFireRaidUI::RefreshFireRaidRedDianTips();
  CShopUI::RefreshFreeBoxReceiveTips();
  ShowPanel(GameUIEnum::PlayerTopUI);
  CGameSceneManger::GetInstance().ActivationGameScene();
  std::vector<CBuildingBase*> houses;
  map.GetBuilding(BuildingType_Enum::XHouseType, houses);
  for (CBuildingBase* b : houses)
    if (auto* house = dynamic_cast<CXHouse*>(b)) {
      // Done before the offline revenue panel is chosen below, so each house has worked out its
      // share by the time that panel opens.
      house->ComputeOfflineIncome();
      house->AddHoueIconUI();
    }

  if (!tutorialDone) {
    // An unfinished tutorial on an empty map opens the guide and stops here, without the revenue,
    // reward or arrival screens. On a map that is not empty the guide is marked as done and the
    // start goes on as for a returning player.
    if (data.CurMapData.IsMapEmpty()) {
      ShowPanel(GameUIEnum::GuideUI);
      CIntergrateADSDK::SDKLogin();
      return;
    }
    StateStorage::SaveData<bool>(data.GuideKey(), true);
  }
  // At most one of the two panels opens, and offline revenue goes first: an offline time of 600
  // still leaves room for the login reward, 601 does not.
  if (data.OfflineTime() >= 601) {
    ShowPanel(GameUIEnum::OffLineRevenueUI);
  } else if (player.IsLoginRewardUIActive()) {
    ShowPanel(GameUIEnum::LoginRewardUI);
  }
  // Reading the flag also clears it, so the arrival is shown once for each LoadGameMap and not
  // after an ordinary login.
  if (std::exchange(arrivingOnNewMap_, false)) ShowMapArrival();
  CIntergrateADSDK::SDKLogin();
}

void CGameController::LoadGameMap() {
  arrivingOnNewMap_ = true;
  DeatoryGameData();
  auto& player = CPlayerController::GetInstance();
  player.LoadGamePlayerData();
  CLocalPlayerData& data = player.PlayerData();
  data.ReadPlayerLocalData();
  // Set after the read, so that the loaded value does not stand. With 0 the test for 601 in
  // EnterGameState fails and a map change opens no offline revenue panel.
  data.SetOfflineTime(0);
  CGameSceneManger::GetInstance().SwitchScene(
      data.PlayerCurMapID(), [](GameState_Enum s, std::int32_t m) { GetInstance().LoadSceneFinishCallBack(s, m); });
}

void CGameController::AnyWhereBackToHallSceneUI(GameState_Enum gameState) {
  if (gameState == GameState_Enum::GameState_Login) {
    NetWorkClient::GetInstance().CloseNetwork();
    // The connection is gone, so a gate answer that still turns up is ignored by
    // HandleBackPlayerLoginGameMsg.
    awaitingGateAnswer_ = false;
  }
  // Teardown is needed only past the login state; before that no map has been brought up.
  if (static_cast<int>(GameState) > static_cast<int>(GameState_Enum::GameState_Login)) DeatoryGameData();
  GameState = gameState;
  LoadSceneFinishCallBack(gameState);
}

void CGameController::DeatoryGameData() {
  // Rewards still flying in are paid before their routines stop.
  CPendingRewardCredits::GetInstance().PayAll();
  if (GameMain* gm = GameMain::Instance()) gm->StopAllRoutines();
  // Nothing may animate a destroyed object or the next map's camera.
  engine::Tweens::KillAll();
  // Timers go along with the routines and tweens, ahead of the managers: a callback left behind
  // could reach objects that the calls below take down.
  CTimerManager::Instance().Clear();
  CGameMapManager::GetInstance().DestoryGame();
  CPlayerManager::GetInstance().DestoryPalyerManager();
  CPlayerController::GetInstance().DestoryPlayerData();
  CGameUIManager::GetInstance().DestoryGameUIManager();
  CGameTimeManger::GetInstance().DestoryGameTimeManager();
  CBuildingPathManager::GetInstance().DestoryBuildingPahtManager();
}

void CGameController::Update(float timedelta) {
  // The time manager goes first, so the timers, player, characters and panels updated after it
  // work with this frame's time.
  CGameTimeManger::GetInstance().Update();
  CTimerManager::Instance().Update(timedelta);
  CPlayerController::GetInstance().Update();
  CPlayerManager::GetInstance().Update();
  CGameUIManager::GetInstance().Update(timedelta);
  CRollTextUI::ProcessTickRollText();
}

