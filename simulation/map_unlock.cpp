#include "simulation/map_unlock.h"

#include "data/map_data_mgr.h"
#include "simulation/player_controller.h"
#include "engine/prefs/preferences.h"
#include "simulation/reward_credit.h"

MapRowState MapRowStateOf(const CMapData& row, std::int32_t mapLevel) {
  if (mapLevel > row.Level) return MapRowState::Passed;
  if (mapLevel == row.Level) return MapRowState::Current;
  if (row.LockConditon == -1) return MapRowState::NotAvailable;
  return MapRowState::ToCome;
}

bool CanUnlockMap(const CMapData& row, std::int64_t coins, std::int64_t stars, std::int32_t mapLevel) {
  return row.LockConditon >= 0 && coins >= std::int64_t{row.LockConditon} &&
         std::int64_t{row.Level} == std::int64_t{mapLevel} + 1 && stars >= std::int64_t{row.StarConditon};
}

bool QueryMapUnlock(const CMapData& row) {
  auto& progress = CPlayerController::GetInstance();
  const CLocalPlayerData& player = progress.PlayerData();
  return CanUnlockMap(row, player.PlayerCoin(), player.PlayerStar(), progress.MapLevel());
}

bool ExecuteMapUnlock(const CMapData& row) {
  if (!QueryMapUnlock(row)) return false;
  auto& progress = CPlayerController::GetInstance();
  engine::Preferences::Transaction transaction;
  if (!progress.PlayerData().ChangePlayerCoin(-std::int64_t{row.LockConditon})) return false;
  progress.SetMapLevel(progress.MapLevel() + 1);
  CommitAction(transaction, "the map unlock");
  return true;
}
