// The lucky wheel's spin, as a query and an execute. The slice is drawn
// before the wheel turns; when the turn ends the spin is counted (a free
// spin and its wait, or the coupons) and the slice's reward credited, in one
// store transaction. A spin that is closed before its turn ends is never
// executed: nothing is counted and nothing paid.
//
//   if (CanSpinTurntable(free)) {
//     int id = DrawTurntableSlot(engine::Random::Range(1, 1001));
//     ...                                   // the 3 s turn
//     CActionResult spun = ExecuteTurntableSpin(free, id, revenue);
//   }
//
// Rewards: 1 coins (Reward + MoneyMul x the revenue per game hour), 2
// diamonds, 5 wood, 3 a card pack (the shop row Reward, low 8 bits: its box
// is drawn and the cards added, for the shop's opening show to reveal);
// other codes pay nothing. Coupons never go below 0. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "simulation/activity_reward.h"
#include "simulation/card_box_action.h"

struct CTurntableData;

// Free: a free spin is ready (no wait, spins left today). Else: the
// coupons pay for one (GameConstant::TurntableItems).
bool CanSpinTurntable(bool free);
std::int32_t TurntableCouponsPerSpin();
// While the day brings no free spin at all: the stars of the next star step
// that brings some (0 when free spins exist or no step brings them).
std::int32_t StarsForFirstFreeSpins();
// The ID of the slot for a draw p in 1..1000; 1 when no running sum reaches p.
int DrawTurntableSlot(int p);
// The row of slot ID (its position ID - 1), or nullptr.
const CTurntableData* TurntableSlot(int ID);
CActivityReward TurntableSlotReward(const CTurntableData& slot, std::int64_t revenue);

// Row: the slot; Kind: its reward code; Price: the coupons of a paid spin;
// Granted: the slot's reward (a card pack's cards once executed). NotNow:
// no spin ready. A slot without a row still counts the spin and pays
// nothing.
CActionResult QueryTurntableSpin(bool free, int ID, std::int64_t revenue);
CActionResult ExecuteTurntableSpin(bool free, int ID, std::int64_t revenue);
