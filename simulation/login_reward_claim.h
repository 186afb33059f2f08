// One claim of the daily login reward: the next day's row (days 1 to 9,
// then day 9 again), single or doubled, credited and recorded together.
//
//   CLoginRewardClaim claim = QueryLoginReward(doubled);
//   if (claim.CanClaim) ExecuteLoginReward(claim);   // one store transaction
//
// Rules: one claim per local day (the progress controller's bookkeeping);
// coins and diamonds are credited at once, cards added and saved; a row of
// an unknown reward type pays nothing but still records the claim; no row
// for the day pays and records nothing. Amounts saturate, card counts are
// clamped to their 16-bit field.
#pragma once

#include <cstdint>

struct CLoginRewardData;

struct CLoginRewardClaim {
  bool CanClaim = false;  // a claim is open and the day has a row
  int Day = 0;
  const CLoginRewardData* Row = nullptr;
  bool Doubled = false;
  std::int64_t Amount = 0;  // coins, diamonds or cards
};

struct CLoginRewardResult {
  bool Recorded = false;
  int RewardType = 0;
  std::int64_t Amount = 0;
  std::uint8_t CardId = 0;
  std::uint8_t CardLevelsGained = 0;
};

// The day a claim pays for a count of days claimed: min(max(count + 1, 1), 9).
int LoginRewardDayFor(std::uint32_t claimedDays);
CLoginRewardClaim QueryLoginReward(bool doubled);
CLoginRewardResult ExecuteLoginReward(const CLoginRewardClaim& claim);
