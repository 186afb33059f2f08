// The rules of the boosts bought with rewarded ads: the double income (a
// stretch of boosted income per ad, capped) and the fast charge (a full
// speed-up gauge per ad); every WatchAdMaxCount-th ad of either also pays
// DiamondIncome diamonds.
//
//   CBoostAd ad = ExecuteDoubleIncomeAd(secondsLeft, adsCounted);   // saved in one transaction
//   hud.InitDoubleIncomeData(ad.Seconds, ad.Count);
//
// Rules: end times are saved as local date texts of one fixed form; an
// unreadable or past one restores nothing. Counts never wrap.
#pragma once

#include <cstdint>
#include <string>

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

struct CBoostAd {
  std::int32_t Seconds = 0;  // double income only
  std::int32_t Count = 0;
  std::int32_t BonusDiamonds = 0;
};
// Counts the ad, credits the bonus, saves the end time and the count.
CBoostAd ExecuteDoubleIncomeAd(std::int32_t seconds, std::int32_t count);
CBoostAd ExecuteFastChargeAd(std::int32_t count);

// The saved keys ("{0}={1}" with the name and the player id).
std::string BoostKey(const char* name);
// Seconds left until a saved end; 0 when none, unreadable or past.
std::int32_t SecondsLeftOf(const std::string& key);
std::int32_t SavedCount(const std::string& key);
