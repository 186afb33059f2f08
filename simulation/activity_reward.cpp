#include "simulation/activity_reward.h"

#include <cmath>
#include <limits>

#include "simulation/player_controller.h"

namespace {

template <class T>
T Saturate(std::int64_t v) {
  if (v > std::int64_t{std::numeric_limits<T>::max()}) return std::numeric_limits<T>::max();
  if (v < std::int64_t{std::numeric_limits<T>::min()}) return std::numeric_limits<T>::min();
  return static_cast<T>(v);
}

}  // namespace

std::int64_t RevenueScaledAmount(int value, float mul, std::int64_t revenue) {
  const float amount = static_cast<float>(value) + mul * static_cast<float>(revenue);
  if (!std::isfinite(amount)) return amount > 0 ? std::numeric_limits<std::int64_t>::max() : 0;
  if (amount >= 9.2e18f) return std::numeric_limits<std::int64_t>::max();
  if (amount <= -9.2e18f) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(amount);
}

bool CanCreditActivityReward(const CActivityReward& reward) {
  if (reward.Amount <= 0) return false;
  switch (reward.Type) {
    case ActivityRewardCode_Coins:
    case ActivityRewardCode_Diamonds:
    case ActivityRewardCode_Coupons:
    case ActivityRewardCode_Wood:
      return true;
    default:
      return false;
  }
}

bool CreditActivityReward(const CActivityReward& reward) {
  if (!CanCreditActivityReward(reward)) return false;
  CPlayerController& progress = CPlayerController::GetInstance();
  CLocalPlayerData& player = progress.PlayerData();
  switch (reward.Type) {
    case ActivityRewardCode_Coins:
      return player.ChangePlayerCoin(reward.Amount);
    case ActivityRewardCode_Diamonds:
      // The save model saturates the total itself.
      return player.ChangePlayerDiamond(Saturate<std::int32_t>(reward.Amount));
    case ActivityRewardCode_Wood:
      return player.ChangePlayerXMoney(reward.Amount);
    case ActivityRewardCode_Coupons:
      progress.SetPlayerTurntableCouponsCount(
          Saturate<std::int32_t>(std::int64_t{progress.PlayerTurntableCouponsCount()} + reward.Amount));
      return true;
    default:
      return false;
  }
}

void AddToGrant(CActionGrant& grant, const CActivityReward& reward) {
  if (!CanCreditActivityReward(reward)) return;
  switch (reward.Type) {
    case ActivityRewardCode_Coins: grant.Coins += reward.Amount; break;
    case ActivityRewardCode_Diamonds: grant.Diamonds += reward.Amount; break;
    case ActivityRewardCode_Wood: grant.Wood += reward.Amount; break;
    case ActivityRewardCode_Coupons: grant.Coupons += reward.Amount; break;
    default: break;
  }
}

std::int64_t GrantAmount(const CActionGrant& grant, int code) {
  switch (code) {
    case ActivityRewardCode_Coins: return grant.Coins;
    case ActivityRewardCode_Diamonds: return grant.Diamonds;
    case ActivityRewardCode_Wood: return grant.Wood;
    case ActivityRewardCode_Coupons: return grant.Coupons;
    default: return 0;
  }
}
