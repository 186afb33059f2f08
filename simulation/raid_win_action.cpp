/*
 * Turns a won raid level into its reward row and pays it inside one save. The query only reads and
 * fills the result; the execute starts from that result, records the win, credits each reward and
 * then commits. Every change sits between opening the save and its commit, so a failed commit
 * refuses the win as a whole.
 */
#include "simulation/raid_win_action.h"

#include <algorithm>
#include <limits>
#include <string>

#include "data/game_data_mgr.h"
#include "simulation/player_controller.h"
#include "engine/log/log.h"
#include "simulation/action_save.h"
#include "simulation/card_box_action.h"
#include "simulation/reward_credit.h"

CActionResult QueryRaidWin(std::uint8_t level) {
  CActionResult q;
  q.Row = level;
  const CFireRaidData* row = CGameDataMgr::Instance().FireRaidDataMgr.GetFireRaidData(level);
  if (!row) return q;
  q.Status = ActionStatus::Done;
  q.Kind = row->RewardType;
  switch (row->RewardType) {
    case 1: q.Granted.Coins = row->RewardValue; break;
    case 2: q.Granted.Diamonds = row->RewardValue; break;
    case 4: q.Granted.Coupons = row->RewardValue; break;
    case 5: q.Granted.Wood = row->RewardValue; break;
    default: break;  // a card pack's cards are drawn by the execute
  }
  q.Granted.Medals = row->MedalReward;
  return q;
}

CActionResult ExecuteRaidWin(std::uint8_t level, const std::vector<std::uint8_t>& squad) {
  CActionResult won = QueryRaidWin(level);
  if (!won.Allowed()) return won;
  const CFireRaidData* row = CGameDataMgr::Instance().FireRaidDataMgr.GetFireRaidData(level);
  auto& progress = CPlayerController::GetInstance();
  CLocalPlayerData& player = progress.PlayerData();
  CActionSave save("the raid win");
  player.SetPassRaidLv(level);
  player.ReduceRoleCardFightTimes(squad);
  // CreditReward ignores an amount below 1, so currencies this row does not pay need no test here.
  CreditReward(RewardCurrency::Coin, won.Granted.Coins);
  CreditReward(RewardCurrency::Diamond, won.Granted.Diamonds);
  CreditReward(RewardCurrency::Wood, won.Granted.Wood);
  if (won.Granted.Coupons > 0) {
    // Summed in 64 bits and capped: 2147483640 coupons plus 10 are stored as 2147483647 instead of
    // wrapping.
    const std::int64_t coupons = std::int64_t{progress.PlayerTurntableCouponsCount()} + won.Granted.Coupons;
    progress.SetPlayerTurntableCouponsCount(
        static_cast<std::int32_t>(std::min<std::int64_t>(coupons, std::numeric_limits<std::int32_t>::max())));
  }
  if (row->RewardType == 3) {
    // The card box is named by one byte; the cast would turn a larger value into another box's
    // number, so such a value draws nothing.
    if (row->RewardValue <= 0xFF)
      won.Granted.Cards =
          ExecuteCardBox(static_cast<std::uint8_t>(row->RewardValue), CardBoxPayment::Reward, CardBoxNow()).Granted.Cards;
  } else if (row->RewardType < 1 || row->RewardType > 5) {
    engine::Log::Error("raid level " + std::to_string(level) + " has the unknown reward code " +
                       std::to_string(row->RewardType));
  }
  if (won.Granted.Medals != 0) player.AddMedalCount(won.Granted.Medals);
  if (!save.Commit()) return Refused(won);
  return won;
}
