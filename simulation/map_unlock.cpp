/*
 * Places map rows relative to the player's map level and buys the next one. The execute relies on
 * the query for its checks, then takes the coins, raises the level and commits, in that order;
 * task states are checked only after the commit has succeeded.
 */
#include "simulation/map_unlock.h"

#include "data/map_data_mgr.h"
#include "simulation/player_controller.h"
#include "simulation/action_save.h"

MapRowState MapRowStateOf(const CMapData& row, std::int32_t mapLevel) {
  if (mapLevel > row.Level) return MapRowState::Passed;
  if (mapLevel == row.Level) return MapRowState::Current;
  // Tested after the level comparisons, so a passed or current map keeps that state even when its
  // price is -1.
  if (row.LockConditon == -1) return MapRowState::NotAvailable;
  return MapRowState::ToCome;
}

bool CanUnlockMap(const CMapData& row, std::int64_t coins, std::int64_t stars, std::int32_t mapLevel) {
  return row.LockConditon >= 0 && coins >= std::int64_t{row.LockConditon} &&
         std::int64_t{row.Level} == std::int64_t{mapLevel} + 1 && stars >= std::int64_t{row.StarConditon};
}

CActionResult QueryMapUnlock(const CMapData& row) {
  auto& progress = CPlayerController::GetInstance();
  const CLocalPlayerData& player = progress.PlayerData();
  CActionResult q;
  q.Row = row.Level;
  q.Price = row.LockConditon;
  // The order decides which reason is reported: a row that is not next answers NotNow whatever the
  // player holds, and a player short of both stars and coins gets StarLocked.
  if (row.LockConditon < 0 || std::int64_t{row.Level} != std::int64_t{progress.MapLevel()} + 1)
    q.Status = ActionStatus::NotNow;
  else if (player.PlayerStar() < std::int64_t{row.StarConditon}) q.Status = ActionStatus::StarLocked;
  else if (player.PlayerCoin() < std::int64_t{row.LockConditon}) q.Status = ActionStatus::TooFew;
  else q.Status = ActionStatus::Done;
  return q;
}

CActionResult ExecuteMapUnlock(const CMapData& row) {
  CActionResult q = QueryMapUnlock(row);
  if (!q.Allowed()) return q;
  auto& progress = CPlayerController::GetInstance();
  CActionSave save("the map unlock");
  // Paying comes before the level change, so a refused payment returns with the level untouched.
  if (!progress.PlayerData().ChangePlayerCoin(-q.Price)) {
    q.Status = ActionStatus::TooFew;
    return q;
  }
  progress.SetMapLevel(progress.MapLevel() + 1);
  if (!save.Commit()) return Refused(q);
  progress.CheckTaskState();
  return q;
}
