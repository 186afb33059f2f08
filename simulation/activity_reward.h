// The rewards of the side activities (letters, quiz, lucky wheel) by their
// reward code, and the crediting of one reward.
//
//   CActivityReward r{ActivityRewardCode_Coins, RevenueScaledAmount(100, 0.5f, revenue)};
//   if (CanCreditActivityReward(r)) CreditActivityReward(r);   // saved at once
//
// Codes: 1 coins, 2 diamonds, 3 a card pack (a shop row; not credited here),
// 4 wheel coupons, 5 wood. Amounts are 64-bit and saturate where the stored
// value is narrower. Main thread only.
#pragma once

#include <cstdint>

enum ActivityRewardCode : int {
  ActivityRewardCode_Coins = 1,
  ActivityRewardCode_Diamonds = 2,
  ActivityRewardCode_CardPack = 3,
  ActivityRewardCode_Coupons = 4,
  ActivityRewardCode_Wood = 5,
};

struct CActivityReward {
  int Type = 0;
  std::int64_t Amount = 0;
};

// The integer part (toward zero) of value + mul x revenue, in single
// precision as the tables mean it, clamped to the 64-bit range.
std::int64_t RevenueScaledAmount(int value, float mul, std::int64_t revenue);
// Codes 1, 2, 4 and 5 with a positive amount.
bool CanCreditActivityReward(const CActivityReward& reward);
// Adds the reward to the player's coins, diamonds, wood or coupons and saves
// it; false (nothing changed) for what CanCreditActivityReward refuses.
bool CreditActivityReward(const CActivityReward& reward);
