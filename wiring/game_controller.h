// The game controller: knows the game's state, brings a map up and takes it
// down in a fixed order, and ticks the game's managers once per frame.
//
// States: GameState_Luancher -> GameState_Login (Initializtion) ->
// GameState_Game (when the first map scene is active). A map change tears
// down and reloads while staying in GameState_Game.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/game_state_enum.h"
#include "engine/listeners/listener_set.h"

class CTimerCirculateCall;
class UMessage;
class ConstructData;
class CLocalPlayerData;

class CGameController {
 public:
  // Registers the message handlers and reads the account file.
  CGameController();
  ~CGameController();
  CGameController(const CGameController&) = delete;
  CGameController& operator=(const CGameController&) = delete;
  static CGameController& GetInstance();
  // Tests: a fresh controller on the next GetInstance().
  static void ResetInstance();

  void Initializtion();
  void LoadSceneFinishCallBack(GameState_Enum GameState, std::int32_t MapID = 0);
  void LoadGameMap();
  void AnyWhereBackToHallSceneUI(GameState_Enum gameState);
  void DeatoryGameData();
  void Update(float timedelta);

  std::uint32_t GetPlayerID() const;
  void SetGameState(GameState_Enum state) { GameState = state; }
  GameState_Enum GetGameState() const { return GameState; }
  std::uint32_t GetGameServerRoomID() const { return nServerRoomID; }
  std::uint16_t GetGameServerLevelID() const { return nServerLevelID; }
  static bool IsReconnectionState() { return bDisconnectReconnection; }

  // --- server side (game_controller_net.cpp). In local play nothing opens a
  // connection: these find no socket and send nothing.
  void NotifyAppBackStateToGameServer(bool bInBack);
  void CheckSocketConnectedState();
  void RegisterMsgHandle();
  void LoadAccountConfig();
  void WriteAccountConfig();
  static bool ConnectLoginServer();
  void RequestLogin();
  void LoginNetReconnectCallBack();
  void RequestVisitorAccountLogin();
  void CheckConnectSeverState();
  void ReconnectTimerCallBack();
  // False when the message was dropped (no valid game server) or not sent.
  bool SendMsgToGameServer(UMessage& msg);
  void RequestGameServerLogin();
  void RequestGameEixtBattle();
  bool StartGame(std::uint8_t GameServerId, std::uint32_t ServerRoomId, std::uint16_t ServerLevelId);
  // Sends the player's progress; nothing before the tutorial is done.
  void SaveGameData();
  // Each false when nothing was sent: no argument, a count or id too large
  // for its field, or no connection.
  bool RequestSaveRoleDataMsg(const CLocalPlayerData* PlayerData);
  bool RequestSaveTaskDataMsg(const std::vector<std::uint16_t>* TaskIDList);
  bool RequestSaveBuildingDataMsg(const ConstructData* BuildingData);
  std::uint32_t VisitorAccountId() const { return nVisitorAccountId; }
  std::uint8_t GameServerID() const { return nGameServerID; }
  std::uint32_t ReconnectTimes() const { return nReconnectTimes; }
  bool HavedGetGateServer() const { return bHavedGetGateServer; }
  // Between the login server's connect and its gate answer.
  bool AwaitingGateAnswer() const { return awaitingGateAnswer_; }

 private:
  void EnterLoginState();
  void EnterGameState();

  void GateConnectDone(bool connected);
  bool HandleLoginServerDisconnectMsg(std::uint32_t id, UMessage& msg);
  bool HandleCloseAllConnectMsg(std::uint32_t id, UMessage& msg);
  bool HandleBackPlayerLoginGameMsg(std::uint32_t id, UMessage& msg);
  bool HandleBackLoginSuccessMsg(std::uint32_t id, UMessage& msg);
  bool HandleBackLoginFailedMsg(std::uint32_t id, UMessage& msg);
  bool HandleBackLoginWhyFailedMsg(std::uint32_t id, UMessage& msg);
  bool HandleBackServerCutConnectMsg(std::uint32_t id, UMessage& msg);
  bool HandleBackPlayerDisconnectionMsg(std::uint32_t id, UMessage& msg);
  bool HandleLeaveGameLevelMsg(std::uint32_t id, UMessage& msg);
  bool HandleReceiveMapDatalMsg(std::uint32_t id, UMessage& msg);

  std::shared_ptr<CTimerCirculateCall> LoginNetReconnectTimer;
  std::shared_ptr<CTimerCirculateCall> ReconnectTimer;
  GameState_Enum GameState = GameState_Enum::GameState_Luancher;
  bool bHavedGetGateServer = false;
  bool awaitingGateAnswer_ = false;
  // The map coming up is a newly unlocked level: the player is shown it.
  bool arrivingOnNewMap_ = false;
  std::uint32_t nReconnectTimes = 0;
  static bool bDisconnectReconnection;
  std::uint32_t nVisitorAccountId = 0;
  std::uint8_t nGameServerID = 0;
  std::uint32_t nServerRoomID = 0;
  std::uint16_t nServerLevelID = 0;
  ListenerToken raidLevelToken_;
  ListenerToken featureUnlockedToken_;
};
