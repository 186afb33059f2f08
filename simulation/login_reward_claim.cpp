/*
 * Finds which day's reward comes next and pays it. The query builds the result, card reveal
 * included, from the claimed-day count and the reward table; the execute credits from that result
 * and completes the reveal. Credits, card and claim record all come before the one Commit.
 */
#include "simulation/login_reward_claim.h"

#include <algorithm>
#include <limits>

#include "data/game_data_mgr.h"
#include "simulation/player_controller.h"
#include "simulation/action_save.h"
#include "simulation/reward_credit.h"

int LoginRewardDayFor(std::uint32_t claimedDays) {
  // Widened before adding, so the largest unsigned count does not wrap to 0. No claims give day 1,
  // 8 give day 9 and 20 still give day 9.
  const std::int64_t next = std::int64_t{claimedDays} + 1;
  return static_cast<int>(std::clamp<std::int64_t>(next, 1, CPlayerController::MaxLoginRewardCount));
}

CActionResult QueryLoginReward(bool doubled) {
  CActionResult claim;
  auto& progress = CPlayerController::GetInstance();
  claim.Row = LoginRewardDayFor(progress.LoginRewardTotalCount());
  const CLoginRewardData* row = nullptr;
  if (!CGameDataMgr::Instance().LoginRwardDataMgr.GetLoginRewardData(claim.Row, row) || !row) return claim;
  claim.Kind = row->RewardType;
  const std::int64_t amount = std::int64_t{row->RewardNum} * (doubled ? 2 : 1);
  switch (row->RewardType) {
    case 1: claim.Granted.Coins = amount; break;
    case 2: claim.Granted.Diamonds = amount; break;
    case 3: {
      CardReveal card;
      card.CardId = static_cast<std::uint8_t>(row->RewardParam);
      // The field is unsigned, but the limit is the signed 16-bit maximum because the execute
      // casts the count to int16 when it adds the card.
      card.Count = static_cast<std::uint16_t>(std::clamp<std::int64_t>(amount, 0, std::numeric_limits<std::int16_t>::max()));
      const RoleCardData* owned = nullptr;
      if (progress.PlayerData().GetRoleCardData(card.CardId, owned)) card.LevelBefore = card.LevelAfter = owned->nCardLv;
      claim.Granted.Cards.push_back(card);
      break;
    }
    default: break;  // an unknown kind pays nothing
  }
  // Set after the reward is filled in, so a NotNow result still carries what the row would pay.
  claim.Status = progress.IsLoginRewardUIActive() ? ActionStatus::Done : ActionStatus::NotNow;
  return claim;
}

CActionResult ExecuteLoginReward(bool doubled) {
  CActionResult claim = QueryLoginReward(doubled);
  if (!claim.Allowed()) return claim;
  auto& progress = CPlayerController::GetInstance();
  CActionSave save("the login reward");
  CreditReward(RewardCurrency::Coin, claim.Granted.Coins);
  CreditReward(RewardCurrency::Diamond, claim.Granted.Diamonds);
  // Taken by reference so the new level reaches the returned claim.
  for (CardReveal& card : claim.Granted.Cards) {
    CLocalPlayerData& player = progress.PlayerData();
    RoleCardData added;
    added.nCardId = card.CardId;
    added.nCardNum = static_cast<std::int16_t>(card.Count);
    player.AddCardData(added);
    const RoleCardData* owned = nullptr;
    // The level is read again after the card is added, to stand beside the LevelBefore the query
    // took.
    if (player.GetRoleCardData(card.CardId, owned)) card.LevelAfter = owned->nCardLv;
    player.SaveRoleCardData();
  }
  progress.SaveLoginRewardData();
  if (!save.Commit()) return Refused(claim);
  return claim;
}
