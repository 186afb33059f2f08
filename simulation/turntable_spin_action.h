// The lucky wheel's spin, as a query and an execute. The slice is drawn
// before the wheel turns; when the turn ends the spin is counted (a free
// spin and its wait, or the coupons) and the slice's reward credited, in one
// store transaction. A spin that is closed before its turn ends is never
// executed: nothing is counted and nothing paid.
//
//   if (CanSpinTurntable(free)) {
//     int id = DrawTurntableSlot(engine::Random::Range(1, 1001));
//     ...                                   // the 3 s turn
//     ExecuteTurntableSpin(free, id, revenue);
//   }
//
// Rewards: 1 coins (Reward + MoneyMul x the revenue per game hour), 2
// diamonds, 5 wood, 3 a card pack (the shop row Reward, low 8 bits; drawn
// through the card-pack prize hook); other codes pay nothing. Coupons never
// go below 0. Main thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "simulation/activity_reward.h"

struct CTurntableData;

// Free: a free spin is ready (no wait, spins left today). Else: the
// coupons pay for one (GameConstant::TurntableItems).
bool CanSpinTurntable(bool free);
std::int32_t TurntableCouponsPerSpin();
// The ID of the slot for a draw p in 1..1000; 1 when no running sum reaches p.
int DrawTurntableSlot(int p);
// The row of slot ID (its position ID - 1), or nullptr.
const CTurntableData* TurntableSlot(int ID);
CActivityReward TurntableSlotReward(const CTurntableData& slot, std::int64_t revenue);

struct CTurntableSpinResult {
  bool Counted = false;
  int ID = 0;
  CActivityReward Reward;  // Type 3: a card pack, Amount the shop row
};
CTurntableSpinResult ExecuteTurntableSpin(bool free, int ID, std::int64_t revenue);

// Who draws a card-pack prize: (shop row id) -> drawn. Unset, a card-pack
// slice pays nothing and says so in the run log.
void SetTurntableCardPrizeDrawer(std::function<bool(std::uint8_t shopID)> drawer);
