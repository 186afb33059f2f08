// The reward of a random event: its amount from the row, the station's
// revenue and the player's card attributes, and the grant.
//
//   std::int64_t value = QueryEventValue(*row);            // what the popup shows
//   CActionResult g = ExecuteEventReward(*row, value);      // credited and saved
//   if (g.Granted.DoubleIncomeSeconds > 0) hud->AddDoubleEventIncomeTime(g.Granted.DoubleIncomeSeconds, true);
//
// Rules: amounts are computed in single precision in a fixed order and
// saturate; a credit never deducts. A random-kind event counts one
// missing-daughter event. A double-income reward credits no coins: the HUD
// runs its buff for the seconds returned.
#pragma once

#include <cstdint>

#include "simulation/action_result.h"

struct CEventData;

struct CEventValueInputs {
  std::int64_t Revenue = 0;
  float TimeInterval = 1;     // real seconds per game minute
  float MoneyGains = 0;       // card attribute: fraction added to coin events
};

std::int64_t ComputeEventValue(const CEventData& row, const CEventValueInputs& in);
// With the live revenue (pushed to the HUD), tuning and attributes.
std::int64_t QueryEventValue(const CEventData& row);

// Granted: the coins or diamonds, or the double-income seconds; NotNow when
// the event pays nothing.
CActionResult QueryEventReward(const CEventData& row, std::int64_t value);
CActionResult ExecuteEventReward(const CEventData& row, std::int64_t value);

// The doubled seconds one event of that row grants (0 for other rewards),
// and the most any row of the event table grants.
std::int32_t DoubleEventGrantSeconds(const CEventData& row);
std::int32_t LongestDoubleEventGrant();
