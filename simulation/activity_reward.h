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

#include "simulation/action_result.h"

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
// Adds a reward to an action's grant (a card pack's shop row is not a grant:
// its cards are).
void AddToGrant(CActionGrant& grant, const CActivityReward& reward);
// The amount of a grant in a reward code's currency; 0 for other codes.
std::int64_t GrantAmount(const CActionGrant& grant, int code);
