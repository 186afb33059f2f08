// The reward of a random event: its amount from the row, the station's
// revenue and the player's card attributes, and the grant.
//
//   std::int64_t value = QueryEventValue(*row);            // what the popup shows
//   CEventGrant g = ExecuteEventReward(*row, value);        // credited and saved
//   if (g.DoubleEventSeconds > 0) hud->AddDoubleEventIncomeTime(g.DoubleEventSeconds, true);
//
// Rules: amounts are computed in single precision in a fixed order and
// saturate; a credit never deducts. A random-kind event counts one
// missing-daughter event. A double-income reward credits no coins: the HUD
// runs its buff for the seconds returned.
#pragma once

#include <cstdint>

struct CEventData;

struct CEventValueInputs {
  std::int64_t Revenue = 0;
  float TimeInterval = 1;     // real seconds per game minute
  float MoneyGains = 0;       // card attribute: fraction added to coin events
};

std::int64_t ComputeEventValue(const CEventData& row, const CEventValueInputs& in);
// With the live revenue (pushed to the HUD), tuning and attributes.
std::int64_t QueryEventValue(const CEventData& row);

struct CEventGrant {
  bool Diamonds = false;
  std::int64_t Credited = 0;
  std::int32_t DoubleEventSeconds = 0;
};
CEventGrant ExecuteEventReward(const CEventData& row, std::int64_t value);
