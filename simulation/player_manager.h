// The character manager: makes characters, keeps them by id, ticks them
// every frame, answers lookups and destroys them all when a map is left.
//
//   auto& players = CPlayerManager::GetInstance();
//   std::uint32_t crew = players.SpawnPlayer(1, RoleType_Enum::FiremanType, 101);   // queued
//   std::uint32_t cook = players.SpawnPlayer(3, RoleType_Enum::WorkerType, slot);   // at once
//   CPlayerBase* who = nullptr;
//   if (players.GetPlayer(crew, who)) ...      // alive characters only
//
// Rules:
// - Queued characters come out one per tick of the 1-second spawn timer (a
//   timer-service timer, so faster under the speed-up), at a random outside
//   born point; the id is handed out at once, before the character exists.
// - Ids start at 1 and are never reused, across map changes too.
// - A request that cannot be served (no role row, no look, no born point,
//   an unknown kind) is logged and makes nothing.
// - The overhead indicator layer is found through IndicatorsProvider (set
//   by the game controller above); characters ask for it through
//   PlayerTopUI(), which may answer null.
// Main thread only.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/handle.h"
#include "simulation/player_base.h"
#include "simulation/player_indicators.h"
#include "simulation/role_type_enum.h"

class CTimerCirculateCall;

class CPlayerManager {
 public:
  static CPlayerManager& GetInstance();
  // Tests: a fresh manager on the next GetInstance() (ids keep counting).
  static void ResetInstance();
  CPlayerManager();
  ~CPlayerManager();

  // The next id; the first of the process is 1.
  static std::uint32_t GetPlayerID();

  // Queued for a building; the id at once.
  std::uint32_t SpawnPlayer(int RoleID, RoleType_Enum RoleType, int BuildingID);
  // Made at once at the point; 0 when nothing could be made.
  std::uint32_t SpawnPlayer(int RoleID, RoleType_Enum RoleType, engine::ObjectHandle SpawnPointTransform);
  void SpawnPlayerTimeCallBack(const std::vector<std::any>& args);

  bool GetPlayer(std::uint32_t PlayerID, CPlayerBase*& OutPlayer) const;
  // The factory: a character for the record, not yet in the scene nor kept.
  bool GetPlayer(std::unique_ptr<CPlayerData> PlayerData, std::unique_ptr<CPlayerBase>& OutPlayer);
  bool GetPlayer(RoleType_Enum Type, std::vector<CPlayerBase*>& PlayerList) const;
  bool RemovePlayer(std::uint32_t PlayerID);
  bool DestoryPlayer(std::uint32_t PlayerID);

  void Update();
  void DestoryPalyerManager();

  IPlayerIndicators* PlayerTopUI();
  std::function<IPlayerIndicators*()> IndicatorsProvider;

  std::size_t QueuedCount() const { return SpawnPlayeDictionary.size(); }
  const std::shared_ptr<CTimerCirculateCall>& SpawnTimer() const { return SpawnPlayerTimer; }
  const std::map<std::uint32_t, std::unique_ptr<CPlayerBase>>& AliveDictionary() const { return AliveDictionary_; }

  // Entries of the rooms' lines the firemen closed, kept for the lines they
  // start: the one who closes a line is seldom the next to start one. Room
  // for a few is made with the manager; more are dropped.
  using LineEntry = std::map<int, std::vector<std::uint32_t>>::node_type;
  std::vector<LineEntry>& SpareLines() { return SpareLines_; }

 private:
  std::shared_ptr<CTimerCirculateCall> SpawnPlayerTimer;
  std::vector<std::pair<std::unique_ptr<CPlayerData>, int>> SpawnPlayeDictionary;
  std::map<std::uint32_t, std::unique_ptr<CPlayerBase>> AliveDictionary_;
  std::map<std::uint32_t, std::unique_ptr<CPlayerBase>> DeathDictionary;
  std::vector<LineEntry> SpareLines_;
};
