// One claim of the daily login reward: the next day's row (days 1 to 9,
// then day 9 again), single or doubled, credited and recorded together.
//
//   CActionResult claim = QueryLoginReward(doubled);
//   if (claim.Allowed()) ExecuteLoginReward(doubled);   // one store transaction
//
// Rules: one claim per local day (the progress controller's bookkeeping:
// NotNow once claimed); coins and diamonds are credited at once, cards
// added and saved; a row of an unknown reward type pays nothing but still
// records the claim; no row for the day (NotFound) pays and records nothing.
// Amounts saturate, card counts are clamped to their 16-bit field.
#pragma once

#include <cstdint>

#include "simulation/action_result.h"

// The day a claim pays for a count of days claimed: min(max(count + 1, 1), 9).
int LoginRewardDayFor(std::uint32_t claimedDays);
// Row: the day; Kind: the row's reward type; Granted: coins, diamonds or
// the card (one reveal).
CActionResult QueryLoginReward(bool doubled);
CActionResult ExecuteLoginReward(bool doubled);
