// The coins the station earned while the player was away: whole intervals
// of the counted time (capped) times the revenue per game hour.
//
//   COfflineIncome income = QueryOfflineIncome();     // the live save, tuning and revenue
//   CActionResult paid = ExecuteOfflineIncome(income, watchedAd);  // credited and saved
//
// Rules: the arithmetic follows the popup's fixed order in single precision;
// a tuning cap or interval of 0 (or below) pays nothing and is logged. The
// execute half credits once per call; the caller pays a popup once.
#pragma once

#include <cstdint>

#include "simulation/action_result.h"

struct COfflineIncomeTuning {
  std::int32_t OfflineMaxTime = 120;  // minutes
  std::int32_t OfflineInterval = 10;  // minutes
  float OfflineMultiple = 1;
  float ExtraMaxTime = 0;      // card attribute: minutes added to the cap
  float ExtraRevenueRate = 0;  // card attribute: fraction added to the rate
};

struct COfflineIncome {
  std::int64_t AwaySeconds = 0;
  std::int64_t Hours = 0;         // of the time away, uncapped
  std::int64_t ShownMinutes = 0;  // minutes of the hour, uncapped
  std::int64_t CountedMinutes = 0;
  std::int64_t CapMinutes = 0;
  bool Capped = false;
  float Fill = 0;  // counted time against the cap
  std::int64_t Revenue = 0;
  std::int64_t Periods = 0;
  std::int64_t Amount = 0;  // paid once; twice after an ad
};

std::int64_t OfflineMaxTimeMinutes(const COfflineIncomeTuning& tuning);
COfflineIncome ComputeOfflineIncome(std::int64_t awaySeconds, std::int64_t revenue, const COfflineIncomeTuning& tuning);

// The tuning component's values and the player's card attributes.
COfflineIncomeTuning CurrentOfflineIncomeTuning();
// The save model's time away and the station's revenue now (pushed to the HUD).
COfflineIncome QueryOfflineIncome();
// What collecting the income pays (doubled after an ad, saturating):
// Granted.Coins; NotNow when that is nothing.
CActionResult QueryOfflineIncomeCollection(const COfflineIncome& income, bool doubled);
// Credits it in one store transaction.
CActionResult ExecuteOfflineIncome(const COfflineIncome& income, bool doubled);
