#include "simulation/login_reward_claim.h"

#include <algorithm>
#include <limits>

#include "data/game_data_mgr.h"
#include "simulation/player_controller.h"
#include "engine/prefs/preferences.h"
#include "simulation/reward_credit.h"

int LoginRewardDayFor(std::uint32_t claimedDays) {
  const std::int64_t next = std::int64_t{claimedDays} + 1;
  return static_cast<int>(std::clamp<std::int64_t>(next, 1, CPlayerController::MaxLoginRewardCount));
}

CLoginRewardClaim QueryLoginReward(bool doubled) {
  CLoginRewardClaim claim;
  auto& progress = CPlayerController::GetInstance();
  claim.Day = LoginRewardDayFor(progress.LoginRewardTotalCount());
  claim.Doubled = doubled;
  if (!CGameDataMgr::Instance().LoginRwardDataMgr.GetLoginRewardData(claim.Day, claim.Row)) claim.Row = nullptr;
  if (claim.Row) claim.Amount = std::int64_t{claim.Row->RewardNum} * (doubled ? 2 : 1);
  claim.CanClaim = claim.Row && progress.IsLoginRewardUIActive();
  return claim;
}

CLoginRewardResult ExecuteLoginReward(const CLoginRewardClaim& claim) {
  CLoginRewardResult result;
  auto& progress = CPlayerController::GetInstance();
  // Stale: another claim of the day ran since the query.
  if (!claim.Row || !progress.IsLoginRewardUIActive()) return result;
  engine::Preferences::Transaction transaction;
  result.RewardType = claim.Row->RewardType;
  result.Amount = claim.Amount;
  switch (claim.Row->RewardType) {
    case 1: CreditReward(RewardCurrency::Coin, claim.Amount); break;
    case 2: CreditReward(RewardCurrency::Diamond, claim.Amount); break;
    case 3: {
      CLocalPlayerData& player = progress.PlayerData();
      RoleCardData card;
      card.nCardId = static_cast<std::uint8_t>(claim.Row->RewardParam);
      card.nCardNum = static_cast<std::int16_t>(
          std::clamp<std::int64_t>(claim.Amount, 0, std::numeric_limits<std::int16_t>::max()));
      result.CardId = card.nCardId;
      result.Amount = card.nCardNum;
      result.CardLevelsGained = player.AddCardData(card);
      player.SaveRoleCardData();
      break;
    }
    default: result.Amount = 0; break;  // an unknown kind pays nothing
  }
  progress.SaveLoginRewardData();
  CommitAction(transaction, "the login reward");
  result.Recorded = true;
  return result;
}
