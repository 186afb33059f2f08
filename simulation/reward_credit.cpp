/*
 * Converts computed amounts to whole numbers and adds them to the player's balances, checking the
 * range before each narrowing.
 */
#include "simulation/reward_credit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "simulation/player_controller.h"

std::int64_t TruncateToInt64(double value) {
  // NaN fails both comparisons below and would reach the cast, which is undefined for it; -3.7
  // gets there and becomes -3.
  if (std::isnan(value)) return 0;
  // 2^63 is exact in double; anything at or above it saturates.
  constexpr double kLimit = 9223372036854775808.0;
  if (value >= kLimit) return std::numeric_limits<std::int64_t>::max();
  if (value <= -kLimit) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(std::trunc(value));
}

bool CreditReward(RewardCurrency currency, std::int64_t amount) {
  if (amount < 1) return false;
  CLocalPlayerData& player = CPlayerController::GetInstance().PlayerData();
  switch (currency) {
    case RewardCurrency::Coin: return player.ChangePlayerCoin(amount);
    case RewardCurrency::Diamond:
      // Diamonds change by a 32-bit amount, so 3000000000 is credited as 2147483647.
      return player.ChangePlayerDiamond(
          static_cast<std::int32_t>(std::min<std::int64_t>(amount, std::numeric_limits<std::int32_t>::max())));
    case RewardCurrency::Wood: return player.ChangePlayerXMoney(amount);
  }
  return false;
}

