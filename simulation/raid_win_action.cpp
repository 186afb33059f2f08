#include "simulation/raid_win_action.h"

#include <algorithm>
#include <limits>

#include "data/game_data_mgr.h"
#include "simulation/player_controller.h"
#include "engine/log/log.h"
#include "engine/prefs/preferences.h"

RaidWinResult RecordRaidWin(std::uint8_t level, const std::vector<std::uint8_t>& squad) {
  RaidWinResult won;
  const CFireRaidData* row = CGameDataMgr::Instance().FireRaidDataMgr.GetFireRaidData(level);
  if (!row) return won;
  auto& progress = CPlayerController::GetInstance();
  CLocalPlayerData& player = progress.PlayerData();
  engine::Preferences::Transaction transaction;
  player.SetPassRaidLv(level);
  player.ReduceRoleCardFightTimes(squad);
  won.RewardType = row->RewardType;
  won.RewardValue = row->RewardValue;
  switch (row->RewardType) {
    case 1: player.ChangePlayerCoin(row->RewardValue); break;
    case 2:
      player.ChangePlayerDiamond(static_cast<std::int32_t>(
          std::min<std::int64_t>(row->RewardValue, std::numeric_limits<std::int32_t>::max())));
      break;
    case 3:
      if (row->RewardValue <= 0xFF)
        won.Cards = ExecuteCardBox(static_cast<std::uint8_t>(row->RewardValue), CardBoxPayment::Reward, CardBoxNow()).Cards;
      break;
    case 4: {
      const std::int64_t coupons = std::int64_t{progress.PlayerTurntableCouponsCount()} + row->RewardValue;
      progress.SetPlayerTurntableCouponsCount(
          static_cast<std::int32_t>(std::min<std::int64_t>(coupons, std::numeric_limits<std::int32_t>::max())));
      break;
    }
    case 5: player.ChangePlayerXMoney(row->RewardValue); break;
    default: engine::Log::Error("raid level " + std::to_string(level) + " has the unknown reward code " +
                                std::to_string(row->RewardType));
  }
  if (row->MedalReward != 0) {
    player.AddMedalCount(row->MedalReward);
    won.Medals = row->MedalReward;
  }
  if (!transaction.Commit())
    engine::Log::Error("the win of raid level " + std::to_string(level) + " could not be saved");
  won.Recorded = true;
  return won;
}
