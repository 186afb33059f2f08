// The game controller: knows the game's state, brings a map up and takes it
// down in a fixed order, and ticks the game's managers once per frame.
//
// States: GameState_Luancher -> GameState_Login (Initializtion) ->
// GameState_Game (when the first map scene is active). A map change tears
// down and reloads while staying in GameState_Game.
#pragma once

#include <cstdint>

#include "core/game_state_enum.h"
#include "engine/listeners/listener_set.h"

class CGameController {
 public:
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

  // Server side: in local play no connection is ever open, so these only
  // check the (absent) socket.
  void NotifyAppBackStateToGameServer(bool background);
  void CheckSocketConnectedState();

 private:
  void EnterLoginState();
  void EnterGameState();

  GameState_Enum GameState = GameState_Enum::GameState_Luancher;
  bool bHavedGetGateServer = false;
  std::uint32_t nReconnectTimes = 0;
  static bool bDisconnectReconnection;
  std::uint32_t nVisitorAccountId = 0;
  std::uint8_t nGameServerID = 0;
  std::uint32_t nServerRoomID = 0;
  std::uint16_t nServerLevelID = 0;
  ListenerToken raidLevelToken_;
};
