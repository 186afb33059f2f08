// The rules of the boosts bought with rewarded ads: the double income (a
// stretch of boosted income per ad, capped) and the fast charge (a full
// speed-up gauge per ad); every WatchAdMaxCount-th ad of either also pays
// DiamondIncome diamonds.
//
//   CActionResult ad = ExecuteDoubleIncomeAd(secondsLeft, adsCounted);   // saved in one transaction
//   if (ad.Allowed()) hud.InitDoubleIncomeData(ad.Granted.DoubleIncomeSeconds, ad.Count);
//
// Rules: end times are saved as local date texts of one fixed form; an
// unreadable or past one restores nothing. Counts never wrap.
#pragma once

#include <cstdint>
#include <string>

#include "simulation/action_result.h"

struct CBoostTuning {
  std::int32_t IncomeTime = 15;      // minutes per ad
  std::int32_t IncomeMaxTime = 240;  // minutes
  std::int32_t WatchAdMaxCount = 5;
  std::int32_t DiamondIncome = 40;
};
CBoostTuning CurrentBoostTuning();

// Seconds of double income after one more ad: capped, never shortened.
std::int32_t DoubleIncomeAfterAd(std::int32_t seconds, const CBoostTuning& tuning);
// Ads counted after one more; `bonus` on the count that reaches the maximum (then 0).
struct CAdCount {
  std::int32_t Count = 0;
  bool Bonus = false;
};
CAdCount AdCountAfterAd(std::int32_t count, const CBoostTuning& tuning);

// What one more watched ad grants: Count the ads counted after it,
// Granted.Diamonds the bonus, Granted.DoubleIncomeSeconds the double income
// left after it (double income only). The callers hold the running seconds
// and counts and apply them once the execute answers Done.
CActionResult QueryDoubleIncomeAd(std::int32_t seconds, std::int32_t count);
CActionResult QueryFastChargeAd(std::int32_t count);
// Counts the ad, credits the bonus, saves the end time and the count.
CActionResult ExecuteDoubleIncomeAd(std::int32_t seconds, std::int32_t count);
CActionResult ExecuteFastChargeAd(std::int32_t count);

// The saved keys ("{0}={1}" with the name and the player id).
std::string BoostKey(const char* name);
// Seconds left until a saved end; 0 when none, unreadable or past.
std::int32_t SecondsLeftOf(const std::string& key);
std::int32_t SavedCount(const std::string& key);
