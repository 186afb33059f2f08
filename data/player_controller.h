// The player-progress controller, owner of the save model. Least version:
// the members the game start calls.
#pragma once

#include <memory>

#include "data/local_player_data.h"

class CPlayerController {
 public:
  static CPlayerController& GetInstance();
  static void ResetInstance();

  CLocalPlayerData& PlayerData() { return *playerData_; }
  int MapLevel = 1;

  void DestoryPlayerData();
  void LoadGamePlayerData();
  bool IsLoginRewardUIActive() const { return false; }
  void LoadDuplicateResource();
  void Update() {}

 private:
  std::unique_ptr<CLocalPlayerData> playerData_ = std::make_unique<CLocalPlayerData>();
};
